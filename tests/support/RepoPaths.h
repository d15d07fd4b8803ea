#pragma once

#include <filesystem>

namespace TestSupport {

/// The shipped resources of this checkout, wherever the tests run from.
inline std::filesystem::path RepoResources() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
}

}  // namespace TestSupport
