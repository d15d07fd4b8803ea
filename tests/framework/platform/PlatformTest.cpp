/*
 * Checks store addresses, the search for installed applications and the opening of web pages, with
 * the environment redirected to a scratch folder. Settings written by a test decide which pages
 * can be opened, and a replaced runner collects the addresses instead of launching them. The
 * fixture changes process-wide state, so it saves each value first and restores it at the end.
 */
#include "framework/platform/DesktopHandler.h"
#include "framework/platform/Platform.h"

#include "engine/core/DataDirectory.h"
#include "engine/core/SaveWriter.h"
#include "engine/core/StoredSettings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Vesk::Platform;

/// Records the handler's argument vectors, points the XDG folders and the stored settings at
/// a scratch folder, and puts everything back.
class PlatformCalls : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the next line replaces it, otherwise there would be nothing to go back to.
        previousData = Engine::DataDirectory::Get();
        Engine::StoredSettings::SetDataDirectory(scratch / "data");
        Keep("XDG_DATA_HOME");
        Keep("XDG_DATA_DIRS");
        Keep("HOME");
        setenv("XDG_DATA_HOME", (scratch / "home").c_str(), 1);
        // The first entry is relative on purpose; the folder list is expected to leave it out and
        // keep the absolute one.
        setenv("XDG_DATA_DIRS", ("relative/share:" + (scratch / "system").string()).c_str(), 1);
        previousRunner = Vesk::DesktopHandler::SetRunner([this](const std::vector<std::string>& argv, std::string&) {
            // The first element is the program and the second the address, which is the part the
            // tests compare.
            runs.push_back(argv.at(1));
            return true;
        });
    }
    // The runner goes first because its lambda refers to this fixture. The scratch folder is
    // deleted last, after the settings point elsewhere and the writer has been flushed.
    void TearDown() override {
        Vesk::DesktopHandler::SetRunner(std::move(previousRunner));
        // A variable that was not set before is unset again, since an empty value would not be the
        // same state.
        for (const auto& [name, value] : kept)
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        Engine::StoredSettings::SetDataDirectory(previousData);
        Engine::SaveWriter::Instance().Flush();
        fs::remove_all(scratch);
    }
    void Keep(const std::string& name) {
        // The text is copied into a string because a later setenv may invalidate the pointer that
        // getenv returned.
        const char* v = std::getenv(name.c_str());
        kept.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    void Install(const fs::path& dataFolder, const std::string& id) {
        fs::create_directories(dataFolder / "applications");
        // The file name carries the id, and that is what the lookup goes by; the content is only a
        // minimal entry.
        std::ofstream(dataFolder / "applications" / (id + ".desktop")) << "[Desktop Entry]\nName=x\n";
    }
    static Engine::StoredSettings& Settings() { return Engine::StoredSettings::Instance(); }

    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path scratch = fs::temp_directory_path() / ("tumblepot_platform_" + std::to_string(::getpid()));
    fs::path previousData;
    std::vector<std::pair<std::string, std::optional<std::string>>> kept;
    Vesk::DesktopHandler::Runner previousRunner;
    std::vector<std::string> runs;
    TestSupport::LogCapture log;
};

TEST_F(PlatformCalls, OnlyAReverseDomainIdMakesAStoreAddress) {
    struct Case {
        std::string id;
        bool valid;
    };
    // An id needs at least two parts of letters, digits and underscores, each starting with a
    // letter. The last one has 4 + 252 = 256 characters, one over the limit.
    const Case cases[] = {
        {"com.example.game", true},
        {"org.Tumble_pot2.x", true},
        {"a.b", true},
        {"game", false},  // one part
        {"", false},
        {"com..game", false},
        {".com.game", false},
        {"com.game.", false},
        {"com.2game", false},  // a part starts with a letter
        {"com.game&id=other", false},
        {"com.game/../../x", false},
        {"com.ga me", false},
        {"com.game\n", false},
        {"com.exämple.game", false},
        {"com." + std::string(252, 'a'), false},  // over 255 characters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::IsPackageId(c.id), c.valid) << c.id;
        EXPECT_EQ(Platform::StoreAddress(c.id), c.valid ? "market://details?id=" + c.id : "") << c.id;
        // Emptied per case, so a refused id must leave the list empty and a valid one must add
        // exactly one address.
        runs.clear();
        EXPECT_EQ(Platform::openAPPinMarket(c.id), c.valid) << c.id;
        EXPECT_EQ(runs, c.valid ? std::vector<std::string>{"market://details?id=" + c.id} : std::vector<std::string>{});
    }
}

