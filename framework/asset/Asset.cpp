/*
 * Turns one asset address, or one object loaded beforehand, into bytes, text, a texture, a sprite,
 * a sound clip or a template, and writes or deletes the file behind a local path. The factories
 * record where the asset comes from, and the loaders branch on that: engine assets go to
 * Engine::Resources or to the held object, while local files and network addresses share one route
 * through GetUrl, Send and LoadBytes. On that route a failed request ends as null or an empty
 * optional. The writing and deleting calls throw instead, after WritablePath has checked the path.
 */
#include "framework/asset/Asset.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/AudioClip.h"
#include "engine/services/AudioOutput.h"
#include "framework/asset/ImageDecoder.h"

#include <filesystem>
#include <system_error>

namespace Vesk {
namespace {

namespace fs = std::filesystem;

// The extension starts at the last dot of the file name (a dot in a folder name is not one).
std::size_t ExtStart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // Without an extension the result is the path's length, so both substr calls built on it stay
    // valid. In "a.b/file" the dot at 1 lies before the slash at 3, so 8 comes back: Ext() is
    // empty and PathNoExt() is the whole path.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path.size();
    return dot;
}

// Changes ASCII letters only, whatever the locale; the bytes of UTF-8 characters pass through
// unaltered.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

Asset Asset::CreateForLocalFile(std::string path) {
    Asset a;
    a.m_Path = std::move(path);
    a.m_IsLocalFile = true;
    return a;
}

Asset Asset::CreateForNetwork(std::string url) {
    Asset a;
    a.m_Path = std::move(url);
    a.m_IsNetworkAsset = true;
    return a;
}

Asset Asset::CreateForEngineAsset(std::string path) {
    Asset a;
    a.m_Path = std::move(path);
    a.m_IsEngineAsset = true;
    return a;
}

Asset Asset::CreateForEngineAsset(Loaded loaded) {
    Asset a;
    // m_Path stays unset here, and that is how the loaders tell a held object from a resource
    // path.
    a.m_Loaded = std::move(loaded);
    a.m_IsEngineAsset = true;
    return a;
}

std::string Asset::Ext() const { return m_Path ? m_Path->substr(ExtStart(*m_Path)) : std::string(); }

std::string Asset::PathNoExt() const { return m_Path ? m_Path->substr(0, ExtStart(*m_Path)) : std::string(); }

std::string Asset::NameWithExt() const {
    if (!m_Path) return {};
    const std::size_t slash = m_Path->find_last_of('/');
    return slash == std::string::npos ? *m_Path : m_Path->substr(slash + 1);
}

std::string Asset::Name() const {
    const std::string file = NameWithExt();
    // The folder is already gone, so only the file name's last dot counts: "a.b/file.tar.gz" gives
    // "file.tar".
    const std::size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string Asset::GetUrl() const {
    if (!m_Path) return {};
    if (!m_IsLocalFile || m_Path->find("file://") != std::string::npos) return *m_Path;
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(*m_Path), ec);
    // If the absolute path cannot be worked out, a relative path is taken from the root: "a/b"
    // becomes "/a/b".
    return Engine::WebRequest::FileUrl(ec ? fs::path("/") / *m_Path : absolute);
}

std::optional<Engine::WebRequest::Response> Asset::Send() const {
    if (!m_Path) return std::nullopt;
    Engine::WebRequest::Response r = Engine::WebRequest::Get(GetUrl(), m_Limits);
    // The reason for a failure goes only to the debug log; callers see just an empty optional.
    if (!r.Ok()) {
        Engine::Log::Debug("Asset: " + r.Error);
        return std::nullopt;
    }
    return r;
}

std::optional<std::vector<std::uint8_t>> Asset::LoadBytes() const {
    if (m_IsEngineAsset) {
        const std::string* text = nullptr;
        // A path is looked up as a text resource without its extension. A held object gives bytes
        // only if it is a TextResource; a held texture, sprite or clip ends in nullopt.
        if (m_Path)
            text = Engine::Resources::LoadText(PathNoExt());
        else if (const auto* t = std::get_if<TextResource>(&m_Loaded))
            text = t->Text;
        if (!text) return std::nullopt;
        return std::vector<std::uint8_t>(text->begin(), text->end());
    }
    auto r = Send();
    if (!r) return std::nullopt;
    return std::move(r->Body);
}

std::optional<std::string> Asset::LoadText() const {
    if (m_IsEngineAsset) {
        if (!m_Path) return std::nullopt;
        const std::string* text = Engine::Resources::LoadText(PathNoExt());
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
    auto r = Send();
    if (!r) return std::nullopt;
    return std::string(r->Body.begin(), r->Body.end());
}

std::shared_ptr<Engine::Texture2D> Asset::LoadTexture2D() const {
    if (m_IsEngineAsset) {
        if (!m_Path) {
            const auto* t = std::get_if<std::shared_ptr<Engine::Texture2D>>(&m_Loaded);
            return t ? *t : nullptr;
        }
        // A missing image gives null here, before FromResource is reached.
        if (!Engine::Resources::Find(PathNoExt(), {".png", ".jpg", ".jpeg"})) return nullptr;
        return Engine::Texture2D::FromResource(PathNoExt());
    }
    auto bytes = LoadBytes();
    if (!bytes) return nullptr;
    return ImageDecoder::Decode(*bytes, NameWithExt());
}

std::shared_ptr<Engine::Sprite> Asset::LoadSprite() const {
    if (m_IsEngineAsset) {
        if (!m_Path) {
            const auto* s = std::get_if<std::shared_ptr<Engine::Sprite>>(&m_Loaded);
            return s ? *s : nullptr;
        }
        if (!Engine::Resources::Find(PathNoExt(), {".png", ".jpg", ".jpeg"})) return nullptr;
        return Engine::Sprite::FromResource(PathNoExt());
    }
    // Tested before the load, so nothing is fetched for such a file; Lower makes ".ASE" match too.
    if (Lower(Ext()) == ".ase") return nullptr;  // building sprites from ".ase" data is not provided
    auto texture = LoadTexture2D();
    if (!texture) return nullptr;
    const Engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, m_PixelsPerUnit);
}

std::shared_ptr<Engine::AudioClip> Asset::LoadAudioClip() const {
    Engine::AudioOutput& output = Engine::AudioOutput::Current();
    if (m_IsEngineAsset) {
        if (!m_Path) {
            const auto* c = std::get_if<std::shared_ptr<Engine::AudioClip>>(&m_Loaded);
            return c ? *c : nullptr;
        }
        const auto file = Engine::Resources::Find(PathNoExt(), {".wav", ".ogg", ".mp3"});
        if (!file) return nullptr;
        const auto bytes = Engine::AtomicFile::Read(*file, m_Limits.MaxBytes);
        // The encoding follows the file that was found, not the extension in m_Path: "hit.wav" is
        // looked up as "hit", and if that finds "hit.ogg" it is decoded as OggVorbis.
        const std::string ext = Lower(file->extension().string());
        const auto encoding = ext == ".ogg"   ? Engine::AudioEncoding::OggVorbis
                              : ext == ".mp3" ? Engine::AudioEncoding::Mpeg
                                              : Engine::AudioEncoding::Wav;
        return output.Decode(bytes, encoding, PathNoExt());
    }
    auto bytes = LoadBytes();
    if (!bytes) return nullptr;
    const std::string ext = Lower(Ext());
    // Any other extension, or none, is decoded as Wav.
    const auto encoding = ext == ".ogg"   ? Engine::AudioEncoding::OggVorbis
                          : ext == ".mp3" ? Engine::AudioEncoding::Mpeg
                                          : Engine::AudioEncoding::Wav;
    return output.Decode(*bytes, encoding, Name());
}

const Engine::Template* Asset::LoadOrCreateRuntimeTemplate(Engine::Transform*) const {
    // Only an engine asset with a path can give a template; the transform argument is not used.
    if (m_IsEngineAsset) return m_Path ? Engine::Resources::LoadTemplate(PathNoExt()) : nullptr;
    // The bytes are read as the load would, but ".ase" data makes no template here.
    (void)LoadBytes();
    return nullptr;
}

std::string Asset::WritablePath(const char* operation) const {
    if (!m_IsLocalFile || !m_Path)
        throw Engine::InvalidOperationError(std::string("Asset::") + operation + ": '" + m_Path.value_or("") +
                                            "' is not a local file");
    const fs::path path(*m_Path);
    // Whole path parts are compared, so "saves/../x.txt" is refused while "a..b.txt" passes.
    for (const fs::path& part : path)
        if (part == "..")
            throw Engine::ArgumentError(std::string("Asset::") + operation + ": '" + *m_Path +
                                        "' leaves its folder through '..'");
    // A path ending in a slash, such as "saves/", has an empty file name.
    if (path.filename().empty())
        throw Engine::ArgumentError(std::string("Asset::") + operation + ": '" + *m_Path + "' names no file");
    return *m_Path;
}

void Asset::WriteAllText(std::string_view text) const {
    const fs::path path(WritablePath("WriteAllText"));
    Engine::AtomicFile::Write(path, text);  // makes the folder
}

void Asset::WriteAllBytes(const std::vector<std::uint8_t>& bytes) const {
    const fs::path path(WritablePath("WriteAllBytes"));
    // A bare file name has no parent, so the current folder is checked instead. Unlike
    // WriteAllText, this call needs the folder to exist beforehand.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder))
        throw fs::filesystem_error("Asset::WriteAllBytes: the folder does not exist", path,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    Engine::AtomicFile::Write(path, bytes);
}

void Asset::DeleteFile() const {
    const fs::path path(WritablePath("DeleteFile"));
    std::error_code ec;
    // fs::remove would also delete an empty folder, so folders are refused first.
    if (fs::is_directory(path, ec)) throw Engine::ArgumentError("Asset::DeleteFile: '" + path.string() + "' is a folder");
    // A file that is already missing is no error: remove returns false and leaves ec clear.
    fs::remove(path, ec);
    if (ec) throw fs::filesystem_error("Asset::DeleteFile", path, ec);
}

}  // namespace Vesk
