#pragma once

#include <cstdint>

namespace Common::Data {

/// Base of every table row: the row id, the key of its table.
struct IStaticDataEntity {
    uint32_t ID = 0;
};

}  // namespace Common::Data
