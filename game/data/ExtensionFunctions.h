#pragma once

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Vec3.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Common::Data {

/// Checked access to the cells of one line (`args`, null for none). Every form sets
/// `result` to the default first and reports whether it found a usable value.
class ExtensionFunctions {
public:
    template <class T>
    static bool TryGetArg(const std::vector<T>* args, int index, T& result, const T& defaultValue) {
        result = defaultValue;
        if (!args) {
            Engine::Log::Error(Engine::Format("TryGetArg::index={0},args is null", index));
            return false;
        }
        if (index < 0 || static_cast<std::size_t>(index) >= args->size()) return false;
        result = (*args)[static_cast<std::size_t>(index)];
        return true;
    }

    /// The cell must exist, be non-empty and parse as the type.
    static bool TryGetArg(const std::vector<std::string>* args, int index, uint32_t& result, uint32_t defaultValue);
    static bool TryGetArg(const std::vector<std::string>* args, int index, uint8_t& result, uint8_t defaultValue);
    static bool TryGetArg(const std::vector<std::string>* args, int index, int32_t& result, int32_t defaultValue);
    static bool TryGetArg(const std::vector<std::string>* args, int index, float& result, float defaultValue);
    /// Missing or empty cell: false; otherwise true, with any text but "0" reading true.
    static bool TryGetArg(const std::vector<std::string>* args, int index, bool& result, bool defaultValue);
    /// The cell split at any character of `split`, every integer piece kept.
    static bool TryGetArg(const std::vector<std::string>* args, int index, std::string_view split,
                          std::vector<int32_t>& result, const std::vector<int32_t>& defaultValue);
    /// Pieces 0, 1, 2 of the cell split at `split`, each a float or 0.
    static bool TryGetArg(const std::vector<std::string>* args, int index, char split, Engine::Vec3& result);
    /// "yyyy-MM-dd" ('/' also), optionally followed by ' ' or 'T' and "HH:mm" or "HH:mm:ss";
    /// on failure `result` is the smallest date, 0001-01-01 00:00:00.
    static bool TryGetArg(const std::vector<std::string>* args, int index, std::chrono::sys_seconds& result);
    static std::chrono::sys_seconds SmallestDate();

    template <class C>
    static int GetCount(const C* collection) {
        return collection ? static_cast<int>(collection->size()) : -1;
    }
    template <class C>
    static bool IsNullOrEmpty(const C* collection) {
        return GetCount(collection) <= 0;
    }

private:
    template <class N>
    static bool TryGetNumber(const std::vector<std::string>* args, int index, N& result, N defaultValue);
};

}  // namespace Common::Data
