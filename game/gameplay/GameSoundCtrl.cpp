#include "game/gameplay/GameSoundCtrl.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/AudioClip.h"
#include "engine/services/AudioOutput.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioSourceCtrl.h"
#include "game/core/PlayEvents.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using Cue = GameSoundCtrl::Cue;

// How loud each cue plays, against clips that all peak at -6 dBFS: the frequent physical
// sounds lower, the rare rewards higher, so that a pot and its hole's chime together, or
// three rebounds over a split's bell, stay clear of full scale.
constexpr std::array<GameSoundCtrl::CueInfo, GameSoundCtrl::CueCount> Cues{{
    {"launch", GameSoundCtrl::EffectsChannel, 0.7f},
    {"rebound", GameSoundCtrl::EffectsChannel, 0.55f},
    {"split", GameSoundCtrl::EffectsChannel, 0.6f},
    {"pot", GameSoundCtrl::EffectsChannel, 0.8f},
    {"hole_full", GameSoundCtrl::EffectsChannel, 0.45f},
    {"win", GameSoundCtrl::InterfaceChannel, 0.8f},
    {"fail", GameSoundCtrl::InterfaceChannel, 0.6f},
    {"button", GameSoundCtrl::InterfaceChannel, 0.5f},
}};

// Clips are a few kilobytes; anything near this is not one of ours.
constexpr std::size_t MaxClipBytes = std::size_t{4} << 20;

std::size_t Index(Cue cue) { return static_cast<std::size_t>(cue); }

}  // namespace

void GameSoundCtrl::Describe(Engine::TypeBuilder<GameSoundCtrl>& b) { b.Base<Engine::Behaviour>(); }

const GameSoundCtrl::CueInfo& GameSoundCtrl::Info(Cue cue) { return Cues[Index(cue)]; }

bool GameSoundCtrl::SoundOn() {
    if (s_MutedRun) return false;
    // A whole number of any stored form: 0 is off, anything else (or nothing) on.
    return Engine::StoredSettings::Instance().GetWholeNumber(SettingKey).value_or(1) != 0;
}

void GameSoundCtrl::SetSoundOn(bool on) {
    s_MutedRun = false;
    Engine::StoredSettings& settings = Engine::StoredSettings::Instance();
    settings.SetInt(SettingKey, on ? 1 : 0);
    settings.Save();
    if (!on)
        if (GameSoundCtrl* sounds = Instance()) sounds->StopAll();
}

void GameSoundCtrl::MuteRun(bool muted) { s_MutedRun = muted; }

float GameSoundCtrl::ReboundVolume(float speed) {
    if (!(speed >= QuietestRebound)) return 0.0f;
    // Loudness follows the speed's square root: a ball at a quarter of full speed is heard at
    // half volume, so the slow rebounds at the end of a roll still come through.
    const float t = std::min(1.0f, std::sqrt((speed - QuietestRebound) / (LoudestRebound - QuietestRebound)));
    return Info(Cue::Rebound).Volume * (0.2f + 0.8f * t);
}

void GameSoundCtrl::HookButtons(Engine::SceneObject& root) {
    for (Engine::Button* button : root.GetComponentsInChildren<Engine::Button>(true))
        button->OnClick().Add(&GameSoundCtrl::OnButtonClicked);
}

void GameSoundCtrl::OnButtonClicked() {
    if (GameSoundCtrl* sounds = Instance()) sounds->Play(Cue::Button);
}

void GameSoundCtrl::OnCreate() {
    s_Instance = this;
    m_Rebounds.reserve(16);
    m_Audio = Owner().GetComponent<Vesk::AudioManager>();
    if (!m_Audio) m_Audio = &Owner().AddComponent<Vesk::AudioManager>();
    // The effects channel drops nothing by time: its sounds are capped by frame below.
    m_Audio->GetSourceCtrl(std::string(EffectsChannel)).MinInterval = 0.0f;
    m_Audio->GetSourceCtrl(std::string(InterfaceChannel)).MinInterval = InterfaceInterval;
    Listen(true);
}

void GameSoundCtrl::OnDestroy() {
    Listen(false);
    if (s_Instance.Get() == this || !s_Instance) s_Instance.Reset();
}

