/*
 * Checks how the shared ConfigManager turns a config class name and VersionID into a resource
 * path, asks its loader for the asset, prepares it and keeps it for later calls. The first fixture
 * installs a loader that serves configs built in memory and records the paths asked for, so tests
 * can check both the result and the order of requests. The second returns to the default loader
 * and points the resources root at JSON fixtures. The manager, VersionID and the resources root
 * outlive a test, so SetUp and TearDown must put them back each time.
 */
#include "game/data/ConfigManager.h"

#include "engine/core/Resources.h"
#include "tests/game/data/ConfigFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace {

using namespace TestConfig;

// Assets by resource path, made on request; every request is recorded.
struct FakeAssets {
    // Holds factories rather than finished configs, because the loader gives away ownership and a
    // path may be asked for more than once. A test can also add or swap a factory between two
    // calls.
    std::map<std::string, std::function<std::unique_ptr<GameConfig::Config<>>()>> made;
    std::vector<std::string> asked;

    // The returned function keeps a pointer to this object, so the manager must let go of it
    // before the object dies; ConfigManagerTest::TearDown does that.
    ConfigManager::Loader Loader() {
        return [this](const Engine::TypeInfo&, const std::string& path) -> std::unique_ptr<GameConfig::Config<>> {
            // Recorded before the lookup, so that requests for missing assets count too.
            asked.push_back(path);
            auto it = made.find(path);
            return it == made.end() ? nullptr : it->second();
        };
    }
    // Fills the config but leaves Init to the manager. A repeated id such as {1, 1} is therefore
    // accepted here and fails only when the manager prepares the asset.
    static std::unique_ptr<GameConfig::Config<>> Memory(std::vector<std::int32_t> ids) {
        auto c = std::make_unique<MemoryConfig>();
        for (std::int32_t id : ids) c->Add(id);
        return c;
    }
};

class ConfigManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Describe();
        // The instance is shared by the whole process, so configs kept by an earlier test would be
        // returned without asking this test's loader.
        Manager().Clear();
        ConfigManager::VersionID = 0;
        Manager().SetLoader(m_Assets.Loader());
    }
    void TearDown() override {
        Manager().Clear();
        // The loader points into m_Assets, which is destroyed with the fixture.
        Manager().SetLoader(nullptr);
        ConfigManager::VersionID = 0;
    }
    static ConfigManager& Manager() { return ConfigManager::Instance(); }
    // The result of Find is dereferenced unchecked, so the name must be one that is registered.
    static const Engine::TypeInfo& TypeOf(const char* name) { return *Engine::TypeRegistry::Instance().Find(name); }

    FakeAssets m_Assets;
};

// With VersionID 0 only the plain path is asked for, even though a numbered asset exists. The
// second call returns the same pointer, with no new request and no second log line.
TEST_F(ConfigManagerTest, LoadsThePlainNameOnceWithoutAVersion) {
    m_Assets.made["Configs/MemoryConfig"] = [] { return FakeAssets::Memory({1, 2}); };
    m_Assets.made["Configs/MemoryConfig2"] = [] { return FakeAssets::Memory({7}); };
    TestSupport::LogCapture log;
    MemoryConfig* first = Manager().GetConfig<MemoryConfig>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Count(), 2);  // prepared
    EXPECT_EQ(Manager().GetConfig<MemoryConfig>(), first);
    EXPECT_EQ(m_Assets.asked, std::vector<std::string>{"Configs/MemoryConfig"});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Text, "load config ---> name: MemoryConfig  version: 0");
    EXPECT_EQ(log.Lines()[0].Level, Engine::LogLevel::Info);
}

// The version is appended to the class name, so MemoryConfig with version 2 becomes
// "Configs/MemoryConfig2". Once that is found, the plain path is not asked for.
TEST_F(ConfigManagerTest, PrefersTheNumberedVersion) {
    ConfigManager::VersionID = 2;
    m_Assets.made["Configs/MemoryConfig"] = [] { return FakeAssets::Memory({1, 2}); };
    m_Assets.made["Configs/MemoryConfig2"] = [] { return FakeAssets::Memory({7}); };
    TestSupport::LogCapture log;
    EXPECT_EQ(Manager().GetConfig<MemoryConfig>()->Item(7)->Id, 7);
    EXPECT_EQ(m_Assets.asked, std::vector<std::string>{"Configs/MemoryConfig2"});
    EXPECT_TRUE(log.Contains("load config ---> name: MemoryConfig  version: 2"));
}

