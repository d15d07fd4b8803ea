#pragma once

#include "engine/services/WebRequest.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {
class AudioClip;
class Sprite;
class Template;
class Texture2D;
class Transform;
}  // namespace Engine

namespace Vesk {

/// One loadable item, whatever its source: an application resource (by path, extension
/// dropped), an already loaded object, a local file or an http(s) address. Loads are
/// synchronous and give none when the item cannot be had; decoder errors (FormatError) reach
/// the caller. Writes and deletes are for local files only and never leave the folder the
/// path names.
class Asset {
public:
    /// A text resource as Engine::Resources keeps it.
    struct TextResource {
        const std::string* Text = nullptr;
    };
    using Loaded = std::variant<std::monostate, TextResource, std::shared_ptr<Engine::Texture2D>,
                                std::shared_ptr<Engine::Sprite>, std::shared_ptr<Engine::AudioClip>>;

    static constexpr std::array<std::string_view, 3> SpriteExts{".ase", ".png", ".jpg"};
    static constexpr std::array<std::string_view, 3> TextureExts{".ase", ".png", ".jpg"};
    static constexpr std::array<std::string_view, 6> TextExts{".txt", ".lua", ".csv", ".vsk", ".json", ".vdat"};
    static constexpr std::array<std::string_view, 3> AudioClipExts{".wav", ".ogg", ".mp3"};
    static constexpr std::array<std::string_view, 1> TemplateExts{".ase"};

    static Asset CreateForLocalFile(std::string path);
    /// An http or https address (a file:// address works too).
    static Asset CreateForNetwork(std::string url);
    static Asset CreateForEngineAsset(std::string path);
    static Asset CreateForEngineAsset(Loaded loaded);

    const std::optional<std::string>& Path() const { return m_Path; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    bool IsLocalFile() const { return m_IsLocalFile; }
    bool IsEngineAsset() const { return m_IsEngineAsset; }
    bool IsNetworkAsset() const { return m_IsNetworkAsset; }

    /// The extension of the path with its dot ("" without one).
    std::string Ext() const;
    std::string PathNoExt() const;
    /// The file name without its extension, and with it.
    std::string Name() const;
    std::string NameWithExt() const;
    /// A local file's `file://` address (its absolute path, percent-encoded; a path already
    /// holding "file://" as it is); any other asset's path.
    std::string GetUrl() const;

    /// Time-outs and the size cap of reads (files and addresses).
    void SetRequestLimits(const Engine::WebRequest::Limits& limits) { m_Limits = limits; }

    std::optional<std::vector<std::uint8_t>> LoadBytes() const;
    std::optional<std::string> LoadText() const;
    /// PNG or JPEG, decoded to RGBA with point filtering and no mipmaps.
    std::shared_ptr<Engine::Texture2D> LoadTexture2D() const;
    /// The whole texture with its pivot at the centre; none for ".ase".
    std::shared_ptr<Engine::Sprite> LoadSprite() const;
    /// ".ogg" as Ogg Vorbis, ".mp3" as MPEG audio, anything else as WAV, by the current output.
    std::shared_ptr<Engine::AudioClip> LoadAudioClip() const;
    /// An engine asset's template (loaded, not instantiated; `parent` is not used); none for
    /// other sources, whose ".ase" data makes no template.
    const Engine::Template* LoadOrCreateRuntimeTemplate(Engine::Transform* parent) const;

    /// Creates the folder, then replaces the file. InvalidOperationError for an asset that is
    /// not a local file, ArgumentError for a path with a ".." part.
    void WriteAllText(std::string_view text) const;
    /// Replaces the file; the folder must exist (std::filesystem::filesystem_error otherwise).
    void WriteAllBytes(const std::vector<std::uint8_t>& bytes) const;
    /// Deletes the file if it exists.
    void DeleteFile() const;

private:
    Asset() = default;
    std::optional<Engine::WebRequest::Response> Send() const;
    std::string WritablePath(const char* operation) const;

    std::optional<std::string> m_Path;
    float m_PixelsPerUnit = 100.0f;
    Loaded m_Loaded;
    bool m_IsLocalFile = false;
    bool m_IsEngineAsset = false;
    bool m_IsNetworkAsset = false;
    Engine::WebRequest::Limits m_Limits;
};

}  // namespace Vesk
