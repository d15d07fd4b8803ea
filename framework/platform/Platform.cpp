/*
 * Turns package ids and stored settings into addresses and passes them to DesktopHandler, which
 * does the opening. The id and page checks come first, because those strings become part of an
 * address or a file name. OpenAppMarket reads the stored id and goes on through openAPPinMarket;
 * OpenFacebook picks between app and browser with JudgeHaveApp, which searches the folders that
 * DataFolders works out from the environment on each call.
 */
#include "framework/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"
#include "framework/platform/DesktopHandler.h"

#include <cstdlib>
#include <system_error>

namespace Vesk {

namespace {

bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// A page id goes into an address: letters, digits, '.', '_' and '-' only.
bool IsPageId(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    for (char c : id)
        if (!Letter(c) && !Digit(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

// Splits at ':' and keeps absolute entries in order: "/a::b:/c" adds /a and /c, since both the
// empty piece and the relative b fail is_absolute.
void AddFolders(std::vector<std::filesystem::path>& out, std::string_view list) {
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::filesystem::path p(std::string(list.substr(0, colon)));
        if (p.is_absolute()) out.push_back(p);
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
}

std::string Setting(std::string_view key) { return Engine::StoredSettings::Instance().GetString(key); }

}  // namespace

bool Platform::IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    int parts = 0;
    // `start` is true while the first character of a part is due. "com.a1" counts two parts;
    // "com..a" fails at the second dot, "com." ends with `start` still true, and "com" has only
    // one part.
    bool start = true;
    for (char c : id) {
        if (c == '.') {
            if (start) return false;
            start = true;
            continue;
        }
        if (start ? !Letter(c) : !(Letter(c) || Digit(c) || c == '_')) return false;
        if (start) ++parts;
        start = false;
    }
    return !start && parts >= 2;
}

std::string Platform::StoreAddress(std::string_view appid) {
    return IsPackageId(appid) ? "market://details?id=" + std::string(appid) : std::string();
}

bool Platform::openAPPinMarket(std::string_view appid) {
    const std::string address = StoreAddress(appid);
    if (address.empty()) {
        Engine::Log::Warningf("Platform: '{}' is not a package id; no store page opened", appid.substr(0, 200));
        return false;
    }
    return DesktopHandler::Open(address, {StoreScheme});
}

bool Platform::OpenAppMarket() {
    const std::string id = Setting(AppIdKey);
    if (id.empty()) {
        Engine::Log::Warningf("Platform: no package id stored under {}; no store page opened", AppIdKey);
        return false;
    }
    return openAPPinMarket(id);
}

std::vector<std::filesystem::path> Platform::DataFolders() {
    std::vector<std::filesystem::path> out;
    const char* home = std::getenv("XDG_DATA_HOME");
    if (home && *home) AddFolders(out, home);
    // Tests the result, not the variable, so an XDG_DATA_HOME holding nothing but relative entries
    // also falls back to HOME.
    if (out.empty())
        if (const char* h = std::getenv("HOME"); h && *h && std::filesystem::path(h).is_absolute())
            out.push_back(std::filesystem::path(h) / ".local" / "share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    AddFolders(out, dirs && *dirs ? dirs : "/usr/local/share/:/usr/share/");
    return out;
}

bool Platform::JudgeHaveApp(std::string_view pageName) {
    if (!IsPackageId(pageName)) return false;
    const std::string file = std::string(pageName) + ".desktop";
    for (const std::filesystem::path& folder : DataFolders()) {
        // With the error_code overload a missing or unreadable folder counts as no match instead
        // of throwing, and the search goes on.
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / "applications" / file, ec)) return true;
    }
    return false;
}

bool Platform::OpenFacebook() {
    const std::string page = Setting(SocialPageIdKey);
    // A malformed page id leads to the browser just as a missing app does. Once this branch is
    // taken its result is final: a handler that fails to start does not fall back to the web
    // address.
    if (IsPageId(page) && JudgeHaveApp(SocialAppId))
        return DesktopHandler::Open(std::string(SocialAppScheme) + "://page/" + page, {SocialAppScheme});
    const std::string url = Setting(SocialPageUrlKey);
    if (url.empty()) {
        Engine::Log::Warningf("Platform: no social page address stored under {}", SocialPageUrlKey);
        return false;
    }
    return DesktopHandler::Open(url, {"http", "https"});
}

}  // namespace Vesk
