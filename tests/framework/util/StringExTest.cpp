/*
 * Checks how StringEx::ToKVList cuts a text into parts and each part into a key and a value, and
 * what its error says when a part cannot be cut.
 */
#include "framework/util/StringEx.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

using Vesk::Util::StringEx;

TEST(StringEx, ToKVListSplitsPartsThenPairs) {
    using KV = StringEx::KVList;
    EXPECT_EQ(StringEx::ToKVList("a=1;b=2", ';', '='), (KV{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(StringEx::ToKVList("k:v", ',', ':'), (KV{{"k", "v"}}));
    // Only the first two pieces of a part count; empty pieces are kept.
    EXPECT_EQ(StringEx::ToKVList("a=1=2,=x,y=", ',', '='), (KV{{"a", "1"}, {"", "x"}, {"y", ""}}));
}

TEST(StringEx, ToKVListRejectsAPartWithoutTheSecondSeparator) {
    struct Case {
        const char* text;
        const char* named;
    };
    // An empty piece counts as a part, so a trailing separator or an empty text fails too; the
    // index in the message starts at 0.
    const Case cases[] = {
        {"a=1;b", "part 1 \"b\""},
        {"a=1;;b=2", "part 1 \"\""},
        {"a=1;", "part 1 \"\""},
        {"", "part 0 \"\""},
    };
    for (const Case& c : cases) {
        try {
            StringEx::ToKVList(c.text, ';', '=');
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const Engine::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}
