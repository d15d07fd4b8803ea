#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Whole-file reads and crash-safe writes, for everything the game stores.
class AtomicFile {
public:
    /// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
    /// `path`, so a crash at any point leaves either the old file or the new one. Creates the
    /// folder. Throws Engine::Error naming the path and the OS error.
    static void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static void Write(const std::filesystem::path& path, std::string_view text);
    /// The file's bytes; Engine::Error when it cannot be read, FormatError when it exceeds `maxBytes`.
    static std::vector<std::uint8_t> Read(const std::filesystem::path& path, std::size_t maxBytes);
    /// The whole file into `out`; 0, or the OS error (ENOENT when there is no file).
    static int ReadText(const std::filesystem::path& path, std::string& out);
    /// The prefix of the temporary files Write makes for `path`.
    static std::string TempPrefix(const std::filesystem::path& path);
};

}  // namespace Engine
