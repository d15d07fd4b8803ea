/*
 * Works out the folder for the game's written files and creates it on request. Get takes the path
 * stored by Set or else asks Default, which tries XDG_DATA_HOME, then the home folder, then the
 * current folder. One mutex guards the stored path.
 */
#include "engine/core/DataDirectory.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

constexpr const char* kAppFolder = "tumblepot";

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

// Hold Mutex() for as long as the returned reference is used.
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> path;
    return path;
}

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset, and the user database is asked instead.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields 0 with `found` left null, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DataDirectory::Default() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / kAppFolder;
    }
    std::filesystem::path home = HomeFolder();
    if (home.empty()) {
        Log::Warning("DataDirectory: no home folder is known; using the current folder");
        return std::filesystem::current_path() / kAppFolder;
    }
    return home / ".local" / "share" / kAppFolder;
}

std::filesystem::path DataDirectory::Get() {
    std::filesystem::path path;
    {
        std::lock_guard lock(Mutex());
        // Without an override the environment is read again on each call.
        path = Override() ? *Override() : Default();
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) Log::Errorf("DataDirectory: cannot create {}: {}", path.string(), error.message());
    return path;
}

void DataDirectory::Set(const std::filesystem::path& path) {
    if (path.empty()) throw ArgumentError("DataDirectory::Set: path is empty");
    // Resolved now, so later changes of the current folder have no effect: from /a/b, "../c" is
    // stored as /a/c.
    std::filesystem::path absolute = std::filesystem::absolute(path).lexically_normal();
    std::lock_guard lock(Mutex());
    Override() = std::move(absolute);
}

}  // namespace Engine
