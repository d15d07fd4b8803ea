#pragma once

#include "engine/core/StoredSettings.h"

#include <filesystem>
#include <system_error>

namespace TestSupport {

/// Removes a test's stored-settings folder for good: what is unsaved is written and flushed
/// first, or the next move of the settings to another folder would write it and make this
/// folder again.
inline void RemoveSettingsFolder(const std::filesystem::path& folder) {
    Engine::StoredSettings& settings = Engine::StoredSettings::Instance();
    settings.Save();
    settings.Flush();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace TestSupport