TEST_F(PlatformCalls, TheOwnStorePageIsTheStoredPackageId) {
    // Without a stored id there is no page to open, and the warning names the settings key that
    // has to be filled.
    EXPECT_FALSE(Platform::OpenAppMarket());
    EXPECT_TRUE(log.Contains(std::string(Platform::AppIdKey), Engine::LogLevel::Warning));
    Settings().SetString(Platform::AppIdKey, "org.example.tumblepot");
    EXPECT_TRUE(Platform::OpenAppMarket());
    EXPECT_EQ(runs, std::vector<std::string>{"market://details?id=org.example.tumblepot"});
}

TEST_F(PlatformCalls, AnAppIsInstalledWhenAnXdgFolderHasItsDesktopEntry) {
    EXPECT_FALSE(Platform::JudgeHaveApp("org.example.viewer"));
    Install(scratch / "system", "org.example.viewer");
    Install(scratch / "home", "org.example.editor");
    // Created under the working directory, so the entry really exists and would be found if
    // relative folders were searched.
    Install("relative/share", "org.example.relative");  // relative XDG entries do not count
    EXPECT_TRUE(Platform::JudgeHaveApp("org.example.viewer"));
    EXPECT_TRUE(Platform::JudgeHaveApp("org.example.editor"));
    EXPECT_FALSE(Platform::JudgeHaveApp("org.example.relative"));
    // Lies outside the scratch folder, so the clean-up at the end would not reach it.
    fs::remove_all("relative");
    // Names that are no package id are never looked for, so none reaches outside the folders.
    fs::create_directories(scratch / "system" / "escape");
    // From the applications folder, "../escape/x" would lead to this file, so the refusal below
    // comes from the name and not from a missing file.
    std::ofstream(scratch / "system" / "escape" / "x.desktop") << "";
    EXPECT_FALSE(Platform::JudgeHaveApp("../escape/x"));
    EXPECT_FALSE(Platform::JudgeHaveApp("org.example.viewer.desktop/../org.example.viewer"));

    const std::vector<fs::path> folders = Platform::DataFolders();
    EXPECT_EQ(folders, (std::vector<fs::path>{scratch / "home", scratch / "system"}));
    // With both variables unset, the folders fall back to one below HOME and two system ones. The
    // trailing slashes in the expected list matter, because path comparison tells "/usr/share/"
    // from "/usr/share".
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(Platform::DataFolders(),
              (std::vector<fs::path>{"/home/someone/.local/share", "/usr/local/share/", "/usr/share/"}));
}

TEST_F(PlatformCalls, TheSocialPageOpensInItsAppWhenInstalledElseInTheBrowser) {
    EXPECT_FALSE(Platform::OpenFacebook());  // nothing stored: no built-in page
    EXPECT_TRUE(runs.empty());
    Settings().SetString(Platform::SocialPageIdKey, "1234567890");
    Settings().SetString(Platform::SocialPageUrlKey, "https://social.example.org/tumblepot");
    EXPECT_TRUE(Platform::OpenFacebook());
    // From here on the app counts as installed, so the same call switches from the web address to
    // the app's own page address.
    Install(scratch / "system", std::string(Platform::SocialAppId));
    EXPECT_TRUE(Platform::OpenFacebook());
    EXPECT_EQ(runs, (std::vector<std::string>{"https://social.example.org/tumblepot", "fb://page/1234567890"}));

    runs.clear();
    // The app is still installed, but an id that is not made of digits cannot form its address.
    // The call falls back to the stored web address, whose scheme is refused, so nothing is
    // launched.
    Settings().SetString(Platform::SocialPageIdKey, "12/../x?y");  // not a page id: the browser
    Settings().SetString(Platform::SocialPageUrlKey, "file:///etc/passwd");  // and only http(s) there
    EXPECT_FALSE(Platform::OpenFacebook());
    EXPECT_TRUE(runs.empty());
}

}  // namespace
