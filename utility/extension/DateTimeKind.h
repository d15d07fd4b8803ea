#pragma once

namespace Orlo::Extension {

/// Whether a date-time is a local clock reading, a universal one, or neither said.
enum class DateTimeKind { Unspecified, Utc, Local };

}  // namespace Orlo::Extension
