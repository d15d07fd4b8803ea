#pragma once

/// The root of the game's tables, owned by GameMain for the whole process.
/// For now it only knows whether the start-up tables have been loaded; the tables
/// themselves (GameCfg, LevelCfg, SceneObjectCfg, LevelPocketCfg) and the reader join it
/// with the table loader, which fills GameServices::LoadStartupTables.
class StaticData {
public:
    bool IsInitialized() const { return m_Initialized; }
    /// Set once the start-up loads have run, whatever their outcome: there is no retry.
    void MarkInitialized() { m_Initialized = true; }

private:
    bool m_Initialized = false;
};
