#include "engine/core/StoredSettings.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/SaveWriter.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

static_assert(sizeof(int) == 4, "stored integers are 32-bit");

// Floats are stored as floats, so the file shows the shortest text that reads back exactly.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

constexpr const char* kFileName = "settings.json";
constexpr const char* kCorruptPrefix = "settings.json.corrupt-";

std::atomic<bool> g_InstanceMade = false;

void RequireUtf8(std::string_view text, const char* what, std::string_view key) {
    try {
        (void)Json(std::string(text)).dump();
    } catch (const Json::type_error&) {
        throw ArgumentError(fmt::format("StoredSettings: {} for key \"{}\" is not valid UTF-8", what,
                                        Json(std::string(key)).dump(-1, ' ', true, Json::error_handler_t::replace)));
    }
}

/// Walks the text while the parser reads it, so a rejected value can be located.
class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* at, std::size_t* consumed, const char* begin)
        : m_At(at), m_Consumed(consumed), m_Begin(begin) {}
    reference operator*() const { return *m_At; }
    CountingIterator& operator++() {
        ++m_At;
        *m_Consumed = static_cast<std::size_t>(m_At - m_Begin);
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return m_At == other.m_At; }

private:
    const char* m_At = nullptr;
    std::size_t* m_Consumed = nullptr;
    const char* m_Begin = nullptr;
};

struct LoadError {
    std::size_t offset;
    std::string message;
};

/// Accepts one flat object of integers, floats and texts; anything else is an error.
class SettingsReader : public nlohmann::json_sax<Json> {
public:
    using Values = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;
    SettingsReader(const std::string& text, const std::size_t& consumed, Values& out)
        : m_Text(text), m_Consumed(consumed), m_Out(out) {}

    const std::optional<LoadError>& Error() const { return m_Error; }

    bool null() override { return Reject("null"); }
    bool boolean(bool) override { return Reject("a boolean"); }
    bool number_integer(number_integer_t v) override {
        if (v < INT_MIN || v > INT_MAX) return Reject("an integer too large for 32 bits");
        return Accept(static_cast<int>(v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (v > static_cast<number_unsigned_t>(INT_MAX)) return Reject("an integer too large for 32 bits");
        return Accept(static_cast<int>(v));
    }
    bool number_float(number_float_t v, const string_t&) override {
        if (!std::isfinite(v)) return Reject("a number out of range");
        return Accept(v);
    }
    bool string(string_t& v) override { return Accept(std::move(v)); }
    bool binary(binary_t&) override { return Reject("binary data"); }
    bool start_object(std::size_t) override {
        if (m_Depth == 0 && !m_SeenTop) {
            m_Depth = 1;
            m_SeenTop = true;
            return true;
        }
        return Reject("an object");
    }
    bool key(string_t& k) override {
        m_Key = std::move(k);
        m_KeyEnd = m_Consumed;
        return true;
    }
    bool end_object() override {
        m_Depth = 0;
        return true;
    }
    bool start_array(std::size_t) override { return Reject("an array"); }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        // A number that does not fit a float is well-formed JSON but not a value we hold.
        if (dynamic_cast<const nlohmann::detail::out_of_range*>(&ex)) return Reject("a number out of range");
        std::string text = ex.what();
        // Keep the parser's reason; the position is given the same way for every error.
        if (std::size_t at = text.find("column "); at != std::string::npos) {
            if (std::size_t colon = text.find(": ", at); colon != std::string::npos) text = text.substr(colon + 2);
        } else if (std::size_t tag = text.find("] "); tag != std::string::npos) {
            text = text.substr(tag + 2);
        }
        m_Error = LoadError{position > 0 ? position - 1 : 0, text};
        return false;
    }

private:
    bool Accept(std::variant<int, float, std::string> value) {
        if (m_Depth != 1) return Reject("a bare value");
        m_Out.insert_or_assign(m_Key, std::move(value));
        return true;
    }
    bool Reject(const char* what) {
        if (m_Depth == 0) {
            m_Error = LoadError{SkipSpace(0), fmt::format("the file holds {} instead of an object of settings", what)};
        } else {
            std::string key = Json(m_Key).dump();
            m_Error = LoadError{SkipSpace(m_KeyEnd), fmt::format("value of {} is {}; expected an integer, a float or a text", key, what)};
        }
        return false;
    }
    /// The first character of the value that starts at or after `from`.
    std::size_t SkipSpace(std::size_t from) const {
        if (from == 0 && m_Text.rfind("\xEF\xBB\xBF", 0) == 0) from = 3;  // a byte order mark
        while (from < m_Text.size() && (std::isspace(static_cast<unsigned char>(m_Text[from])) || m_Text[from] == ':'))
            ++from;
        return from;
    }

    const std::string& m_Text;
    const std::size_t& m_Consumed;
    Values& m_Out;
    int m_Depth = 0;
    bool m_SeenTop = false;
    std::string m_Key;
    std::size_t m_KeyEnd = 0;
    std::optional<LoadError> m_Error;
};

/// 1-based line and column (in bytes) of `offset`.
std::pair<std::size_t, std::size_t> LineColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, offset - lineStart + 1};
}

