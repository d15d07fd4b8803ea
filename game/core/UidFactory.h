#pragma once

#include "game/core/Singleton.h"

#include <cstdint>

/// Hands out process-wide ids for balls, split blocks and hole tiles; 0 means none.
class UidFactory : public Singleton<UidFactory> {
public:
    /// 1 first, then 2, 3, ...; never reused within a run.
    std::uint32_t GetUid() { return m_InnerUid++; }

private:
    std::uint32_t m_InnerUid = 1;
};
