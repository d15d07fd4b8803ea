#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace TestSupport {

/// A fresh folder under the test temp folder, named after `name` and this process (so
/// parallel test runs never share it), removed with everything in it when it goes away.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name)
        : m_Path(std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& child) const { return m_Path / child; }

private:
    std::filesystem::path m_Path;
};

}  // namespace TestSupport
