#pragma once

namespace Orlo::Extension {

/// Which week is the first of a year: the one holding 1 January, the first full week, or
/// the first with at least four days in the new year.
enum class CalendarWeekRule { FirstDay, FirstFullWeek, FirstFourDayWeek };

}  // namespace Orlo::Extension
