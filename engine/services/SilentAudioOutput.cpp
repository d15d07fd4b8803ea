/*
 * Imitates an audio device without sound: it checks clips, hands out voices from a fixed table and
 * logs play, one-shot and stop calls as text. Voice calls go through Valid first, so a closed or
 * out-of-range voice is ignored. Playing state is just a flag, set by Play and cleared by Stop or
 * by closing the voice.
 */
#include "engine/services/SilentAudioOutput.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/services/AudioClip.h"
#include "engine/services/WaveFile.h"

#include <fmt/format.h>

namespace Engine {
namespace {

bool OggSignature(std::span<const std::uint8_t> b) {
    return b.size() >= 4 && b[0] == 'O' && b[1] == 'g' && b[2] == 'g' && b[3] == 'S';
}

bool MpegSignature(std::span<const std::uint8_t> b) {
    if (b.size() >= 3 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') return true;
    // The first eleven bits must be set: 0xFF, then the top three of the next byte. 0xFB passes,
    // as 0xFB & 0xE0 is 0xE0; 0x1B does not.
    return b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;  // a frame sync
}

}  // namespace

std::shared_ptr<AudioClip> SilentAudioOutput::Decode(std::span<const std::uint8_t> bytes, AudioEncoding encoding,
                                                     const std::string& name) {
    AudioClip::Info info{name, encoding};
    switch (encoding) {
    case AudioEncoding::Wav: {
        // Read gets the clip's name as well as its bytes. Only this case fills in the
        // measurements; the others leave them at 0, meaning unknown.
        const WaveFile::Format f = WaveFile::Read(bytes, name);
        info.Frequency = f.Frequency;
        info.Channels = f.Channels;
        info.Frames = f.Frames;
        break;
    }
    case AudioEncoding::OggVorbis:
        if (!OggSignature(bytes)) throw FormatError(name + ": not an Ogg stream");
        break;
    case AudioEncoding::Mpeg:
        if (!MpegSignature(bytes)) throw FormatError(name + ": not MPEG audio");
        break;
    }
    // There are no samples to keep, so the data is null. The id ties the clip to this output.
    return std::make_shared<AudioClip>(std::move(info), Id(), nullptr);
}

// The range tests come first and guard the array index; NoVoice (-1) fails at once.
bool SilentAudioOutput::Valid(Voice voice) const { return voice >= 0 && voice < MaxVoices && m_Voices[voice].Open; }

void SilentAudioOutput::Note(std::string call) {
    // Trims in blocks, so the costly shift happens once per 1024 calls: at 4096 entries the oldest
    // 1024 go, and the new call makes 3073.
    if (m_Calls.size() >= 4096) m_Calls.erase(m_Calls.begin(), m_Calls.begin() + 1024);
    m_Calls.push_back(std::move(call));
}

AudioOutput::Voice SilentAudioOutput::OpenVoice() {
    // The lowest free number wins, so a closed voice is soon reused.
    for (Voice v = 0; v < MaxVoices; ++v)
        if (!m_Voices[v].Open) {
            m_Voices[v] = {true, false};
            return v;
        }
    Log::Warningf("audio: all {} voices are taken", MaxVoices);
    return NoVoice;
}

void SilentAudioOutput::CloseVoice(Voice voice) {
    if (Valid(voice)) m_Voices[voice] = {};
}

void SilentAudioOutput::Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop) {
    if (!Valid(voice) || !clip) return;
    m_Voices[voice].Playing = true;
    Note("play " + std::to_string(voice) + " " + clip->Name() + (loop ? " loop" : ""));
}

void SilentAudioOutput::PlayOneShot(Voice voice, const std::shared_ptr<AudioClip>& clip, float volume) {
    // A one-shot leaves Playing alone, since IsPlaying reports only the voice's own clip.
    if (!Valid(voice) || !clip) return;
    std::string call = "shot " + std::to_string(voice) + " " + clip->Name();
    // Full volume adds no suffix; 0.25 adds " @0.25".
    if (volume < 1.0f) call += fmt::format(" @{:.2f}", volume);
    Note(std::move(call));
}

void SilentAudioOutput::Stop(Voice voice) {
    if (!Valid(voice)) return;
    m_Voices[voice].Playing = false;
    Note("stop " + std::to_string(voice));
}

bool SilentAudioOutput::IsPlaying(Voice voice) const { return Valid(voice) && m_Voices[voice].Playing; }

}  // namespace Engine
