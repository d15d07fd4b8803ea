/*
 * Serves calendar rules, names, times and number symbols for a culture. The invariant culture is
 * answered from constants without asking ICU; a named one has its name turned into a locale id,
 * from which the ICU object needed is built. Number symbols are cached per thread, while the other
 * queries build their ICU object on every call. The current culture is one process-wide value,
 * read and replaced under a lock.
 */
#include "utility/extension/CultureInfo.h"

#include "engine/core/Error.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Orlo::Extension {

namespace {
// Guards CurrentCulture(), so hold it around every use of that reference. Being function-local,
// both statics are built on first use and work even during static initialization.
std::mutex& CurrentLock() {
    static std::mutex lock;
    return lock;
}
CultureInfo& CurrentCulture() {
    static CultureInfo culture;
    return culture;
}
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// ICU reports a fallback to parent or default data as a warning, which U_FAILURE ignores, so a
// culture ICU does not know usually gets fallback data rather than this error.
void Check(UErrorCode status, const std::string& culture) {
    if (U_FAILURE(status)) throw Engine::InvalidOperationError("No calendar data for culture '" + culture + "'");
}
struct NumberSymbols {
    std::u16string decimal;
    std::u16string group;
};

// Looked up once per culture and thread: number tests and formatting ask for them per call.
const NumberSymbols& SymbolsOf(const CultureInfo& culture) {
    // One map per thread needs no lock. Entries are never erased and rehashing does not move them,
    // so returned references stay valid until the thread ends, but no longer.
    thread_local std::unordered_map<std::string, NumberSymbols> known;
    auto found = known.find(culture.Name());
    if (found != known.end()) return found->second;
    NumberSymbols symbols{u".", u","};
    if (!culture.IsInvariant()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::DecimalFormatSymbols data(icu::Locale(culture.LocaleId().c_str()), status);
        Check(status, culture.Name());
        auto read = [&data](icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
            const icu::UnicodeString& text = data.getConstSymbol(which);
            // The length is passed because ICU's buffer need not be null-terminated.
            return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
        };
        symbols = {read(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol),
                   read(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)};
    }
    return known.emplace(culture.Name(), std::move(symbols)).first->second;
}
}  // namespace

const std::u16string& CultureInfo::DecimalSeparator() const { return SymbolsOf(*this).decimal; }
const std::u16string& CultureInfo::GroupSeparator() const { return SymbolsOf(*this).group; }

CultureInfo::CultureInfo(std::string_view name) : m_Name(name) {}

const CultureInfo& CultureInfo::Invariant() {
    static const CultureInfo culture;
    return culture;
}

// Returns a copy, since a reference could be read while another thread replaces the value after
// the lock is released.
CultureInfo CultureInfo::Current() {
    std::lock_guard guard(CurrentLock());
    return CurrentCulture();
}

void CultureInfo::SetCurrent(const CultureInfo& culture) {
    std::lock_guard guard(CurrentLock());
    CurrentCulture() = culture;
}

std::string CultureInfo::LocaleId() const {
    if (IsInvariant()) return "en_US_POSIX";
    std::string id = m_Name;
    for (char& c : id) {
        if (c == '-') c = '_';
    }
    return id;
}

DayOfWeek CultureInfo::FirstDayOfWeek() const {
    if (IsInvariant()) return DayOfWeek::Sunday;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icu::Locale(LocaleId().c_str()), status));
    Check(status, m_Name);
    // ICU numbers Sunday as 1, so subtracting it gives the zero-based numbering DayName indexes
    // by: Monday, 2 in ICU, becomes 1.
    return static_cast<DayOfWeek>(calendar->getFirstDayOfWeek(status) - UCAL_SUNDAY);
}

CalendarWeekRule CultureInfo::WeekRule() const {
    if (IsInvariant()) return CalendarWeekRule::FirstDay;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icu::Locale(LocaleId().c_str()), status));
    Check(status, m_Name);
    // ICU states the rule as the fewest days the first week must have: 4 and 7 have a rule of
    // their own, and 1 falls to the default.
    switch (calendar->getMinimalDaysInFirstWeek()) {
        case 4:
            return CalendarWeekRule::FirstFourDayWeek;
        case 7:
            return CalendarWeekRule::FirstFullWeek;
        default:
            return CalendarWeekRule::FirstDay;
    }
}

std::string CultureInfo::DayName(DayOfWeek day) const {
    auto index = static_cast<int>(day);
    if (index < 0 || index > 6) throw Engine::ArgumentOutOfRangeError("day: not a day of the week");
    if (IsInvariant()) return kDayNames[index];
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icu::Locale(LocaleId().c_str()), status);
    Check(status, m_Name);
    int32_t count = 0;
    const icu::UnicodeString* names = symbols.getWeekdays(count);
    // ICU leaves slot 0 of the weekday array unused, so Saturday, index 6, is read from slot 7. A
    // shorter array falls back to the English name.
    return index + UCAL_SUNDAY < count ? ToUtf8(names[index + UCAL_SUNDAY]) : kDayNames[index];
}

std::string CultureInfo::MonthName(int month) const {
    if (month < 1 || month > 12) throw Engine::ArgumentOutOfRangeError("month: must be between 1 and 12");
    if (IsInvariant()) return kMonthNames[month - 1];
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icu::Locale(LocaleId().c_str()), status);
    Check(status, m_Name);
    int32_t count = 0;
    const icu::UnicodeString* names = symbols.getMonths(count);
    // Unlike weekdays, ICU's months start at slot 0, so month 12 reads slot 11.
    return month - 1 < count ? ToUtf8(names[month - 1]) : kMonthNames[month - 1];
}

std::string CultureInfo::ShortTime(int hour, int minute) const {
    if (IsInvariant()) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
        return text;
    }
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icu::Locale(LocaleId().c_str())));
    if (!format) throw Engine::InvalidOperationError("No time format for culture '" + m_Name + "'");
    // The time is formatted as an instant counted from the epoch in UTC; a GMT zone keeps the hour
    // as given, where the default zone could shift it. The format takes ownership of the zone.
    format->adoptTimeZone(icu::TimeZone::createTimeZone("Etc/GMT"));
    icu::UnicodeString text;
    // Milliseconds since midnight: 13:45 is 825 minutes, or 49,500,000.
    format->format(static_cast<UDate>((hour * 60 + minute) * 60'000.0), text);
    return ToUtf8(text);
}

}  // namespace Orlo::Extension
