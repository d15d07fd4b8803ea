#pragma once

#include "engine/core/Error.h"

#include <cstdint>

namespace Vesk::Serialize {

/// Saved data of a format version this build does not know: not corrupt, only newer. A
/// FormatError, so callers that only know that kind still refuse it.
class NewerFormatError : public Engine::FormatError {
public:
    NewerFormatError(const std::string& what, std::uint8_t version) : FormatError(what), m_Version(version) {}
    std::uint8_t Version() const { return m_Version; }

private:
    std::uint8_t m_Version;
};

}  // namespace Vesk::Serialize
