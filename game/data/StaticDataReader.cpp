#include "game/data/StaticDataReader.h"

#include "engine/core/Resources.h"
#include "game/core/GameDebug.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace Common::Data {

StaticDataReader::StaticDataReader()
    : m_Source([](std::string_view path) { return Engine::Resources::LoadText(path); }) {}

StaticDataReader::StaticDataReader(TextSource source) : m_Source(std::move(source)) {}

std::optional<std::vector<std::string>> StaticDataReader::ReadFile(std::string_view filePath) const {
    std::optional<std::string> md5;
    return DoReadFile(filePath, false, md5);
}

std::optional<std::vector<std::string>> StaticDataReader::ReadFile(std::string_view fileName,
                                                                   std::optional<std::string>& md5) const {
    return DoReadFile(fileName, true, md5);
}

std::optional<std::vector<std::string>> StaticDataReader::DoReadFile(std::string_view fileName, bool needMd5,
                                                                     std::optional<std::string>& md5) const {
    md5.reset();
    const std::string path = ResourcePath(fileName);
    const std::string* text = m_Source ? m_Source(path) : nullptr;
    if (!text || !IsUtf8(*text)) {
        GameDebug::LogError("StaticDataReader: file " + path + " not found or file format is not UTF-8!!!");
        return std::nullopt;
    }
    if (needMd5) md5 = GetMD5(*text);

    std::string_view body = *text;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    if (body.empty()) {
        GameDebug::LogError("StaticDataReader: file " + path + " is empty!!!");
        return std::vector<std::string>{};
    }
    std::vector<std::string> lines = SplitLines(body);
    GameDebug::Log("[STATICDATA] Load file: " + path);
    return lines;
}

std::optional<std::string> StaticDataReader::GetMD5(std::optional<std::string_view> ori) {
    if (!ori) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), ori->data(), ori->size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest.data(), &size) != 1)
        throw Engine::InvalidOperationError("StaticDataReader.GetMD5: the MD5 digest is not available");
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

std::string StaticDataReader::ResourcePath(std::string_view fileName) {
    std::string name(fileName);
    for (std::size_t at = name.find(".csv"); at != std::string::npos; at = name.find(".csv", at))
        name.erase(at, 4);
    return "Config/" + name;
}

std::vector<std::string> StaticDataReader::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

bool StaticDataReader::IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t cp = 0;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        else return false;
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace Common::Data
