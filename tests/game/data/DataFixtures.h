#pragma once

#include "engine/core/Resources.h"
#include "game/core/GameDebug.h"
#include "game/data/StaticDataReader.h"

#include <filesystem>
#include <map>
#include <string>

namespace TestData {

/// tests/game/data/fixtures/<set>: a resources root with a Config/ folder.
inline std::filesystem::path Fixture(const std::string& set) {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / set;
}

/// Points the resources at a fixture set while it lives, with GameDebug on so that the
/// loader's messages reach the log.
class FixtureRoot {
public:
    explicit FixtureRoot(const std::string& set) : m_Previous(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(Fixture(set));
        Common::GameDebug::SetEnabled(true);
    }
    ~FixtureRoot() {
        Engine::Resources::SetRoot(m_Previous);
        Common::GameDebug::SetEnabled(false);
    }
    FixtureRoot(const FixtureRoot&) = delete;
    FixtureRoot& operator=(const FixtureRoot&) = delete;

private:
    std::filesystem::path m_Previous;
};

/// A reader over texts by resource path ("Config/GameConfig").
class MemoryTables {
public:
    std::map<std::string, std::string, std::less<>> Texts;

    Common::Data::StaticDataReader Reader() const {
        return Common::Data::StaticDataReader([this](std::string_view path) -> const std::string* {
            auto it = Texts.find(path);
            return it == Texts.end() ? nullptr : &it->second;
        });
    }
};

}  // namespace TestData
