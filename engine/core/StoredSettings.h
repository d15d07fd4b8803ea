#pragma once

#include <filesystem>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class SaveWriter;

/// Integer, float and text values by key, kept in "settings.json" in a folder.
/// A key holds one value of one type; reading it as another type gives the default.
/// Reads come from memory. A save encodes the values on the caller and hands the file to
/// the SaveWriter, whose worker writes it atomically (temp file, fsync, rename, fsync of the
/// folder), so a frame never waits for the disk and a crash mid-save leaves the previous
/// file. A failed write is logged and the next save writes again.
/// A value of another kind (a boolean, null, an object, an array, a number beyond 32 bits or
/// a float's range: a newer version's settings, or a hand edit) costs only its key: it is
/// logged as a warning with its line and column, cannot be read, and is written back as it
/// stood on every save until the key is set or deleted. A file that is not one JSON object
/// is moved aside to "settings.json.corrupt-<n>", logged with its line and column, and the
/// values start from defaults. A file over 1 MiB is not ours: it is not read, is left in
/// place and never saved over (logged), and the values start from defaults. Thread-safe.
class StoredSettings {
public:
    /// Loads `directory`/settings.json (after any queued write of it lands); the folder is
    /// made on the first save.
    explicit StoredSettings(std::filesystem::path directory);
    /// The same, saving through `writer` instead of the process-wide one (which must outlive it).
    StoredSettings(std::filesystem::path directory, SaveWriter& writer);
    /// Saves if anything is unsaved and waits until the file is written.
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
    /// A whole number from an integer, a float with no fraction or a text of ASCII digits,
    /// within 32 bits; none for anything else or no key.
    std::optional<int> GetWholeNumber(std::string_view key) const;

    /// Keys and texts must be valid UTF-8 (ArgumentError otherwise); a float must be finite
    /// (ArgumentOutOfRangeError), since the file could not hold it.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Queues the file's write if anything is unsaved (changed, or its last write failed) and
    /// returns at once. False, logged, when the values cannot be saved: the file could not be
    /// read or moved aside, or they do not encode.
    bool Save();
    /// Waits until every queued save has been written. True when the values in memory are
    /// on disk; false after a failed write, which the writer logged with the path and the OS
    /// error: the values stay in memory, unsaved, and the next save writes them.
    bool Flush();

    std::filesystem::path FilePath() const;

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    using KeptValues = std::map<std::string, std::string, std::less<>>;

    struct WriteOutcome;

    void LoadLocked(std::filesystem::path directory);
    bool SaveLocked();
    bool UnsavedLocked() const;
    void Store(std::string_view key, Value value);
    template <typename T>
    T Read(std::string_view key, T defaultValue) const;

    SaveWriter& m_Writer;
    mutable std::mutex m_Mutex;
    std::filesystem::path m_Directory;
    Values m_Values;
    KeptValues m_Kept;  // by key, the file's JSON text of values of other kinds and of rough floats
    bool m_Dirty = false;  // changed since the last save was queued
    // Which queued saves landed and which failed; shared with the writer's callbacks.
    std::shared_ptr<WriteOutcome> m_Outcome;
    std::uint64_t m_SaveCount = 0;
    // Set when the file on disk could be neither read nor moved aside: saving would destroy it.
    bool m_KeepFile = false;
};

}  // namespace Engine
