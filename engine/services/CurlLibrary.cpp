/*
 * Opens libcurl at run time, looks up the needed functions and runs its global initialisation, all
 * once per process. The outcome, good or bad, is kept and handed to every later caller.
 */
#include "engine/services/CurlLibrary.h"

#include "engine/services/CurlApi.h"

#include <dlfcn.h>

#include <mutex>

namespace Engine {
namespace {

struct Loaded {
    CurlApi Api;
    std::string Error;
    bool Ok = false;
};

// Looks up one symbol and casts it to the type of `out`; on failure `error` names the missing
// function.
template <typename F>
bool Resolve(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out) error = std::string("libcurl.so.4 has no ") + name;
    return out != nullptr;
}

Loaded Load() {
    Loaded l;
    // Kept open for the rest of the process: handles may be in use on any thread.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror clears its message when read and may return null, so it is called once and its
        // result tested.
        const char* why = dlerror();
        l.Error = std::string("libcurl.so.4 could not be loaded: ") + (why ? why : "unknown error");
        return l;
    }
    decltype(&curl_global_init) globalInit = nullptr;
    CurlApi& a = l.Api;
    // The chain stops at the first missing function, so the error names that one.
    if (!Resolve(library, "curl_global_init", globalInit, l.Error) ||
        !Resolve(library, "curl_easy_init", a.EasyInit, l.Error) ||
        !Resolve(library, "curl_easy_setopt", a.EasySetopt, l.Error) ||
        !Resolve(library, "curl_easy_perform", a.EasyPerform, l.Error) ||
        !Resolve(library, "curl_easy_getinfo", a.EasyGetinfo, l.Error) ||
        !Resolve(library, "curl_easy_cleanup", a.EasyCleanup, l.Error) ||
        !Resolve(library, "curl_easy_strerror", a.EasyStrerror, l.Error))
        return l;
    // Must succeed before any easy handle is made. EasyStrerror is already resolved here and can
    // word the failure.
    if (CURLcode rc = globalInit(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
        l.Error = "libcurl could not start: " + std::string(a.EasyStrerror(rc));
        return l;
    }
    l.Ok = true;
    return l;
}

}  // namespace

const CurlApi* CurlLibrary::Get(std::string& error) {
    // Initialisation of a local static is thread-safe: concurrent first callers wait for one
    // Load(). A failure is not retried.
    static const Loaded loaded = Load();
    if (!loaded.Ok) {
        error = loaded.Error;
        return nullptr;
    }
    return &loaded.Api;
}

}  // namespace Engine
