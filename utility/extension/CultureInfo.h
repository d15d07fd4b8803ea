#pragma once

#include "utility/extension/CalendarWeekRule.h"
#include "utility/extension/DayOfWeek.h"

#include <string>
#include <string_view>

namespace Orlo::Extension {

/// A culture by its name ("en-US", "de-DE"; "" is the invariant culture). The current
/// culture is the invariant one unless the application sets another: the library never
/// reads the machine's locale.
class CultureInfo {
public:
    explicit CultureInfo(std::string_view name = {});

    static const CultureInfo& Invariant();
    static CultureInfo Current();
    static void SetCurrent(const CultureInfo& culture);

    const std::string& Name() const { return m_Name; }
    bool IsInvariant() const { return m_Name.empty(); }
    /// The ICU locale id ("en_US"; "en_US_POSIX" for the invariant culture).
    std::string LocaleId() const;

    /// Calendar rules and names: the invariant culture has Sunday, FirstDay, English names
    /// and "HH:mm"; a named culture takes its locale's data.
    Orlo::Extension::DayOfWeek FirstDayOfWeek() const;
    CalendarWeekRule WeekRule() const;
    std::string DayName(Orlo::Extension::DayOfWeek day) const;
    /// `month` from 1 to 12.
    std::string MonthName(int month) const;
    /// The culture's short time of day ("t").
    std::string ShortTime(int hour, int minute) const;

    /// The number symbols: "." and "," for the invariant culture, the locale's otherwise
    /// ("," and "." for de-DE).
    const std::u16string& DecimalSeparator() const;
    const std::u16string& GroupSeparator() const;

    friend bool operator==(const CultureInfo& a, const CultureInfo& b) { return a.m_Name == b.m_Name; }

private:
    std::string m_Name;
};

}  // namespace Orlo::Extension
