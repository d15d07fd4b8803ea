#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Vesk::Serialize {

/// Whole-file reads and crash-safe writes.
class AtomicFile {
public:
    /// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
    /// `path`, so a crash at any point leaves either the old file or the new one. Creates the
    /// folder. Throws Engine::Error naming the path and the OS error.
    static void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// The file's bytes; Engine::Error when it cannot be read or exceeds `maxBytes`.
    static std::vector<std::uint8_t> Read(const std::filesystem::path& path, std::size_t maxBytes);
    /// The prefix of the temporary files Write makes for `path`.
    static std::string TempPrefix(const std::filesystem::path& path);
};

}  // namespace Vesk::Serialize
