#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Template;

/// The application's resources: files under one root folder, loaded by path without
/// extension ("Config/GameConfig", "Prefabs/Effects/jinqiu") and cached for the run.
/// A missing or broken resource is logged with its path (and line and column for JSON)
/// and gives null; paths that would leave the root are refused.
class Resources {
public:
    /// The largest text resource; a larger file is refused, with its size, before it is read.
    static constexpr std::uintmax_t MaxTextBytes = std::uintmax_t{16} << 20;

    /// Default: $TUMBLEPOT_RESOURCES, else "resources" in the working folder.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    /// Text of a text resource (".csv", ".txt", ".json" or ".bytes" file), or null.
    static const std::string* LoadText(std::string_view path);
    /// Objects nest at most this many levels in a template, nested templates included.
    static constexpr int MaxObjectDepth = 64;
    /// Templates naming templates naming templates: at most this many files deep.
    static constexpr int MaxTemplateNesting = 16;

    /// The object template at `path` (a ".json" file), or null.
    static const Template* LoadTemplate(std::string_view path);
    /// Reads the template `path` from `text` (named `source` in errors), without caching it;
    /// the templates it names come through LoadTemplate. Throws TemplateError (a JsonError:
    /// file, line, column) when it is broken; nothing half-read is kept.
    static std::unique_ptr<Template> ReadTemplate(std::string_view path, std::string_view text,
                                                  const std::string& source);
    /// Empties every resource cache: texts, templates, and the caches of assets made from
    /// them that other layers register (materials), so the next load reads the files again.
    static void ClearCache();
    /// Adds a cache of another layer to what ClearCache empties (once per function).
    static void AddCacheClearer(void (*clear)());

    /// The file behind `path` with one of `extensions`, if it exists inside the root.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);
    /// Line and column (1-based) of byte `offset` in `text`, as "line L, column C".
    static std::string Place(std::string_view text, std::size_t offset);
};

}  // namespace Engine
