#pragma once

#include "tools/Launch.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tools {

/// Known solutions of the shipped levels, kept in a file so that tests can replay them
/// without solving (`tumblepot check --write-solutions FILE` writes it). One row a level:
/// `level,launches,stars`, launches as `angle` or `angle+delayFrames`, separated by spaces.
class SolutionFile {
public:
    struct Row {
        uint32_t Level = 0;
        Plan Launches;
        int Stars = 0;  ///< what the result view shows for this plan
    };

    /// The rows, or none with `error` naming the file and line.
    static std::optional<std::vector<Row>> Read(const std::filesystem::path& path, std::string& error);
    /// Writes the rows (header first); false with `error` when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const std::vector<Row>& rows, std::string& error);
};

}  // namespace Tools
