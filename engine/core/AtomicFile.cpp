/*
 * Reads and replaces whole files with POSIX calls. Writing goes through a uniquely named temporary
 * file that is synced, renamed over the target and made durable by syncing the folder. Both
 * readers share ReadAll, which reports failures as errno values; Read turns them into exceptions
 * and ReadText returns them.
 */
#include "engine/core/AtomicFile.h"

#include "engine/core/Error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <limits>
#include <system_error>

namespace Engine {
namespace {

std::string OsError(int error) { return std::error_code(error, std::generic_category()).message(); }

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw Error(what + " " + path.string() + ": " + OsError(error));
}

// Best effort: the new file is already in place when this runs, so the result of the sync is not
// checked either.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which here means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename is done; a folder that cannot be opened is not worth failing for
    ::fsync(fd);
    ::close(fd);
}

/// Appends the file to `out` (a byte vector or a string); 0, or the OS error. `tooBig` is set
/// and reading stops when the file holds more than `maxBytes`.
template <class Out>
int ReadAll(const std::filesystem::path& path, Out& out, std::size_t maxBytes, bool& tooBig) {
    tooBig = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Opening a folder read-only succeeds, so it is caught here. `info` starts zeroed, so a
        // failed fstat does not look like a folder, and errno is taken before close can change it.
        int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return error != 0 ? error : EINVAL;
    }
    // Checked before reserving, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        tooBig = true;
        return 0;
    }
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            return error;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            // `out` keeps what was read so far; callers must go by `tooBig`.
            tooBig = true;
            return 0;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return 0;
}

}  // namespace

std::string AtomicFile::TempPrefix(const std::filesystem::path& path) { return path.filename().string() + ".tmp-"; }

void AtomicFile::Write(const std::filesystem::path& path, std::string_view text) {
    Write(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Keeps the names of simultaneous writes in one process apart, across threads too; the process
    // id does so between processes.
    static std::atomic<std::uint64_t> counter{0};
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) Fail("cannot create the folder of", path, ec.value());
    }
    // Lies in the target's own folder because a rename cannot cross file systems. For "save.dat",
    // the first write of process 42 uses "save.dat.tmp-42-0".
    const std::filesystem::path temp =
        folder / (TempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // O_EXCL makes an existing file of that name an error rather than something to write into.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create", temp, errno);
    // Saves errno first, as close and unlink may overwrite it. Fail throws, so control never
    // returns to the caller.
    auto abandon = [&](const char* what) {
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(what, temp, error);
    };
    std::size_t done = 0;
    // One write may take only part: if 4096 of 10000 bytes go out, the next call starts at offset
    // 4096.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) abandon("cannot write");
        done += static_cast<std::size_t>(n);
    }
    // Must come before the rename, or a crash could leave the final name on contents that never
    // reached the disk.
    if (::fsync(fd) != 0) abandon("cannot flush");
    // Not handled by `abandon`, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        Fail("cannot close", temp, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        Fail("cannot replace", path, error);
    }
    // The rename is durable only once the folder's entry is on disk too.
    SyncFolder(folder);
}

std::vector<std::uint8_t> AtomicFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    std::vector<std::uint8_t> out;
    bool tooBig = false;
    if (int error = ReadAll(path, out, maxBytes, tooBig); error != 0)
        Fail(error == ENOENT ? "cannot open" : "cannot read", path, error);
    if (tooBig) throw FormatError(path.string() + ": more bytes than any saved data holds");
    return out;
}

// ReadAll appends, hence the clear. After a failed read `out` may hold the first part of the file.
int AtomicFile::ReadText(const std::filesystem::path& path, std::string& out) {
    out.clear();
    bool tooBig = false;
    const int error = ReadAll(path, out, std::numeric_limits<std::size_t>::max(), tooBig);
    return error != 0 ? error : tooBig ? EFBIG : 0;
}

}  // namespace Engine
