/*
 * Checks the scene, transform and type helpers against small object trees and three behaviour
 * types made up for the purpose. The SceneUtil fixture registers those types by name before a test
 * body runs, and the type queries then find them through TypeRegistry. The behaviours differ just
 * enough to separate the cases: one carries marks, one inherits them, and one reuses the field
 * names with a different type.
 */
#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "framework/util/ObjectEx.h"
#include "framework/util/TransformExtend.h"
#include "framework/util/TypeExtend.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Vesk::Util;

namespace {

// Why holds a text, so a test can tell which mark a query returned.
struct Tagged : Mark {
    std::string Why;
    explicit Tagged(std::string why) : Why(std::move(why)) {}
};

struct Cell : Behaviour {
    int value = 0;
    std::string note;
    static void Describe(TypeBuilder<Cell>& b) {
        // Only value carries a mark; note is left bare so the field query has something to leave
        // out.
        b.Base<Behaviour>()
            .Field("value", &Cell::value, {std::make_shared<Tagged>("saved")})
            .Field("note", &Cell::note)
            .WithMark(std::make_shared<Tagged>("type"));
    }
};

struct SpecialCell : Cell {
    static void Describe(TypeBuilder<SpecialCell>& b) { b.Base<Cell>(); }
};

struct OtherCell : Behaviour {
    int value = 0;
    // Same name as Cell::note but float instead of std::string, so a copy by name alone would go
    // wrong.
    float note = 0;
    static void Describe(TypeBuilder<OtherCell>& b) {
        b.Base<Behaviour>().Field("value", &OtherCell::value).Field("note", &OtherCell::note);
    }
};

class SceneUtil : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs again for each test in the same process, so registering a type twice must not list
        // it twice: GetSubTypes below expects exactly one entry.
        RegisterCoreTypes();
        RegisterType<Cell>("UtilCell");
        RegisterType<SpecialCell>("UtilSpecialCell");
        RegisterType<OtherCell>("UtilOtherCell");
    }
    Runtime rt;
};

TEST_F(SceneUtil, ForeachOffsetFromCenterCentresTheRow) {
    struct Case {
        int count;
        std::vector<float> xs;
    };
    // Offsets start (count - 1) / 2 steps on the positive side and go down one step at a time: 1,
    // 0, -1 for 3 and 0.5, -0.5 for 2.
    const Case cases[] = {{3, {1, 0, -1}}, {2, {0.5f, -0.5f}}, {1, {0}}, {0, {}}};
    for (const Case& c : cases) {
        std::vector<float> xs;
        TransformExtend::ForeachOffsetFromCenter({0, 0, 0}, {1, 0, 0}, c.count, [&](Vec3 p) { xs.push_back(p.x); });
        EXPECT_EQ(xs, c.xs) << c.count;
    }
}

TEST_F(SceneUtil, UpdateChildFillsAndHidesRows) {
    struct Case {
        int rows;
        int count;
        int expectedChildren;
        int expectedActive;
    };
    // Surplus rows are hidden, not destroyed (5 rows, 3 wanted: 5 children, 3 active), and lacking
    // rows are added (1 row, 3 wanted: 3 children).
    const Case cases[] = {{5, 3, 5, 3}, {1, 3, 3, 3}, {2, 0, 2, 0}};
    for (const Case& c : cases) {
        SceneObject* grid = SceneObject::Create("Grid");
        for (int i = 0; i < c.rows; ++i) SceneObject::Create("Row", &grid->GetTransform());
        std::vector<int> seen;
        TransformExtend::UpdateChild(grid->GetTransform(), c.count, [&](int i, Transform&) { seen.push_back(i); });
        int active = 0;
        for (const auto& child : grid->Children()) active += child->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(grid->GetTransform().ChildCount(), c.expectedChildren) << c.rows << "/" << c.count;
        EXPECT_EQ(active, c.expectedActive) << c.rows << "/" << c.count;
        EXPECT_EQ(static_cast<int>(seen.size()), c.count);
    }
}

TEST_F(SceneUtil, ChildWalksGoLastToFirstAndFindNamesItsMiss) {
    SceneObject* root = SceneObject::Create("Root");
    for (const char* n : {"a", "b", "c"}) SceneObject::Create(n, &root->GetTransform())->AddComponent<Cell>();
    std::vector<std::string> order;
    TransformExtend::ForeachChild(&root->GetTransform(), [&](int, Transform& t) { order.push_back(t.Name()); });
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
    // A null parent counts as having no children, so the callback must not run.
    TransformExtend::ForeachChild(nullptr, [&](int, Transform&) { FAIL(); });
    EXPECT_EQ(TransformExtend::GetChilds<Cell>(root->GetTransform()).size(), 3u);
    EXPECT_NE(TransformExtend::FindChild<Cell>(root->GetTransform(), "b"), nullptr);
    EXPECT_THROW(TransformExtend::FindChild<Cell>(root->GetTransform(), "zz"), ArgumentError);
    // No frame is ticked before the count is read, so the children must be gone when the call
    // returns.
    TransformExtend::DestoryAllChildImmediate(root->GetTransform());
    EXPECT_EQ(root->GetTransform().ChildCount(), 0);
}

