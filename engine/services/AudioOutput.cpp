/*
 * Holds the process-wide audio output and the counters that let clips and sources tell one output
 * from another. Each output takes an id when constructed, and each replacement moves the
 * generation, which makes voices opened earlier stale.
 */
#include "engine/services/AudioOutput.h"

#include "engine/services/SilentAudioOutput.h"

namespace Engine {
namespace {

std::unique_ptr<AudioOutput>& OutputSlot() {
    static std::unique_ptr<AudioOutput> current = std::make_unique<SilentAudioOutput>();
    return current;
}

// Starts at 1 because an AudioSource starts at 0, so its first play sees a mismatch and opens a
// voice.
std::uint64_t s_Generation = 1;
std::uint64_t s_NextId = 1;

}  // namespace

const char* AudioEncodingName(AudioEncoding encoding) {
    switch (encoding) {
    case AudioEncoding::Wav: return "WAV";
    case AudioEncoding::OggVorbis: return "Ogg Vorbis";
    case AudioEncoding::Mpeg: return "MPEG audio";
    }
    return "unknown";
}

AudioOutput::AudioOutput() : m_Id(s_NextId++) {}

AudioOutput& AudioOutput::Current() { return *OutputSlot(); }

std::uint64_t AudioOutput::Generation() { return s_Generation; }

std::unique_ptr<AudioOutput> AudioOutput::SetCurrent(std::unique_ptr<AudioOutput> output) {
    std::unique_ptr<AudioOutput> previous = std::move(OutputSlot());
    // The slot is refilled even for null, since Current() dereferences it unchecked.
    OutputSlot() = output ? std::move(output) : std::make_unique<SilentAudioOutput>();
    ++s_Generation;
    return previous;
}

}  // namespace Engine
