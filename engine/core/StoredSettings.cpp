#include "engine/core/StoredSettings.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/SaveWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <cctype>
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
// Far beyond any file we write; a larger one is not ours, and is not read whole.
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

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

/// The reader's numbers are doubles, so a number beyond a float's range is a value we do not
/// hold rather than a parse error that would stop the reading.
using ReadJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, double>;

/// Reads one object of settings. Integers, floats and texts are values; any other value (a
/// newer version's, or a hand edit's) is not ours to read, so its key is kept as it stands in
/// the file, with a warning. Anything that is not a JSON object is an error.
class SettingsReader : public nlohmann::json_sax<ReadJson> {
public:
    using Values = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;
    using Kept = std::map<std::string, std::string, std::less<>>;
    SettingsReader(const std::string& text, const std::size_t& consumed, Values& out, Kept& kept)
        : m_Text(text), m_Consumed(consumed), m_Out(out), m_Kept(kept) {}

    const std::optional<LoadError>& Error() const { return m_Error; }
    const std::vector<LoadError>& Warnings() const { return m_Warnings; }

    bool null() override { return Odd("null", false); }
    bool boolean(bool) override { return Odd("a boolean", false); }
    bool number_integer(number_integer_t v) override {
        if (m_Depth > 1) return true;
        if (v < INT_MIN || v > INT_MAX) return Odd("an integer too large for 32 bits", true);
        return Accept(static_cast<int>(v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (m_Depth > 1) return true;
        if (v > static_cast<number_unsigned_t>(INT_MAX)) return Odd("an integer too large for 32 bits", true);
        return Accept(static_cast<int>(v));
    }
    bool number_float(number_float_t v, const string_t&) override {
        if (m_Depth > 1) return true;
        // Past FLT_MAX by less than half a step still rounds to it, as the text of FLT_MAX does.
        const double limit = double{FLT_MAX} + std::ldexp(1.0, 103);
        if (!std::isfinite(v) || std::fabs(v) >= limit) return Odd("a number out of range", true);
        const float value = static_cast<float>(std::clamp(v, -double{FLT_MAX}, double{FLT_MAX}));
        if (!Accept(value)) return false;
        // A number a float holds only roughly (a newer version's double) is written back as it came.
        if (static_cast<double>(value) != v) m_Kept.insert_or_assign(m_Key, NumberText());
        return true;
    }
    bool string(string_t& v) override {
        if (m_Depth > 1) return true;
        return Accept(std::move(v));
    }
    bool binary(binary_t&) override { return Odd("binary data", false); }
    bool start_object(std::size_t) override {
        if (m_Depth == 0) {
            m_Depth = 1;
            return true;
        }
        return OpenOdd("an object");
    }
    bool key(string_t& k) override {
        if (m_Depth != 1) return true;
        m_Key = std::move(k);
        m_KeyEnd = m_Consumed;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        if (m_Depth == 0) return RejectTop("an array");
        return OpenOdd("an array");
    }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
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
        if (m_Depth == 0) return RejectTop("a bare value");
        m_Kept.erase(m_Key);
        m_Out.insert_or_assign(m_Key, std::move(value));
        return true;
    }
    /// A scalar we do not hold.
    bool Odd(const char* what, bool number) {
        if (m_Depth == 0) return RejectTop(what);
        if (m_Depth > 1) return true;
        const std::size_t begin = SkipSpace(m_KeyEnd);
        Keep(begin, number ? begin + NumberText().size() : std::min(m_Consumed, m_Text.size()), what);
        return true;
    }
    /// The text of the number just read, which ends at its last digit: the parser has
    /// already read the character after it.
    std::string NumberText() const {
        const std::size_t begin = SkipSpace(m_KeyEnd);
        std::size_t end = std::min(m_Consumed, m_Text.size());
        while (end > begin && !std::isdigit(static_cast<unsigned char>(m_Text[end - 1]))) --end;
        return m_Text.substr(begin, end - begin);
    }
    bool OpenOdd(const char* what) {
        if (m_Depth++ == 1) {
            m_OddBegin = SkipSpace(m_KeyEnd);
            m_OddWhat = what;
        }
        return true;
    }
    bool Close() {
        // The parser has just read the closing bracket, so the value ends here.
        if (--m_Depth == 1) Keep(m_OddBegin, std::min(m_Consumed, m_Text.size()), m_OddWhat);
        return true;
    }
    void Keep(std::size_t begin, std::size_t end, const char* what) {
        m_Out.erase(m_Key);
        m_Kept.insert_or_assign(m_Key, m_Text.substr(begin, end - begin));
        m_Warnings.push_back(LoadError{
            begin, fmt::format("value of {} is {}; expected an integer, a float or a text; it is ignored and kept in the file",
                               Json(m_Key).dump(), what)});
    }
    bool RejectTop(const char* what) {
        m_Error = LoadError{SkipSpace(0), fmt::format("the file holds {} instead of an object of settings", what)};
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
    Kept& m_Kept;
    int m_Depth = 0;
    std::string m_Key;
    std::size_t m_KeyEnd = 0;
    std::size_t m_OddBegin = 0;
    const char* m_OddWhat = "";
    std::optional<LoadError> m_Error;
    std::vector<LoadError> m_Warnings;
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

StoredSettings::StoredSettings(std::filesystem::path directory, SaveWriter& writer) : m_Writer(writer) {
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
    m_Kept.clear();
    m_Dirty = false;
    m_KeepFile = false;
    m_Outcome = std::make_shared<WriteOutcome>();
    RemoveStaleTemps(m_Directory);

    const std::filesystem::path path = m_Directory / kFileName;
    std::error_code sizeError;
    if (const std::uintmax_t size = std::filesystem::file_size(path, sizeError); !sizeError && size > kMaxFileBytes) {
        Log::Errorf("StoredSettings: {} is {} bytes, over the {} bytes a settings file may hold; it is not read, "
                    "left in place and not saved over; starting from defaults",
                    path.string(), size, kMaxFileBytes);
        m_KeepFile = true;
        return;
    }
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
    KeptValues kept;
    SettingsReader reader(text, consumed, loaded, kept);
    CountingIterator first(text.data(), &consumed, text.data());
    CountingIterator last(text.data() + text.size(), &consumed, text.data());
    std::optional<LoadError> failure;
    try {
        bool ok = ReadJson::sax_parse(first, last, &reader);
        failure = reader.Error();
        if (!ok && !failure) failure = LoadError{consumed, "unreadable settings"};
    } catch (const std::exception& e) {
        failure = LoadError{consumed, e.what()};
    }
    if (!failure) {
        for (const LoadError& warning : reader.Warnings()) {
            const auto [line, column] = LineColumn(text, warning.offset);
            Log::Warningf("StoredSettings: {}, line {}, column {}: {}", path.string(), line, column, warning.message);
        }
        m_Values = std::move(loaded);
        m_Kept = std::move(kept);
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

    // One entry per line, in key order; the values the game does not hold, or holds only
    // roughly, go back as they came until they are set.
    std::map<std::string_view, std::string> entries;
    std::string text;
    try {
        for (const auto& [key, raw] : m_Kept) entries.emplace(key, raw);
        for (const auto& [key, value] : m_Values)
            entries.emplace(key, std::visit([](const auto& v) { return Json(v).dump(-1, ' ', false, Json::error_handler_t::strict); }, value));
        text = "{";
        const char* separator = "\n  ";
        for (const auto& [key, json] : entries) {
            text += separator + Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::strict) + ": " + json;
            separator = ",\n  ";
        }
        text += entries.empty() ? "}\n" : "\n}\n";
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

std::optional<int> StoredSettings::GetWholeNumber(std::string_view key) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return std::nullopt;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    if (const float* value = std::get_if<float>(&it->second)) {
        const double whole = *value;
        if (whole != std::trunc(whole) || whole < INT_MIN || whole > INT_MAX) return std::nullopt;
        return static_cast<int>(whole);
    }
    const std::string& text = std::get<std::string>(it->second);
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number > INT_MAX) return std::nullopt;
    return static_cast<int>(number);
}

void StoredSettings::Store(std::string_view key, Value value) {
    RequireUtf8(key, "the key", key);
    std::lock_guard lock(m_Mutex);
    if (auto kept = m_Kept.find(key); kept != m_Kept.end()) {
        m_Kept.erase(kept);
        m_Dirty = true;
    }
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
    if (auto kept = m_Kept.find(key); kept != m_Kept.end()) {
        m_Kept.erase(kept);
        m_Dirty = true;
    }
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return;
    m_Values.erase(it);
    m_Dirty = true;
}

void StoredSettings::DeleteAll() {
    std::lock_guard lock(m_Mutex);
    if (m_Values.empty() && m_Kept.empty()) return;
    m_Values.clear();
    m_Kept.clear();
    m_Dirty = true;
}

std::filesystem::path StoredSettings::FilePath() const {
    std::lock_guard lock(m_Mutex);
    return m_Directory / kFileName;
}

}  // namespace Engine
