#pragma once

#include "engine/core/Resources.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Common::Data {

/// The text rules every table reader shares (the game's loader, the data-table helper and
/// the level lint): a leading byte-order mark is dropped, the text must be UTF-8, lines end
/// at LF, CR or CR LF (no empty line after a final break), and a line or a cell splits at
/// every separator with no quoting and no trimming. Nothing here copies the text.
class TableText {
public:
    /// The largest text a table may have; a larger one is refused before it is read whole.
    static constexpr std::size_t MaxBytes = Engine::Resources::MaxTextBytes;
    /// The most rows a table may hold (non-empty lines after the header): the rows of the
    /// largest honest table, and a bound on what a hostile one can make the loader keep.
    static constexpr std::size_t MaxRows = 10000;
    /// The most items a list or vector cell may hold.
    static constexpr std::size_t MaxListItems = 1024;

    static std::string_view WithoutMark(std::string_view text);

    /// The offset of the first byte that is not part of well-formed UTF-8 (overlong forms,
    /// surrogates and values past U+10FFFF included), or npos for UTF-8 text.
    static std::size_t FirstInvalidUtf8(std::string_view text);
    /// "line L, byte B: byte 0xNN is not UTF-8"; B is the 1-based byte offset in the file.
    static std::string DescribeInvalidUtf8(std::string_view text, std::size_t offset);

    /// Calls `line(text, number)` for each line, `number` 1-based.
    template <class F>
    static void ForEachLine(std::string_view text, F&& line) {
        std::size_t start = 0;
        int number = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\n' && text[i] != '\r') continue;
            line(text.substr(start, i - start), ++number);
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        if (start < text.size()) line(text.substr(start), ++number);
    }

    /// Calls `piece(text, index)` for each piece between `split`s; a trailing separator gives
    /// an empty last piece, the empty text one empty piece. `piece` returns false to stop.
    /// Returns the number of pieces visited.
    template <class F>
    static std::size_t ForEachPiece(std::string_view text, char split, F&& piece) {
        std::size_t index = 0;
        while (true) {
            const std::size_t at = text.find(split);
            if (!piece(text.substr(0, at), index++) || at == std::string_view::npos) return index;
            text.remove_prefix(at + 1);
        }
    }
    static std::size_t CountPieces(std::string_view text, char split);

    /// `cell` as an error message shows it: at most 60 bytes, cut on a character boundary.
    static std::string Shown(std::string_view cell);
};

}  // namespace Common::Data
