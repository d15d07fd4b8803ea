#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// Integer, float and text values by key, kept in "settings.json" in a folder.
/// A key holds one value of one type; reading it as another type gives the default.
/// Saving is atomic (temp file, fsync, rename, fsync of the folder), so a crash mid-save
/// leaves the previous file. A corrupt file is moved aside to "settings.json.corrupt-<n>",
/// logged with its line and column, and the values start from defaults. Thread-safe.
class StoredSettings {
public:
    /// Loads `directory`/settings.json; the folder is made on the first save.
    explicit StoredSettings(std::filesystem::path directory);
    /// Saves if anything changed since the last successful save.
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    /// The process-wide settings, loaded from DataDirectory::Get() on first use.
    static StoredSettings& Instance();
    /// Points DataDirectory (and Instance, if it exists: it saves, then loads from there) at `path`.
    static void SetDataDirectory(const std::filesystem::path& path);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Keys and texts must be valid UTF-8 (ArgumentError otherwise); a float must be finite
    /// (ArgumentOutOfRangeError), since the file could not hold it.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file if anything changed. On failure logs the path and the OS error,
    /// keeps the values in memory (still unsaved) and returns false.
    bool Save();

    std::filesystem::path FilePath() const;

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    void LoadLocked(std::filesystem::path directory);
    bool SaveLocked();
    void Store(std::string_view key, Value value);
    template <typename T>
    T Read(std::string_view key, T defaultValue) const;

    mutable std::mutex m_Mutex;
    std::filesystem::path m_Directory;
    Values m_Values;
    bool m_Dirty = false;
    // Set when the file on disk could be neither read nor moved aside: saving would destroy it.
    bool m_KeepFile = false;
};

}  // namespace Engine
