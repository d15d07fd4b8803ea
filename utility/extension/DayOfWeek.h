/*
 * Numbers weekdays from Sunday as 0, as the modulo-7 arithmetic needs.
 */
#pragma once

namespace Orlo::Extension {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

}  // namespace Orlo::Extension
