#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace Orlo::Extension {

/// Renaming files inside their own folder. A new name is a plain file name: empty, ".",
/// "..", or one holding a path separator or a NUL is refused (Engine::ArgumentError naming
/// it), so a rename never moves a file out of its folder. A name taken already is refused too.
struct FileInfoExtension {
    /// The file's new path. Engine::ArgumentNullError "directoryName" for a path without a folder.
    static std::filesystem::path Rename(const std::filesystem::path& file, std::string_view newName);
    /// Keeps the current extension.
    static std::filesystem::path RenameFileWithoutExtension(const std::filesystem::path& file, std::string_view newName);
    /// "." is put in front when missing.
    static std::filesystem::path ChangeExtension(const std::filesystem::path& file, std::string_view newExtension);
    static void ChangeExtensions(std::span<const std::filesystem::path> files, std::string_view newExtension);
    static void Delete(std::span<const std::filesystem::path> files);
};

}  // namespace Orlo::Extension
