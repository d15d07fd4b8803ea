/*
 * Replaces whole files so that the old content stays in place until the new content is on disk,
 * and reads whole files back under a size limit. A write goes to a uniquely named temporary file
 * beside the target, is flushed, closed and renamed over the target, and then the folder is
 * flushed as well. Failures before or at the rename remove the temporary file and throw with the
 * path and the OS message. A read works from one open descriptor and checks the size both before
 * and while it collects the bytes.
 */
#include "framework/serialize/AtomicFile.h"

#include "engine/core/Error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace Vesk::Serialize {
namespace {

std::string OsError(int error) { return std::error_code(error, std::generic_category()).message(); }

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw Engine::Error(what + " " + path.string() + ": " + OsError(error));
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename is done; a folder that cannot be opened is not worth failing for
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string AtomicFile::TempPrefix(const std::filesystem::path& path) { return path.filename().string() + ".tmp-"; }

void AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Together with the process id this keeps temporary names apart between threads and between
    // processes: "a.sav" becomes "a.sav.tmp-412-0", then "a.sav.tmp-412-1".
    static std::atomic<std::uint64_t> counter{0};
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) Fail("cannot create the folder of", path, ec.value());
    }
    // The temporary file must sit in the target's own folder, because rename cannot move a file
    // across filesystems.
    const std::filesystem::path temp =
        folder / (TempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create", temp, errno);
    auto abandon = [&](const char* what) {
        // Saved first, since close and unlink may overwrite errno.
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(what, temp, error);
    };
    std::size_t done = 0;
    // write may take fewer bytes than offered: if 4096 of 10000 go through, the next call offers
    // the remaining 5904 from offset 4096.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) abandon("cannot write");
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (::fsync(fd) != 0) abandon("cannot flush");
    // Handled without abandon, which would close the descriptor a second time.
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
    SyncFolder(folder);
}

std::vector<std::uint8_t> AtomicFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open", path, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = S_ISDIR(info.st_mode) ? EISDIR : (errno ? errno : EINVAL);
        ::close(fd);
        Fail("cannot read", path, error);
    }
    // Refused before the reserve below, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        throw Engine::FormatError(path.string() + ": " + std::to_string(info.st_size) +
                                  " bytes is more than any saved data holds");
    }
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            Fail("cannot read", path, error);
        }
        if (n == 0) break;
        // The file can grow after fstat, so the limit is checked again on the bytes really read.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            throw Engine::FormatError(path.string() + ": more bytes than any saved data holds");
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return out;
}

}  // namespace Vesk::Serialize
