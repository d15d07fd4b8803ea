/*
 * Reads the whole content of an address into memory while the caller waits. Get picks the route by
 * scheme: a file address goes through FilePath to ReadFile, http and https go to ReadNetwork.
 * Errors found on either route come back as a Response made by Fail, not as exceptions. FileUrl
 * and FilePath mirror each other, one escaping the bytes that the other decodes.
 */
#include "engine/services/WebRequest.h"

#include "engine/core/Error.h"
#ifndef TUMBLEPOT_WEB
#include "engine/services/CurlApi.h"
#include "engine/services/CurlLibrary.h"
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include <sys/stat.h>

namespace Engine {
namespace {

// Takes an unsigned char so that bytes from 0x80 up, as in UTF-8 names, fall outside these ranges
// and get escaped.
bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string SizeText(std::size_t bytes) { return std::to_string(bytes) + " bytes"; }

// Starts from a fresh Response, so a partly read body is dropped and callers see an empty one with
// the error.
WebRequest::Response Fail(std::string error, int status = 0) {
    WebRequest::Response r;
    r.Error = std::move(error);
    r.Status = status;
    return r;
}

// The checks use the open handle, not the path, so they describe the very file that is read even
// if the path is replaced meanwhile.
WebRequest::Response ReadFile(const std::filesystem::path& path, const WebRequest::Limits& limits) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return Fail(path.string() + ": " + std::strerror(errno));
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0) return Fail(path.string() + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Fail(path.string() + ": not a regular file");
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > limits.MaxBytes)
        return Fail(path.string() + ": " + SizeText(size) + ", over the limit of " + SizeText(limits.MaxBytes));
    WebRequest::Response r;
    r.Body.resize(size);
    // A file that shrank after its size was taken gives a short read, which counts as a failure.
    // An empty file needs no read and succeeds with an empty body.
    if (size > 0 && std::fread(r.Body.data(), 1, size, file.get()) != size)
        return Fail(path.string() + ": read failed: " + std::strerror(errno));
    return r;
}

// Shared by ReadNetwork and its callback. TooLarge tells a stop at the size limit from other
// failed writes.
struct Download {
    std::vector<std::uint8_t>* Body;
    std::size_t MaxBytes;
    bool TooLarge = false;
};

#ifdef TUMBLEPOT_WEB
// The page has no libcurl; its own fetch would need an asynchronous read, which this call is not.
WebRequest::Response ReadNetwork(std::string_view url, const WebRequest::Limits&) {
    return Fail(std::string(url) + ": http and https reads are not in the browser build");
}
#else
// libcurl hands over the body piece by piece and treats a returned count other than the one given
// as a failed write. With a limit of 100 and 90 bytes held, a piece of 10 still fits and one of 11
// ends the transfer.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& d = *static_cast<Download*>(user);
    const std::size_t n = size * count;
    if (d.Body->size() + n > d.MaxBytes) {
        d.TooLarge = true;
        return 0;  // stops the transfer
    }
    d.Body->insert(d.Body->end(), data, data + n);
    return n;
}

WebRequest::Response ReadNetwork(std::string_view url, const WebRequest::Limits& limits) {
    std::string error;
    const CurlApi* curl = CurlLibrary::Get(error);
    if (!curl) return Fail(std::move(error));
    std::unique_ptr<CURL, void (*)(CURL*)> easy(curl->EasyInit(), curl->EasyCleanup);
    if (!easy) return Fail("libcurl could not make a request");
    // libcurl needs a zero-terminated string, which a string_view does not promise.
    const std::string address(url);
    WebRequest::Response r;
    Download download{&r.Body, limits.MaxBytes};
    char why[CURL_ERROR_SIZE] = {};
    CURL* h = easy.get();
    curl->EasySetopt(h, CURLOPT_URL, address.c_str());
    curl->EasySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Without this limit on redirects, a server could send the request on to another kind of
    // address.
    curl->EasySetopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->EasySetopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    // libcurl takes option values through a variable argument list, where nothing converts them:
    // the casts must give the exact type it reads, long here and curl_off_t for the large size.
    curl->EasySetopt(h, CURLOPT_MAXREDIRS, static_cast<long>(limits.MaxRedirects));
    curl->EasySetopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.ConnectTimeout.count()));
    curl->EasySetopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.Timeout.count()));
    // Works when the server states a size up front; otherwise Receive enforces the limit as the
    // bytes arrive.
    curl->EasySetopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBytes));
    curl->EasySetopt(h, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM, safe on any thread
    curl->EasySetopt(h, CURLOPT_WRITEFUNCTION, &Receive);
    curl->EasySetopt(h, CURLOPT_WRITEDATA, &download);
    curl->EasySetopt(h, CURLOPT_ERRORBUFFER, why);
    const CURLcode rc = curl->EasyPerform(h);
    long status = 0;
    // Asked for even after a failure, so the error can carry the status; it stays 0 if no response
    // came.
    curl->EasyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
    r.Status = static_cast<int>(status);
    // Tested before the general failure, since a stop by Receive also sets rc and would be
    // reported as a mere write error.
    if (download.TooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        return Fail(address + ": the body is over the limit of " + SizeText(limits.MaxBytes), r.Status);
    if (rc != CURLE_OK)
        return Fail(address + ": " + (why[0] ? std::string(why) : std::string(curl->EasyStrerror(rc))), r.Status);
    // For libcurl a 404 is a completed transfer, so the status needs its own test.
    if (status >= 400) return Fail(address + ": HTTP " + std::to_string(status), r.Status);
    return r;
}

#endif

}  // namespace

std::string WebRequest::Scheme(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '-' || c == '.';
        if (!ok) return {};
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return scheme;
}

std::string WebRequest::FileUrl(const std::filesystem::path& absolute) {
    if (!absolute.is_absolute())
        throw ArgumentError("WebRequest::FileUrl: '" + absolute.string() + "' is not an absolute path");
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // The unsigned type keeps c >> 4 within 0..15 as an index into Hex. A space, 0x20, becomes
    // "%20".
    for (unsigned char c : absolute.string()) {
        if (Unreserved(c) || c == '/') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += Hex[c >> 4];
            url += Hex[c & 15];
        }
    }
    return url;
}

std::optional<std::filesystem::path> WebRequest::FilePath(std::string_view url) {
    if (Scheme(url) != "file") return std::nullopt;
    std::string_view rest = url.substr(7);
    // Removes the 9 letters of the host and keeps the slash that starts the path.
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/')) return std::nullopt;  // another host, or no path
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // A query or fragment is not part of the path. FileUrl writes these two characters as %3F
        // and %23, so a name holding them survives.
        if (rest[i] == '?' || rest[i] == '#') break;
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // Both digits must lie inside the text: an address ending in "%4" is refused. "%41" gives
        // 4 * 16 + 1 = 65, the letter A.
        const int hi = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
        const int lo = hi >= 0 ? HexValue(rest[i + 2]) : -1;
        // A zero byte is refused because it would cut the path short where fopen reads it.
        if (lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        path += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return std::filesystem::path(path);
}

WebRequest::Response WebRequest::Get(std::string_view url, const Limits& limits) {
    const std::string scheme = Scheme(url);
    if (scheme == "file") {
        const auto path = FilePath(url);
        if (!path) return Fail(std::string(url) + ": not a file address of this host");
        return ReadFile(*path, limits);
    }
    if (scheme == "http" || scheme == "https") return ReadNetwork(url, limits);
    return Fail(std::string(url) + ": only file, http and https addresses are read");
}

}  // namespace Engine