void GameSoundCtrl::Listen(bool on) {
    PlayEvents& events = PlayEvents::Instance();
    if (on) {
        events.Launched.Add({this, &GameSoundCtrl::OnLaunched});
        events.Rebounded.Add({this, &GameSoundCtrl::OnRebounded});
        events.Split.Add({this, &GameSoundCtrl::OnSplit});
        events.Potted.Add({this, &GameSoundCtrl::OnPotted});
        events.LevelEnded.Add({this, &GameSoundCtrl::OnLevelEnded});
    } else {
        events.Launched.Remove({this, &GameSoundCtrl::OnLaunched});
        events.Rebounded.Remove({this, &GameSoundCtrl::OnRebounded});
        events.Split.Remove({this, &GameSoundCtrl::OnSplit});
        events.Potted.Remove({this, &GameSoundCtrl::OnPotted});
        events.LevelEnded.Remove({this, &GameSoundCtrl::OnLevelEnded});
    }
}

void GameSoundCtrl::OnLaunched() { Play(Cue::Launch); }

void GameSoundCtrl::OnRebounded(float speed) { Play(Cue::Rebound, ReboundVolume(speed) / Info(Cue::Rebound).Volume); }

void GameSoundCtrl::OnSplit() { Play(Cue::Split); }

void GameSoundCtrl::OnPotted() {
    // The drop and the hole lighting up are one moment: a thud with a chime over it.
    Play(Cue::Pot);
    Play(Cue::HoleFull);
}

void GameSoundCtrl::OnLevelEnded(bool won) { Play(won ? Cue::Win : Cue::Fail); }

void GameSoundCtrl::Play(Cue cue, float strength) {
    if (!m_Audio || !SoundOn()) return;
    const CueInfo& info = Info(cue);
    const float volume = info.Volume * std::clamp(strength, 0.0f, 1.0f);
    if (!(volume > 0.0f)) return;
    if (info.Channel == EffectsChannel) {
        if (cue == Cue::Rebound) m_Rebounds.push_back(volume);
        else m_Pending[Index(cue)] = std::max(m_Pending[Index(cue)], volume);
        return;
    }
    if (const auto& clip = Clip(cue)) m_Audio->PlayOneShot(clip, std::string(info.Channel), volume);
}

void GameSoundCtrl::OnLateFrame() { Flush(); }

void GameSoundCtrl::Flush() {
    if (m_Rebounds.size() > MaxReboundsPerFrame) {
        std::partial_sort(m_Rebounds.begin(), m_Rebounds.begin() + MaxReboundsPerFrame, m_Rebounds.end(),
                          std::greater<>());
        m_Rebounds.resize(MaxReboundsPerFrame);
    }
    float total = 0.0f;
    for (float v : m_Pending) total += v;
    for (float v : m_Rebounds) total += v;
    if (total > 0.0f && m_Audio && SoundOn()) {
        const float scale = std::min(1.0f, MaxFrameVolume / total);
        const std::string channel(EffectsChannel);
        for (std::size_t i = 0; i < CueCount; ++i)
            if (m_Pending[i] > 0.0f)
                if (const auto& clip = Clip(static_cast<Cue>(i))) m_Audio->PlayOneShot(clip, channel, m_Pending[i] * scale);
        if (!m_Rebounds.empty())
            if (const auto& clip = Clip(Cue::Rebound))
                for (float v : m_Rebounds) m_Audio->PlayOneShot(clip, channel, v * scale);
    }
    m_Pending = {};
    m_Rebounds.clear();
}

const std::shared_ptr<Engine::AudioClip>& GameSoundCtrl::Clip(Cue cue) {
    Engine::AudioOutput& output = Engine::AudioOutput::Current();
    if (m_ClipsOutput != output.Id()) {
        // Clips of another output do not play on this one.
        m_Clips = {};
        m_Failed = {};
        m_ClipsOutput = output.Id();
    }
    const std::size_t i = Index(cue);
    if (m_Clips[i] || m_Failed[i]) return m_Clips[i];
    const std::string path = "Audio/" + std::string(Info(cue).Clip);
    try {
        if (m_Bytes[i].empty()) {
            const auto file = Engine::Resources::Find(path, {".wav"});
            if (!file) throw Engine::FormatError("no such file under the resources");
            m_Bytes[i] = Engine::AtomicFile::Read(*file, MaxClipBytes);
        }
        m_Clips[i] = output.Decode(m_Bytes[i], Engine::AudioEncoding::Wav, path);
    } catch (const std::exception& e) {
        m_Failed[i] = true;
        m_Bytes[i].clear();
        Engine::Log::Warningf("=== Sound '{}.wav' does not play: {} ===", path, e.what());
    }
    return m_Clips[i];
}

void GameSoundCtrl::StopAll() {
    if (!m_Audio) return;
    m_Audio->GetSourceCtrl(std::string(EffectsChannel)).Stop();
    m_Audio->GetSourceCtrl(std::string(InterfaceChannel)).Stop();
}
