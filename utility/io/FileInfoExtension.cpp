/*
 * Renames files within their folder and deletes them. The single-file functions build a new name
 * and end in Rename, which checks the name, the folder and a taken target before touching the
 * disk. The batch functions work in order with no rollback: an exception stops them, and files
 * already handled stay changed.
 */
#include "utility/io/FileInfoExtension.h"

#include "engine/core/Error.h"

#include <string>

namespace Orlo::Extension {

namespace {

void RequirePlainName(std::string_view name, const char* caller) {
    // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before
    // it.
    const bool bad = name.empty() || name == "." || name == ".." ||
                     name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
    if (bad)
        throw Engine::ArgumentError(std::string(caller) + ": '" + std::string(name) +
                                    "' is not a plain file name (no separators, no '.' or '..')");
}

}  // namespace

std::filesystem::path FileInfoExtension::Rename(const std::filesystem::path& file, std::string_view newName) {
    RequirePlainName(newName, "FileInfoExtension::Rename");
    if (!file.has_parent_path()) throw Engine::ArgumentNullError("directoryName");
    const std::filesystem::path target = file.parent_path() / std::string(newName);
    // Renaming to the same path is let through. The check matters because a POSIX rename silently
    // replaces an existing file.
    if (target != file && std::filesystem::exists(target))
        throw Engine::ArgumentError("FileInfoExtension::Rename: '" + target.string() + "' exists already");
    std::filesystem::rename(file, target);
    return target;
}

std::filesystem::path FileInfoExtension::RenameFileWithoutExtension(const std::filesystem::path& file,
                                                                    std::string_view newName) {
    // Checked before the extension is added, since an empty name plus ".txt" would pass Rename's
    // own check.
    RequirePlainName(newName, "FileInfoExtension::RenameFileWithoutExtension");
    return Rename(file, std::string(newName) + file.extension().string());
}

std::filesystem::path FileInfoExtension::ChangeExtension(const std::filesystem::path& file, std::string_view newExtension) {
    std::string ext(newExtension);
    if (ext.empty() || ext.front() != '.') ext.insert(ext.begin(), '.');
    // Only the last extension is replaced: "a.tar.gz" with "zip" becomes "a.tar.zip".
    return Rename(file, file.stem().string() + ext);
}

void FileInfoExtension::ChangeExtensions(std::span<const std::filesystem::path> files, std::string_view newExtension) {
    for (const auto& f : files) ChangeExtension(f, newExtension);
}

void FileInfoExtension::Delete(std::span<const std::filesystem::path> files) {
    for (const auto& f : files) std::filesystem::remove(f);
}

}  // namespace Orlo::Extension
