#pragma once

namespace Orlo::Extension {

/// How two texts are compared: code unit by code unit (ordinal), or by a culture's
/// collation rules; each with or without case.
enum class StringComparison {
    CurrentCulture,
    CurrentCultureIgnoreCase,
    InvariantCulture,
    InvariantCultureIgnoreCase,
    Ordinal,
    OrdinalIgnoreCase,
};

}  // namespace Orlo::Extension
