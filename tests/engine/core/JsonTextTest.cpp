/*
 * Generates random JSON documents from a fixed seed and checks that JsonText::Locate turns a
 * pointer into the offset where its value starts. RandomValue builds a document, Pointers lists a
 * pointer for each value in it, and the test compares the text at the found offset with the
 * value's own dump.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Engine;

namespace {

nlohmann::json RandomValue(std::mt19937& rng, int depth) {
    // Kinds 4 and 5 are the containers. Past depth 4 the modulus drops to 4, which leaves only
    // scalars and so ends the recursion.
    const int kind = static_cast<int>(rng() % (depth > 4 ? 4u : 6u));
    switch (kind) {
        case 0: return static_cast<int>(rng() % 2000) - 1000;
        case 1: return std::uniform_real_distribution<double>(-1e6, 1e6)(rng);
        case 2: return std::string(rng() % 4, static_cast<char>('a' + rng() % 26));
        case 3: return rng() % 2 == 0;
        case 4: {
            nlohmann::json a = nlohmann::json::array();
            for (unsigned i = rng() % 4; i > 0; --i) a.push_back(RandomValue(rng, depth + 1));
            return a;
        }
        default: {
            nlohmann::json o = nlohmann::json::object();
            // A key is one letter from a to d, repeated, so it is never empty and holds no / or ~
            // that Pointers would have to escape. A key drawn twice overwrites the earlier value.
            for (unsigned i = rng() % 4; i > 0; --i) o[std::string(1 + rng() % 3, static_cast<char>('a' + rng() % 4))] = RandomValue(rng, depth + 1);
            return o;
        }
    }
}

void Pointers(const nlohmann::json& j, const std::string& at, std::vector<std::string>& out) {
    // The root goes out as "/", which the test turns back into the empty pointer that json_pointer
    // needs.
    out.push_back(at.empty() ? "/" : at);
    if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i) Pointers(j[i], at + "/" + std::to_string(i), out);
    if (j.is_object())
        for (const auto& [key, value] : j.items()) Pointers(value, at + "/" + key, out);
}

}  // namespace

// Error places come from Locate: over many documents, written compact and indented, every
// pointer leads to the text of its own value.
TEST(JsonText, LocateFindsEveryValueOfADocument) {
    std::mt19937 rng(20261224);
    for (int round = 0; round < 300; ++round) {
        const nlohmann::json doc = RandomValue(rng, 0);
        for (const int indent : {-1, 2}) {
            const std::string text = doc.dump(indent);
            std::vector<std::string> pointers;
            Pointers(doc, "", pointers);
            for (const std::string& p : pointers) {
                const nlohmann::json& value = doc.at(nlohmann::json::json_pointer(p == "/" ? "" : p));
                const auto at = JsonText::Locate(text, p);
                ASSERT_TRUE(at.has_value()) << p << " in " << text;
                // Indented, a nested value is written deeper than on its own: its first line matches.
                std::string written = value.dump(indent);
                written = written.substr(0, written.find('\n'));
                EXPECT_EQ(text.compare(*at, written.size(), written), 0)
                    << p << " at " << *at << " in " << text;
            }
        }
    }
    // Index 2 is one past the end of the two-element array.
    EXPECT_FALSE(JsonText::Locate(R"({"a": [1, 2]})", "/a/2").has_value());
    EXPECT_FALSE(JsonText::Locate(R"({"a": [1, 2]})", "/b").has_value());
}
