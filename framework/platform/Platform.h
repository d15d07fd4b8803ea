#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk {

/// The framework's calls into the platform, on the desktop: store pages open as "market://"
/// addresses and web pages as http(s) through the desktop's handler (DesktopHandler), and an
/// app counts as installed when a desktop entry of its id is in the XDG data folders.
///
/// Nothing is built in: the application's package id and the social page are stored
/// settings (Engine::StoredSettings, the keys below), set by the application or its player.
class Platform {
public:
    static constexpr std::string_view AppIdKey = "Vesk.Platform.AppId";
    static constexpr std::string_view SocialPageIdKey = "Vesk.Platform.SocialPageId";
    static constexpr std::string_view SocialPageUrlKey = "Vesk.Platform.SocialPageUrl";
    /// The social network's own app, and the scheme of its page addresses.
    static constexpr std::string_view SocialAppId = "com.facebook.katana";
    static constexpr std::string_view SocialAppScheme = "fb";
    static constexpr std::string_view StoreScheme = "market";

    /// The application's own store page (the id stored under AppIdKey).
    static bool OpenAppMarket();
    /// Opens "market://details?id=APPID"; false (logged) unless `appid` is a package id.
    static bool openAPPinMarket(std::string_view appid);
    /// Whether `applications/PAGENAME.desktop` is in one of the XDG data folders; false for
    /// anything but a package id (so no name reaches outside those folders).
    static bool JudgeHaveApp(std::string_view pageName);
    /// The social page: in the network's app when it is installed, else in the browser.
    static bool OpenFacebook();

    /// A reverse-domain package id: two or more parts split by '.', each a letter followed
    /// by letters, digits or '_'; at most 255 characters.
    static bool IsPackageId(std::string_view id);
    /// "market://details?id=" and the id; empty when it is not a package id.
    static std::string StoreAddress(std::string_view appid);
    /// $XDG_DATA_HOME (else ~/.local/share), then each of $XDG_DATA_DIRS (else /usr/local/share
    /// and /usr/share); relative entries are skipped, as the XDG rules say.
    static std::vector<std::filesystem::path> DataFolders();
};

}  // namespace Vesk