TEST_F(SceneUtil, SetLayerReachesActiveDescendantsAndRefusesBadLayers) {
    SceneObject* ball = SceneObject::Create("Ball");
    SceneObject* shown = SceneObject::Create("Shown", &ball->GetTransform());
    SceneObject* hidden = SceneObject::Create("Hidden", &ball->GetTransform());
    SceneObject* deep = SceneObject::Create("Deep", &hidden->GetTransform());
    // Deep is not switched off itself; it keeps layer 0 because the walk stops at its inactive
    // parent.
    hidden->SetActive(false);
    ObjectEx::SetLayer(*ball, 10);
    EXPECT_EQ(ball->Layer(), 10);
    EXPECT_EQ(shown->Layer(), 10);
    EXPECT_EQ(hidden->Layer(), 0);
    EXPECT_EQ(deep->Layer(), 0);
    // These lie just outside layers 0 to 31. The check has to come before the write, as Ball must
    // still be on 10 afterwards.
    for (int bad : {-1, 32}) EXPECT_THROW(GameObjectEx::SetLayer(*ball, bad), ArgumentOutOfRangeError);
    EXPECT_EQ(ball->Layer(), 10);
}

TEST_F(SceneUtil, CreatRowPlacesCopiesAroundTheCentre) {
    SceneObject* source = SceneObject::Create("Block");
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform().SetPosition({0, 0, 5});
    std::vector<Vec3> at;
    // The length of {2, 0, 0} is dropped and 1.5 is the spacing, so four copies start at 1.5 * 1.5
    // = 2.25. The centre is a world position: added to the parent's own z of 5 it would give 10.
    ObjectEx::CreatRow(*source, {0, 0, 5}, {2, 0, 0}, &parent->GetTransform(), 4, 1.5f,
                       [&](SceneObject& o) { at.push_back(o.GetTransform().Position()); });
    EXPECT_EQ(at, (std::vector<Vec3>{{2.25f, 0, 5}, {0.75f, 0, 5}, {-0.75f, 0, 5}, {-2.25f, 0, 5}}));
    EXPECT_EQ(parent->GetTransform().ChildCount(), 4);
}

TEST_F(SceneUtil, TypeQueriesFollowMarksAndBases) {
    const TypeInfo& cell = *TypeRegistry::Instance().Find("UtilCell");
    auto subs = TypeExtend::GetSubTypes(cell);
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(subs[0]->Name, "UtilSpecialCell");

    auto marked = TypeExtend::GetTypesIsDefined<Tagged>();
    std::vector<std::string> names;
    for (auto* t : marked) names.push_back(t->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"UtilCell", "UtilSpecialCell"})) << "inherited marks count";

    // The query follows the base: value is declared on Cell yet found here. A result pairs a field
    // with its matching marks.
    auto fields = TypeExtend::GetFieldsIsDefined<Tagged>(*TypeRegistry::Instance().Find("UtilSpecialCell"));
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].first->Name, "value");
    EXPECT_EQ(fields[0].second[0]->Why, "saved");
}

TEST_F(SceneUtil, OverrideValueCopiesFieldsOfTheSameNameAndType) {
    SceneObject* o = SceneObject::Create("O");
    auto& from = o->AddComponent<Cell>();
    from.value = 7;
    from.note = "x";
    auto& to = o->AddComponent<OtherCell>();
    // Type info and instance go in as pairs and have to match. A field is copied when both name
    // and type agree, so note is skipped.
    int copied = TypeExtend::OverrideValue(*TypeRegistry::Instance().Find<Cell>(), &from,
                                           *TypeRegistry::Instance().Find<OtherCell>(), &to);
    EXPECT_EQ(to.value, 7);
    EXPECT_EQ(to.note, 0.0f) << "a field of another type is left alone";
    EXPECT_EQ(copied, 2);  // enabled and value
}

}  // namespace

#include "framework/util/StringEx.h"

namespace {
// Lookup goes by the registered name, and an unknown name gives null instead of an error.
TEST_F(SceneUtil, GetTypeByNameFindsRegisteredTypesOnly) {
    EXPECT_EQ(StringEx::GetTypeByName("UtilCell"), TypeRegistry::Instance().Find<Cell>());
    EXPECT_EQ(StringEx::GetTypeByName("NoSuchType"), nullptr);
}
}  // namespace