/// "settings.json.corrupt-<n>" with the first n not taken.
std::filesystem::path FreeCorruptName(const std::filesystem::path& directory) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = directory / (kCorruptPrefix + std::to_string(n));
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return candidate;
    }
}

void RemoveStaleTemps(const std::filesystem::path& directory) {
    const std::string tempPrefix = AtomicFile::TempPrefix(directory / kFileName);
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().rfind(tempPrefix, 0) == 0) stale.push_back(it->path());
    for (const std::filesystem::path& path : stale) {
        // A temp file is never the only copy: the old file is replaced only by the rename.
        if (std::filesystem::remove(path, error))
            Log::Warningf("StoredSettings: removed {}, left by a save that did not finish", path.string());
        else if (error)
            Log::Warningf("StoredSettings: cannot remove the unfinished save {}: {}", path.string(), error.message());
    }
}

}  // namespace

/// Written by the writer's callbacks, which run on its worker in the order of the saves.
struct StoredSettings::WriteOutcome {
    std::atomic<std::uint64_t> Landed = 0;  // the number of the last save written
    std::atomic<std::uint64_t> Failed = 0;  // the number of the last save that failed
};

// The writer is made first so that it outlives the instance, whose destructor saves.
StoredSettings::StoredSettings(std::filesystem::path directory) : m_Writer(SaveWriter::Instance()) {
    std::lock_guard lock(m_Mutex);
    LoadLocked(std::move(directory));
}

StoredSettings::~StoredSettings() {
    try {
        {
            std::lock_guard lock(m_Mutex);
            SaveLocked();
        }
        m_Writer.Flush();
    } catch (...) {
        // A destructor must not throw; the save and the writer have logged what they could.
    }
}

StoredSettings& StoredSettings::Instance() {
    // The log is made first so it outlives the instance, whose destructor may log.
    static const LogLevel touchLog = Log::ConsoleLevel();
    (void)touchLog;
    static StoredSettings instance(DataDirectory::Get());
    g_InstanceMade = true;
    return instance;
}

void StoredSettings::SetDataDirectory(const std::filesystem::path& path) {
    DataDirectory::Set(path);
    if (!g_InstanceMade) return;
    StoredSettings& instance = Instance();
    std::lock_guard lock(instance.m_Mutex);
    const bool queued = instance.SaveLocked();
    instance.m_Writer.Flush();  // the worker never takes m_Mutex, so it is safe to wait here
    if (!queued || instance.UnsavedLocked())
        Log::Errorf("StoredSettings: unsaved changes to {} are dropped on moving to {}",
                    (instance.m_Directory / kFileName).string(), path.string());
    instance.LoadLocked(DataDirectory::Get());
}

