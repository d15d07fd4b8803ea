#pragma once

#include "game/data/IStaticDataReader.h"

#include <functional>

namespace Common::Data {

/// Reads tables from the text resources under "Config/" (the ".csv" is dropped from the
/// name) with the rules of TableText. ReadFile gives lines and counts text that is not
/// UTF-8 as missing; ReadText, which the table loader uses, gives the text without copying
/// it and names the first byte that is not UTF-8.
class StaticDataReader : public IStaticDataReader {
public:
    /// Gives the text of a resource path ("Config/GameConfig"), or null.
    using TextSource = std::function<const std::string*(std::string_view resourcePath)>;

    /// Reads through Engine::Resources.
    StaticDataReader();
    /// Reads through `source`: tests, tools and benchmarks feed tables from memory.
    explicit StaticDataReader(TextSource source);

    std::optional<std::vector<std::string>> ReadFile(std::string_view filePath) const override;
    std::optional<std::vector<std::string>> ReadFile(std::string_view fileName,
                                                     std::optional<std::string>& md5) const override;
    std::optional<std::string_view> ReadText(std::string_view fileName) const override;

    /// MD5 (RFC 1321) of the bytes of `ori` as 32 lowercase hex digits; none for none.
    static std::optional<std::string> GetMD5(std::optional<std::string_view> ori);
    /// "Config/" + `fileName` with every ".csv" removed.
    static std::string ResourcePath(std::string_view fileName);
    static std::vector<std::string> SplitLines(std::string_view text);
    static bool IsUtf8(std::string_view text);

private:
    std::optional<std::vector<std::string>> DoReadFile(std::string_view fileName, bool needMd5,
                                                       std::optional<std::string>& md5) const;

    TextSource m_Source;
};

}  // namespace Common::Data
