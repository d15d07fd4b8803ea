// Named audio channels, headless: the silent output records what the channels play, so the
// rules show without a sound device (one-shots spaced per channel, music not restarted).
#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AudioClip.h"
#include "engine/services/AudioOutput.h"
#include "engine/services/AudioSource.h"
#include "engine/services/SilentAudioOutput.h"
#include "engine/services/WaveFile.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioSourceCtrl.h"

#include "examples/ExampleCheck.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

int main() {
    Engine::RegisterCoreTypes();
    // [doc:output]
    // Headless runs play into a silent output; the window installs the real device. This
    // example installs its own silent one to read what was played.
    Engine::AudioOutput::SetCurrent(std::make_unique<Engine::SilentAudioOutput>());
    auto& output = static_cast<Engine::SilentAudioOutput&>(Engine::AudioOutput::Current());
    const std::vector<std::uint8_t> wave = Engine::WaveFile::Encode(std::vector<std::int16_t>(800, 1000), 8000, 1);
    std::shared_ptr<Engine::AudioClip> click = output.Decode(wave, Engine::AudioEncoding::Wav, "click");
    std::shared_ptr<Engine::AudioClip> song = output.Decode(wave, Engine::AudioEncoding::Wav, "song");
    // [/doc:output]

    // [doc:channels]
    Engine::Runtime runtime;
    Vesk::AudioManager& audio = Engine::SceneObject::Create("Audio")->AddComponent<Vesk::AudioManager>();
    audio.GetSourceCtrl("ui").MinInterval = 0.5f;  // a channel is a child object, made on first use

    audio.PlayOneShot(click, "ui");
    runtime.RunFrames(6);            // 0.1 s later...
    audio.PlayOneShot(click, "ui");  // ...dropped: the ui channel plays a shot at most every 0.5 s
    audio.PlayOneShot(click, "sfx"); // another channel plays at once

    audio.PlayAudioLoop(song, "music");
    audio.PlayAudioLoop(song, "music");  // the song already plays: not restarted
    // output.Calls() == {"shot 0 click", "shot 1 click", "play 2 song loop"}
    // [/doc:channels]
    const std::vector<std::string>& calls = output.Calls();
    Examples::Expect("calls", calls.size(), 3u);
    if (calls.size() == 3) {
        Examples::Expect("first", calls[0], "shot 0 click");
        Examples::Expect("second", calls[1], "shot 1 click");
        Examples::Expect("third", calls[2], "play 2 song loop");
    }
    Examples::Expect("music playing", audio.GetSourceCtrl("music").Source().IsPlaying(), true);
    return Examples::Result();
}
