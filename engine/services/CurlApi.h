#pragma once

#include <curl/curl.h>

namespace Engine {

/// The part of libcurl's easy interface the engine calls, resolved from the loaded library.
struct CurlApi {
    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_setopt) EasySetopt = nullptr;
    decltype(&curl_easy_perform) EasyPerform = nullptr;
    decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_easy_strerror) EasyStrerror = nullptr;
};

}  // namespace Engine
