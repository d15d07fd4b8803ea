#pragma once

#include "tools/Launch.h"
#include "tools/PlayOutcome.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Tools {

/// The bytes plans and play outcomes travel in between the check's processes (a parked
/// game and the process it plays for): every field bit for bit, so an outcome read back
/// equals the one written. Same program on both sides, so no versioning.
class PlayWire {
public:
    static std::vector<std::uint8_t> Encode(const Plan& plan);
    static std::vector<std::uint8_t> Encode(const PlayOutcome& outcome);
    /// None when the bytes are cut short or run on.
    static std::optional<Plan> DecodePlan(std::span<const std::uint8_t> bytes);
    static std::optional<PlayOutcome> DecodeOutcome(std::span<const std::uint8_t> bytes);
};

}  // namespace Tools
