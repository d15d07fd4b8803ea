#pragma once

#include "engine/core/Vec2.h"
#include "game/data/LevelPocketEntity.h"
#include "game/data/StaticDataBase.h"

#include <vector>

namespace Common::Data {

/// A level's hole grid, "Level/LevelPocket_{n}.csv", one header line: ID (row), then 9 flags.
/// The grid is 9 columns by 17 rows; the tile of column c and row r lies at
/// (c - 4, 0, 8 - r), so row 0 is the far edge.
class LevelPocketConfig : public StaticDataBase<LevelPocketConfig, LevelPocketEntity> {
public:
    static constexpr int Columns = 9;
    static constexpr int Rows = 17;

    /// (column, row) of every hole, by row, then column; rows past 16 add nothing.
    std::vector<Engine::Vec2> TargetPoses;

protected:
    std::optional<LevelPocketEntity> ParseEntity(const StaticDataRow& args) override;
    void AfterDataImported() override;
};

}  // namespace Common::Data
