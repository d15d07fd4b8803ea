/*
 * Checks deep copying of registered objects and membership tests on a list passed by pointer. The
 * copy is compared with its source, changed to prove that the two share no storage, then refused
 * for size and for references. Types are registered before the first copy of them.
 */
#include "engine/core/Error.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "utility/io/TExtension.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace DeepCopyTests {

using Orlo::Extension::TExtension;

class Score : public Engine::Object {
public:
    int Points = 0;
    std::string Name;
    std::vector<int> Rounds;
    static void Describe(Engine::TypeBuilder<Score>& b) {
        // These descriptions name the values that the test later expects to find in the copy.
        b.Field("points", &Score::Points).Field("name", &Score::Name).Field("rounds", &Score::Rounds);
    }
};

/// Points at another node: a graph that can close on itself.
class Node : public Engine::Object {
public:
    int Value = 0;
    Engine::Ref<Engine::Object> Next;
    static void Describe(Engine::TypeBuilder<Node>& b) { b.Field("value", &Node::Value).Field("next", &Node::Next); }
};

TEST(TExtension, DeepCopyMakesAnIndependentCopyAndRefusesReferences) {
    Engine::RegisterType<Score>("DeepCopyScore");
    Score s;
    s.Points = 7;
    s.Name = "ace";
    s.Rounds = {1, 2, 3};
    auto copy = TExtension::DeepCopy(s);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), &s);
    EXPECT_EQ(copy->Points, 7);
    EXPECT_EQ(copy->Rounds, (std::vector<int>{1, 2, 3}));
    copy->Rounds.push_back(4);
    EXPECT_EQ(s.Rounds.size(), 3u);

    // The same thousand elements must be refused at a limit of 1024 and accepted at 8192, so
    // ignoring the limit fails the first check and overstating the size fails the second.
    s.Rounds.assign(1000, 9);
    EXPECT_THROW(TExtension::DeepCopy(s, 1024), Engine::OverflowError);
    EXPECT_EQ(TExtension::DeepCopy(s, 8192)->Rounds.size(), 1000u);

    // A reference could close a cycle: the copy is refused before anything is read back.
    Engine::RegisterType<Node>("DeepCopyNode");
    Node a;
    a.Next = &a;
    EXPECT_THROW(TExtension::DeepCopy(a), Engine::InvalidOperationError);
}

TEST(TExtension, EqualsAnyOfAnAbsentListIsFalse) {
    const std::vector<int> values{1, 2, 3};
    const std::span<const int> view(values);
    EXPECT_TRUE(TExtension::EqualsAny(2, &view));
    EXPECT_FALSE(TExtension::EqualsAny(5, &view));
    // A null pointer carries no element type to deduce, so int is spelled out.
    EXPECT_FALSE(TExtension::EqualsAny<int>(2, nullptr));
    EXPECT_TRUE(TExtension::EqualsNone<int>(2, nullptr));
}

}  // namespace DeepCopyTests
