/*
 * Pins down how a two-level map treats missing entries: ContainsKey looks up a pair without
 * inserting, while indexing by the outer key inserts an empty inner map even on a plain read.
 */
#include "components/MultiKeyDictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MultiKeyDictionary, ContainsKeyCreatesNothing) {
    MultiKeyDictionary<std::string, int, float> map;
    EXPECT_FALSE(map.ContainsKey("a", 1));
    EXPECT_TRUE(map.empty());
}

TEST(MultiKeyDictionary, IndexerCreatesTheInnerMapOnRead) {
    MultiKeyDictionary<std::string, int, float> map;
    EXPECT_TRUE(map["a"].empty());
    ASSERT_EQ(map.size(), 1u);
    EXPECT_TRUE(map.contains("a"));
    EXPECT_FALSE(map.ContainsKey("a", 1));
}

TEST(MultiKeyDictionary, StoresValuesUnderPairs) {
    MultiKeyDictionary<std::string, int, float> map;
    map["a"][1] = 0.5f;
    map["a"][2] = 1.5f;
    map["b"][1] = 2.5f;
    EXPECT_TRUE(map.ContainsKey("a", 2));
    EXPECT_TRUE(map.ContainsKey("b", 1));
    EXPECT_FALSE(map.ContainsKey("b", 2));
    EXPECT_EQ(map["a"][2], 1.5f);
    // size() counts outer keys, not stored values: three values under "a" and "b" give 2, and
    // erasing "a" drops both of its pairs.
    EXPECT_EQ(map.size(), 2u);
    map.erase("a");
    EXPECT_FALSE(map.ContainsKey("a", 1));
}

}  // namespace