// Version 3 asks for MemoryConfig3 first, gets null and goes on to the plain path. The log names
// version 0, the one really loaded, and not the 3 that was wanted.
TEST_F(ConfigManagerTest, FallsBackToThePlainNameAsVersionZero) {
    ConfigManager::VersionID = 3;
    m_Assets.made["Configs/MemoryConfig"] = [] { return FakeAssets::Memory({1}); };
    TestSupport::LogCapture log;
    ASSERT_NE(Manager().GetConfig<MemoryConfig>(), nullptr);
    EXPECT_EQ(m_Assets.asked, (std::vector<std::string>{"Configs/MemoryConfig3", "Configs/MemoryConfig"}));
    EXPECT_TRUE(log.Contains("load config ---> name: MemoryConfig  version: 0"));
}

// A miss is not remembered: the typed and the untyped call each reach the loader, so an asset that
// turns up later is still found. At version 0 a miss costs one request, as there is no other name
// to fall back to.
TEST_F(ConfigManagerTest, AMissingAssetIsTriedAgainEachTime) {
    EXPECT_EQ(Manager().GetConfig<MemoryConfig>(), nullptr);
    EXPECT_EQ(Manager().GetConfig(TypeOf("MemoryConfig")), nullptr);
    EXPECT_EQ(m_Assets.asked, (std::vector<std::string>{"Configs/MemoryConfig", "Configs/MemoryConfig"}));
    m_Assets.made["Configs/MemoryConfig"] = [] { return FakeAssets::Memory({1}); };
    EXPECT_NE(Manager().GetConfig<MemoryConfig>(), nullptr);
}

// The duplicate id makes Init throw, and the manager reports it as an InvalidOperationError whose
// text holds both the config's name and version and the cause. Each of the two attempts must ask
// the loader again, which shows that the half-prepared config was dropped.
TEST_F(ConfigManagerTest, AnAssetThatFailsToPrepareThrowsAndIsNotKept) {
    m_Assets.made["Configs/MemoryConfig"] = [] { return FakeAssets::Memory({1, 1}); };
    TestSupport::LogCapture log;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Manager().GetConfig<MemoryConfig>();
            ADD_FAILURE() << "a second entry with id 1 must fail the asset";
        } catch (const Engine::InvalidOperationError& e) {
            EXPECT_NE(std::string(e.what()).find("config ---> name: MemoryConfig  version: 0 cannot be prepared"),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("a second entry has the id 1"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(m_Assets.asked.size(), 2u);
    // The load message is written only for a config that was prepared successfully.
    EXPECT_FALSE(log.Contains("load config"));

    // Earlier failures must not block the name once a sound asset is there.
    m_Assets.made["Configs/MemoryConfig"] = [] { return FakeAssets::Memory({1, 2}); };
    ASSERT_NE(Manager().GetConfig<MemoryConfig>(), nullptr);
    EXPECT_EQ(Manager().GetConfig<MemoryConfig>()->Count(), 2);
}

// The loader answers the PlainConfig path with a MemoryConfig. The typed call gives null because
// the object is not of the class asked for, while the untyped call hands it out.
TEST_F(ConfigManagerTest, TypedLookupGivesNoneForAnotherClass) {
    m_Assets.made["Configs/PlainConfig"] = [] { return FakeAssets::Memory({1}); };
    EXPECT_EQ(Manager().GetConfig<PlainConfig>(), nullptr);
    EXPECT_NE(Manager().GetConfig(TypeOf("PlainConfig")), nullptr);
    // A class local to this test is unknown to the type registry, which counts as a wrong argument
    // and not as a missing asset.
    struct Undescribed : GameConfig::Config<PlainItem> {};
    EXPECT_THROW(Manager().GetConfig<Undescribed>(), Engine::ArgumentError);
}

// The resources' JSON assets, read by the default loader.
class ConfigAssetTest : public ConfigManagerTest {
protected:
    void SetUp() override {
        ConfigManagerTest::SetUp();
        // Must follow the base SetUp, which installs the fake loader; null selects the default
        // one.
        Manager().SetLoader(nullptr);
        // Read before SetRoot replaces it, so that TearDown can restore it.
        m_Root = Engine::Resources::Root();
        Engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "configs");
    }
    void TearDown() override {
        Engine::Resources::SetRoot(m_Root);
        ConfigManagerTest::TearDown();
    }
    std::filesystem::path m_Root;
    // Owns the config that the in-memory case builds, since that case returns only a raw pointer.
    std::unique_ptr<MemoryStampedConfig> m_Memory;
};

// The second round must throw like the first: a config whose Init failed may not be kept and
// returned as if it were ready.
TEST_F(ConfigAssetTest, AnAssetFileThatFailsInitThrows) {
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(Manager().GetConfig(TypeOf("TwiceConfig")), Engine::InvalidOperationError) << attempt;
}

TEST_F(ConfigAssetTest, ReadsEntriesByFieldName) {
    PlainConfig* plain = Manager().GetConfig<PlainConfig>();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Count(), 2);
    // 2.25 has an exact binary form, so comparing floats with == is sound here.
    EXPECT_EQ(plain->Item(4)->Weight, 2.25f);

    TestSupport::LogCapture log;
    ShopConfig* shop = Manager().GetConfig<ShopConfig>();
    ASSERT_NE(shop, nullptr);
    // Init has swapped the entry for its sub-type; the checks below show that the values read from
    // the file came along.
    auto* apple = dynamic_cast<ShopItemOverride*>(shop->Item(1));
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->Name, "apple");
    EXPECT_EQ(apple->Price, 5);
    EXPECT_TRUE(log.Contains("overrid config --->ShopItemOverride"));
    EXPECT_TRUE(log.Contains("load config ---> name: ShopConfig  version: 0"));
}