void StoredSettings::LoadLocked(std::filesystem::path directory) {
    // A queued write of the file must land first: it is newer than the file, and its temp
    // file is not stale.
    m_Writer.Flush();
    m_Directory = std::move(directory);
    m_Values.clear();
    m_Dirty = false;
    m_KeepFile = false;
    m_Outcome = std::make_shared<WriteOutcome>();
    RemoveStaleTemps(m_Directory);

    const std::filesystem::path path = m_Directory / kFileName;
    std::string text;
    if (int error = AtomicFile::ReadText(path, text); error != 0) {
        if (error == ENOENT || error == ENOTDIR) return;  // no file (or no folder) yet
        Log::Errorf("StoredSettings: cannot read {}: {}; starting from defaults and leaving the file alone",
                    path.string(), std::error_code(error, std::generic_category()).message());
        m_KeepFile = true;
        return;
    }

    std::size_t consumed = 0;
    Values loaded;
    SettingsReader reader(text, consumed, loaded);
    CountingIterator first(text.data(), &consumed, text.data());
    CountingIterator last(text.data() + text.size(), &consumed, text.data());
    std::optional<LoadError> failure;
    try {
        bool ok = Json::sax_parse(first, last, &reader);
        failure = reader.Error();
        if (!ok && !failure) failure = LoadError{consumed, "unreadable settings"};
    } catch (const std::exception& e) {
        failure = LoadError{consumed, e.what()};
    }
    if (!failure) {
        m_Values = std::move(loaded);
        return;
    }

    const LoadError problem = *failure;
    const auto [line, column] = LineColumn(text, problem.offset);
    const std::filesystem::path aside = FreeCorruptName(m_Directory);
    std::error_code moveError;
    std::filesystem::rename(path, aside, moveError);
    if (moveError) {
        Log::Errorf("StoredSettings: {} is corrupt at line {}, column {}: {}; it cannot be moved aside ({}), so it is "
                    "left in place and not saved over; starting from defaults",
                    path.string(), line, column, problem.message, moveError.message());
        m_KeepFile = true;
        return;
    }
    Log::Errorf("StoredSettings: {} is corrupt at line {}, column {}: {}; moved it to {} and started from defaults",
                path.string(), line, column, problem.message, aside.string());
}

bool StoredSettings::Save() {
    std::lock_guard lock(m_Mutex);
    return SaveLocked();
}

bool StoredSettings::Flush() {
    m_Writer.Flush();
    std::lock_guard lock(m_Mutex);
    return !UnsavedLocked();
}

bool StoredSettings::UnsavedLocked() const {
    return m_Dirty || m_Outcome->Failed.load() > m_Outcome->Landed.load();
}

bool StoredSettings::SaveLocked() {
    if (!UnsavedLocked()) return true;
    const std::filesystem::path path = m_Directory / kFileName;
    if (m_KeepFile) {
        Log::Errorf("StoredSettings: not saving over {}: it could not be read or moved aside", path.string());
        return false;
    }

    Json root = Json::object();
    for (const auto& entry : m_Values) std::visit([&](const auto& v) { root[entry.first] = v; }, entry.second);
    std::string text;
    try {
        text = root.dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
    } catch (const std::exception& e) {
        Log::Errorf("StoredSettings: cannot save {}: {}", path.string(), e.what());
        return false;
    }

    // The callbacks run one after another in the order of the saves, so plain stores keep order.
    m_Writer.Enqueue(path, std::vector<std::uint8_t>(text.begin(), text.end()),
                     [outcome = m_Outcome, number = ++m_SaveCount](bool written) {
                         (written ? outcome->Landed : outcome->Failed).store(number);
                     });
    m_Dirty = false;
    return true;
}

template <typename T>
T StoredSettings::Read(std::string_view key, T defaultValue) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) const { return Read<int>(key, defaultValue); }

float StoredSettings::GetFloat(std::string_view key, float defaultValue) const {
    return Read<float>(key, defaultValue);
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    return Read<std::string>(key, std::string(defaultValue));
}

void StoredSettings::Store(std::string_view key, Value value) {
    RequireUtf8(key, "the key", key);
    std::lock_guard lock(m_Mutex);
    auto it = m_Values.find(key);
    if (it != m_Values.end()) {
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        m_Values.emplace(std::string(key), std::move(value));
    }
    m_Dirty = true;
}

void StoredSettings::SetInt(std::string_view key, int value) { Store(key, value); }

void StoredSettings::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value))
        throw ArgumentOutOfRangeError(fmt::format("StoredSettings::SetFloat: value for key \"{}\" is not finite", key));
    Store(key, value);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    RequireUtf8(value, "the text", key);
    Store(key, std::string(value));
}

bool StoredSettings::HasKey(std::string_view key) const {
    std::lock_guard lock(m_Mutex);
    return m_Values.find(key) != m_Values.end();
}

void StoredSettings::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_Mutex);
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return;
    m_Values.erase(it);
    m_Dirty = true;
}

void StoredSettings::DeleteAll() {
    std::lock_guard lock(m_Mutex);
    if (m_Values.empty()) return;
    m_Values.clear();
    m_Dirty = true;
}

std::filesystem::path StoredSettings::FilePath() const {
    std::lock_guard lock(m_Mutex);
    return m_Directory / kFileName;
}

}  // namespace Engine
