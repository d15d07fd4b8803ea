/*
 * Builds template paths by putting a fixed folder in front of a given name, with one function per
 * folder and a shared Join.
 */
#pragma once

#include <string>
#include <string_view>

/// The resource folders of the object templates.
struct ResourcesPath {
    // Each folder ends in a slash because Join adds none: "A" becomes "Prefabs/Level/A".
    static constexpr std::string_view LevelPrefPath = "Prefabs/Level/";
    static constexpr std::string_view ScenePrefPath = "Prefabs/Scene/";
    static constexpr std::string_view UIPrefPath = "Prefabs/UI/";
    static constexpr std::string_view EffectPrefPath = "Prefabs/Effects/";

    /// The folder prefix followed by `pref`.
    static std::string GetLevelFullPath(std::string_view pref) { return Join(LevelPrefPath, pref); }
    static std::string GetSceneObjFullPath(std::string_view pref) { return Join(ScenePrefPath, pref); }
    static std::string GetUIFullPath(std::string_view pref) { return Join(UIPrefPath, pref); }
    static std::string GetEffectFullPath(std::string_view pref) { return Join(EffectPrefPath, pref); }

private:
    // The result owns its text, so the name passed in need only live through the call. An empty
    // name gives the folder alone.
    static std::string Join(std::string_view folder, std::string_view pref) {
        std::string path(folder);
        path.append(pref);
        return path;
    }
};