// Entry classes whose IConfig part is not at their own address (another base comes first):
// values are read and copied into the entry itself, and the other base is left alone.
TEST_F(ConfigAssetTest, EntriesWithASecondBaseKeepTheirValues) {
    struct Case {
        const char* name;
        // Returns the untyped base, so that one loop can check config classes with different entry
        // types.
        std::function<GameConfig::Config<>*()> load;
        bool replaced;
    };
    auto memory = [this] {
        m_Memory = std::make_unique<MemoryStampedConfig>();
        m_Memory->Add(5, 42);
        m_Memory->Add(6, 7);
        // This config does not pass through the manager, so it has to be prepared by hand.
        m_Memory->Init();
        return m_Memory.get();
    };
    const Case cases[] = {
        {"read from its file", [] { return Manager().GetConfig<StampedPlainConfig>(); }, false},
        {"replaced by its sub-type in Init", memory, true},
        {"read from its file and replaced", [] { return Manager().GetConfig<StampedConfig>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfig::Config<>* config = c.load();
        ASSERT_NE(config, nullptr);
        ASSERT_EQ(config->Count(), 2);
        for (auto [id, value] : {std::pair{5, 42}, std::pair{6, 7}}) {
            GameConfig::IConfig* entry = config->Item(id);
            ASSERT_NE(entry, nullptr) << id;
            EXPECT_EQ(entry->id(), id);
            if (auto* stamped = dynamic_cast<StampedItem*>(entry)) {
                EXPECT_EQ(stamped->Value, value);
                // The pattern is still whole only if no value was written over it through a
                // wrongly adjusted address.
                EXPECT_EQ(stamped->Mark, 0x5A5A5A5A5A5A5A5Aull);
                EXPECT_EQ(dynamic_cast<StampedItemOverride*>(entry) != nullptr, c.replaced);
            } else {
                auto* plain = dynamic_cast<StampedPlainItem*>(entry);
                ASSERT_NE(plain, nullptr);
                EXPECT_EQ(plain->Value, value);
                EXPECT_EQ(plain->Mark, 0x5A5A5A5A5A5A5A5Aull);
            }
        }
    }
}

// The version is resolved for each config separately: ShopConfig has a file for version 2, while
// PlainConfig falls back under the same VersionID.
TEST_F(ConfigAssetTest, ReadsTheNumberedFile) {
    ConfigManager::VersionID = 2;
    ShopConfig* shop = Manager().GetConfig<ShopConfig>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Count(), 1);
    EXPECT_EQ(shop->Item(7)->Name, "melon");
    EXPECT_NE(Manager().GetConfig<PlainConfig>(), nullptr);  // no PlainConfig2: the plain file
}

TEST_F(ConfigAssetTest, BrokenFilesAreLoggedWithTheirPlaceAndNotKept) {
    struct Case {
        const char* type;
        // Null means that no error line is expected, because an absent asset is not an error.
        const char* logged;
    };
    const Case cases[] = {
        {"BrokenConfig", "BrokenConfig.json: line 3, column"},
        {"UnknownFieldConfig", "UnknownFieldConfig.json: /entries/1/Colour: \"PlainItem\" has no field \"Colour\""},
        {"MissingConfig", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (int attempt = 0; attempt < 2; ++attempt) {
            // A fresh capture for each attempt proves that the file is read and reported again,
            // not answered from a remembered failure.
            TestSupport::LogCapture log;
            EXPECT_EQ(Manager().GetConfig(TypeOf(c.type)), nullptr);
            if (c.logged) {
                EXPECT_TRUE(log.Contains(c.logged, Engine::LogLevel::Error)) << log.Joined();
            } else {
                EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
            }
        }
    }
}

}  // namespace
