#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class AudioClip;
class SceneObject;
}  // namespace Engine

namespace Vesk {
class AudioManager;
}

/// The game's sounds. It follows play through PlayEvents and the views' buttons and plays
/// the clips of "Audio/" on two channels of the framework's audio manager on its object:
/// "Effects" (launch, rebound, split, pot, hole) and "Interface" (buttons, win, fail). It
/// only listens, so a run plays the same with or without it. Clips are decoded for the
/// audio output of the moment and decoded again when the output changes (a window opening).
///
/// Effects are gathered through the frame and started together at its end: the loudest
/// MaxReboundsPerFrame rebounds and each other cue once, all scaled down together when their
/// volumes add up beyond MaxFrameVolume. Sounds started in one frame start on one sample, so
/// they add up in phase; the budget keeps their sum below full scale however many balls hit.
class GameSoundCtrl : public Engine::Behaviour {
public:
    enum class Cue { Launch, Rebound, Split, Pot, HoleFull, Win, Fail, Button };
    static constexpr std::size_t CueCount = 8;

    struct CueInfo {
        std::string_view Clip;     ///< under "Audio/", without extension
        std::string_view Channel;  ///< EffectsChannel or InterfaceChannel
        float Volume;              ///< at full strength (a rebound scales it by speed)
    };
    static const CueInfo& Info(Cue cue);

    static constexpr std::string_view EffectsChannel = "Effects";
    static constexpr std::string_view InterfaceChannel = "Interface";
    /// The stored switch: 1 on (the default), 0 off.
    static constexpr std::string_view SettingKey = "Sound";
    /// Rebounds heard in one frame, the loudest first: a split of ten meeting a wall
    /// together would otherwise stack ten clicks into one clipped crack.
    static constexpr int MaxReboundsPerFrame = 3;
    /// The most the effects started in one frame may add up to, in clip volumes (each clip
    /// peaks at half of full scale, so 1.5 keeps their sum at -2.5 dBFS at worst).
    static constexpr float MaxFrameVolume = 1.5f;
    /// Rebounds slower than this (world units a second) are a ball resting on a wall.
    static constexpr float QuietestRebound = 0.3f;
    /// Rebounds at this speed and above play at the cue's full volume.
    static constexpr float LoudestRebound = 9.0f;
    /// Interface one-shots closer than this (real seconds) are one press heard once.
    static constexpr float InterfaceInterval = 0.05f;

    /// The one in the scene, or null.
    static GameSoundCtrl* Instance() { return s_Instance.Get(); }

    /// Sound is on: the stored switch, unless this run was started muted and the switch has
    /// not been pressed since.
    static bool SoundOn();
    /// Sets and stores the switch (saved at once); turning it off stops what plays.
    static void SetSoundOn(bool on);
    /// This run starts silent (the command line's --mute); the stored switch is left as it is.
    static void MuteRun(bool muted);
    /// The volume of a rebound at `speed`, 0 for one too slow to hear: from a soft touch at
    /// QuietestRebound up to the cue's volume at LoudestRebound.
    static float ReboundVolume(float speed);
    /// Every button under `root` (inactive ones too) clicks when pressed.
    static void HookButtons(Engine::SceneObject& root);

    /// Plays `cue` at `strength` (0 to 1) times its volume, when sound is on: an effect at
    /// the end of the frame, at most once a frame (a rebound: the cap above), an interface
    /// sound at once.
    void Play(Cue cue, float strength = 1.0f);

    static void Describe(Engine::TypeBuilder<GameSoundCtrl>& b);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateFrame() override;

private:
    static void OnButtonClicked();
    void OnLaunched();
    void OnRebounded(float speed);
    /// Starts the frame's effects.
    void Flush();
    void OnSplit();
    void OnPotted();
    void OnLevelEnded(bool won);
    void Listen(bool on);
    /// The clip of `cue` decoded by the current output; null (logged once) when it cannot be.
    const std::shared_ptr<Engine::AudioClip>& Clip(Cue cue);
    void StopAll();

    inline static Engine::Ref<GameSoundCtrl> s_Instance;
    inline static bool s_MutedRun = false;

    Vesk::AudioManager* m_Audio = nullptr;
    std::uint64_t m_ClipsOutput = 0;  ///< the output the clips were decoded by
    std::array<std::shared_ptr<Engine::AudioClip>, CueCount> m_Clips;
    std::array<std::vector<std::uint8_t>, CueCount> m_Bytes;
    std::array<bool, CueCount> m_Failed{};  ///< logged; not tried again for this output
    std::array<float, CueCount> m_Pending{};  ///< the volume each effect starts at; 0: none
    std::vector<float> m_Rebounds;            ///< volumes of this frame's rebounds
};
