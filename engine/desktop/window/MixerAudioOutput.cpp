/*
 * Plays decoded clips through a fixed set of mixer channels. Open brings up the device and keeps
 * the format it got, Decode turns encoded bytes into a chunk marked with this output's Id, and the
 * play calls ignore clips marked otherwise. A voice number serves as its channel, as the group tag
 * of its one-shots and as the index into the table of held clips, which is how Stop reaches
 * everything a voice started.
 */
#include "engine/desktop/window/MixerAudioOutput.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/services/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Channels 0 to 31 are the voices and 32 to 63 the one-shots, 64 in all.
constexpr int AllChannels = MixerAudioOutput::Voices + MixerAudioOutput::ShotChannels;

}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(int frequency) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("audio: no sound ({}); the game stays silent", SDL_GetError());
        return nullptr;
    }
    // The Ogg and MPEG decoders are loaded only when asked for.
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    if ((Mix_Init(wanted) & wanted) != wanted)
        Log::Warningf("audio: some decoders are missing ({}); those clips will not load", Mix_GetError());
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warningf("audio: the device did not open ({}); the game stays silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int opened = 0, channels = 0;
    Uint16 format = 0;
    // The mixer may settle on another rate or channel count than was asked for, so the opened
    // values are kept; Decode computes clip lengths from them.
    Mix_QuerySpec(&opened, &format, &channels);
    return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput(opened, channels));
}

MixerAudioOutput::MixerAudioOutput(int frequency, int channels)
    : m_Frequency(frequency), m_Channels(channels), m_Taken(Voices, false), m_Playing(AllChannels) {
    Mix_AllocateChannels(AllChannels);
    Mix_ReserveChannels(Voices);
}

MixerAudioOutput::~MixerAudioOutput() {
    Mix_HaltChannel(-1);
    // Dropping the last reference to a clip frees its chunk, so this comes after the channels are
    // halted and before the mixer closes.
    m_Playing.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioOutput::Decode(std::span<const std::uint8_t> bytes, AudioEncoding encoding,
                                                    const std::string& name) {
    // The stream reads the caller's bytes in place and is closed by the load below, whose second
    // argument is 1. Empty input gives no stream and so throws.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw FormatError(name + ": " + SDL_GetError());
    // The mixer tells the encoding by the bytes; the caller's says what they were meant to be.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk)
        throw FormatError(name + ": does not decode as " + AudioEncodingName(encoding) + ": " + Mix_GetError());
    // Length is in frames of 16-bit samples: 192000 bytes in stereo are 192000 / (2 * 2) = 48000
    // frames.
    AudioClip::Info info{name, encoding, m_Frequency, m_Channels,
                         static_cast<std::int64_t>(chunk->alen) / (2 * m_Channels)};
    return std::make_shared<AudioClip>(std::move(info), Id(),
                                       std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); }));
}

bool MixerAudioOutput::Valid(Voice voice) const { return voice >= 0 && voice < Voices && m_Taken[voice]; }

AudioOutput::Voice MixerAudioOutput::OpenVoice() {
    for (Voice v = 0; v < Voices; ++v)
        if (!m_Taken[v]) {
            m_Taken[v] = true;
            return v;
        }
    Log::Warningf("audio: all {} voices are taken", Voices);
    return NoVoice;
}

void MixerAudioOutput::CloseVoice(Voice voice) {
    if (!Valid(voice)) return;
    // Must come before the flag is cleared, because Stop ignores a voice that is not taken.
    Stop(voice);
    m_Taken[voice] = false;
}

void MixerAudioOutput::Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop) {
    if (!Valid(voice) || !clip || clip->Decoder() != Id()) return;
    // Halted first, since the assignment below may release the last reference to the clip that was
    // playing.
    Mix_HaltChannel(voice);
    m_Playing[voice] = clip;
    if (Mix_PlayChannel(voice, static_cast<Mix_Chunk*>(clip->Data()), loop ? -1 : 0) < 0)
        Log::Warningf("audio: '{}' did not play: {}", clip->Name(), Mix_GetError());
}

void MixerAudioOutput::PlayOneShot(Voice voice, const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!Valid(voice) || !clip || clip->Decoder() != Id()) return;
    // The first free channel above the voices, as the mixer itself would pick; its volume is
    // set before the shot starts, so no part of it is mixed at the last shot's volume. Only
    // this thread starts channels, so a channel found free stays free until played.
    int channel = Voices;
    while (channel < AllChannels && Mix_Playing(channel)) ++channel;
    if (channel == AllChannels) {
        Log::Warningf("audio: one-shot '{}' dropped: all {} shot channels are busy", clip->Name(), ShotChannels);
        return;
    }
    // A volume of 0.5 becomes 64 of the mixer's 128; values outside 0 to 1 are clamped.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip->Data()), 0) < 0) {
        Log::Warningf("audio: one-shot '{}' dropped: {}", clip->Name(), Mix_GetError());
        return;
    }
    // The channel was idle, so the clip replaced here is no longer being mixed. A finished clip
    // stays held until its channel is used again.
    m_Playing[channel] = clip;
    // Overwrites the tag of the channel's last shot, so stopping that earlier voice does not cut
    // this one.
    Mix_GroupChannel(channel, voice);
}

void MixerAudioOutput::Stop(Voice voice) {
    if (!Valid(voice)) return;
    Mix_HaltChannel(voice);
    // The voice's own channel is not in its group, hence the separate halt above.
    Mix_HaltGroup(voice);
}

// Looks at the voice's own channel only; one-shots still sounding do not count.
bool MixerAudioOutput::IsPlaying(Voice voice) const { return Valid(voice) && Mix_Playing(voice) != 0; }

}  // namespace Engine
