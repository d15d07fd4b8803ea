#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Synchronous reads of an address: `file://` from the disk, `http` and `https` through
/// libcurl, nothing else. libcurl is loaded the first time a network address is read, so a
/// run that never reads one maps none of it. Any thread.
class WebRequest {
public:
    struct Limits {
        std::chrono::milliseconds ConnectTimeout{5000};
        /// The whole transfer, redirects included.
        std::chrono::milliseconds Timeout{15000};
        /// A larger body is refused (before it is read when its size is known).
        std::size_t MaxBytes = std::size_t{64} << 20;
        int MaxRedirects = 5;
    };

    struct Response {
        /// Empty when the body arrived whole; otherwise why it did not (the body is then empty).
        std::string Error;
        /// The HTTP status of the last response (0 for a file or when none came).
        int Status = 0;
        std::vector<std::uint8_t> Body;
        bool Ok() const { return Error.empty(); }
    };

    /// GET `url`. Redirects are followed to `http` and `https` only; a status of 400 or more
    /// is an error, and so is a body over `limits.MaxBytes`.
    static Response Get(std::string_view url, const Limits& limits);
    static Response Get(std::string_view url) { return Get(url, Limits{}); }

    /// The `file://` address of an absolute path, with every byte outside the unreserved set
    /// and '/' percent-encoded. ArgumentError for a relative path.
    static std::string FileUrl(const std::filesystem::path& absolute);
    /// The path of a `file://` address on this host (`file:///p` or `file://localhost/p`),
    /// percent-decoded; none for another scheme, another host or a bad escape.
    static std::optional<std::filesystem::path> FilePath(std::string_view url);
    /// The lower-cased scheme before "://", empty when there is none.
    static std::string Scheme(std::string_view url);
};

}  // namespace Engine
