/*
 * Fetches table text from a pluggable source, checks it and hands it out as one view or as copied
 * lines. Both ReadFile forms go through DoReadFile, which calls ReadText, so size and encoding are
 * checked in one place. The two ways differ on failure: ReadText throws StaticDataError for text
 * that is too large or not UTF-8, while DoReadFile logs that error and returns none.
 */
#include "game/data/StaticDataReader.h"

#include "engine/core/Resources.h"
#include "engine/core/Log.h"
#include "game/core/GameDebug.h"
#include "game/data/StaticDataError.h"
#include "game/data/TableText.h"

#if TUMBLEPOT_WEB
#include "engine/web/Md5.h"
#else
#include <openssl/evp.h>
#endif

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

std::optional<std::string_view> StaticDataReader::ReadText(std::string_view fileName) const {
    const std::string path = ResourcePath(fileName);
    const std::string* text = m_Source ? m_Source(path) : nullptr;
    if (!text) {
        GameDebug::LogError("StaticDataReader: file " + path + " not found or file format is not UTF-8!!!");
        return std::nullopt;
    }
    if (text->size() > TableText::MaxBytes)
        throw StaticDataError(fileName, 0, 0, {},
                              "the text is " + std::to_string(text->size()) + " bytes, a table may have at most " +
                                  std::to_string(TableText::MaxBytes >> 20) + " MiB");
    // The check runs on the text before the mark is dropped, so the position found is an offset
    // into the full resource.
    if (const std::size_t bad = TableText::FirstInvalidUtf8(*text); bad != std::string::npos)
        throw StaticDataError(fileName, 0, 0, {}, TableText::DescribeInvalidUtf8(*text, bad));
    // The view points into the string the source handed out, so it is good only while that string
    // lives unchanged.
    const std::string_view body = TableText::WithoutMark(*text);
    // Empty text is logged but still returned: the caller gets a table without content, not a
    // missing one.
    if (body.empty()) GameDebug::LogError("StaticDataReader: file " + path + " is empty!!!");
    else GameDebug::Log("[STATICDATA] Load file: " + path);
    return body;
}

std::optional<std::vector<std::string>> StaticDataReader::DoReadFile(std::string_view fileName, bool needMd5,
                                                                     std::optional<std::string>& md5) const {
    // Cleared first, so a failed read does not leave the caller with an older digest.
    md5.reset();
    std::optional<std::string_view> text;
    try {
        text = ReadText(fileName);
    } catch (const StaticDataError& e) {
        GameDebug::LogError("StaticDataReader: file " + ResourcePath(fileName) +
                            " not found or file format is not UTF-8!!!");
        Engine::Log::Error(std::string("=== ") + e.what() + " ===");
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    // The hash takes the source's full text, not the view, which WithoutMark may have shortened.
    if (needMd5) md5 = GetMD5(*m_Source(ResourcePath(fileName)));
    return SplitLines(*text);
}

std::optional<std::string> StaticDataReader::GetMD5(std::optional<std::string_view> ori) {
    if (!ori) return std::nullopt;
#if TUMBLEPOT_WEB
    return Engine::Md5::Hex(*ori);
#else
    // The deleter frees the context on the throw below as well.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    // The calls run in this order and stop at the first that fails; after the last, size holds the
    // digest length, 16 bytes for MD5.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), ori->data(), ori->size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest.data(), &size) != 1)
        throw Engine::InvalidOperationError("StaticDataReader.GetMD5: the MD5 digest is not available");
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: the byte 0xA7 becomes a7.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
#endif
}

std::string StaticDataReader::ResourcePath(std::string_view fileName) {
    std::string name(fileName);
    // The search goes on from where the cut was made, so x.csv.csv loses both endings.
    for (std::size_t at = name.find(".csv"); at != std::string::npos; at = name.find(".csv", at))
        name.erase(at, 4);
    return "Config/" + name;
}

std::vector<std::string> StaticDataReader::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    TableText::ForEachLine(text, [&](std::string_view line, int) { lines.emplace_back(line); });
    return lines;
}

bool StaticDataReader::IsUtf8(std::string_view text) { return TableText::FirstInvalidUtf8(text) == std::string::npos; }

}  // namespace Common::Data
