#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Common::Data {

/// Turns a table's file name ("GameConfig.csv", "Level/LevelPocket_3.csv") into its lines.
class IStaticDataReader {
public:
    virtual ~IStaticDataReader() = default;

    /// The lines of the table, or none when it cannot be read.
    virtual std::optional<std::vector<std::string>> ReadFile(std::string_view filePath) const = 0;
    /// The same, and the MD5 of the whole text in `md5` (none when it cannot be read).
    virtual std::optional<std::vector<std::string>> ReadFile(std::string_view fileName,
                                                             std::optional<std::string>& md5) const = 0;
    /// The whole text of the table without its byte-order mark, or none when there is no
    /// such table; valid while the reader lives. Throws StaticDataError, naming the file, for
    /// text that is not UTF-8 (with the line and byte) or larger than TableText::MaxBytes.
    virtual std::optional<std::string_view> ReadText(std::string_view fileName) const = 0;
};

}  // namespace Common::Data
