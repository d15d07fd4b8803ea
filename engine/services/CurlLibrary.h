#pragma once

#include <string>

namespace Engine {

struct CurlApi;

/// libcurl, opened at run time on first use: linking it would map some thirty libraries into
/// every start of the game, which reads no network address unless a library asks it to.
class CurlLibrary {
public:
    /// The loaded functions (global init done once), or null with `error` set when
    /// "libcurl.so.4" cannot be opened or lacks a function.
    static const CurlApi* Get(std::string& error);
};

}  // namespace Engine
