// The SDL2_mixer output on SDL's "disk" driver, which writes the mixed sound to a file: a
// generated tone played on a channel is found sample for sample in what was written.
#include "engine/desktop/window/MixerAudioOutput.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioSourceCtrl.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AudioClip.h"
#include "engine/services/WaveFile.h"
#include "tests/support/ScratchDir.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

namespace {

// SDL_mixer may call ChannelFinished from its audio thread, so the test thread and the callback
// share the count under this lock.
std::mutex s_Mutex;
std::condition_variable s_Finished;
// Counts finished channels across tests, so a test that runs after another has to set it back to
// zero before it plays.
int s_Done = 0;

void ChannelFinished(int) {
    std::lock_guard lock(s_Mutex);
    ++s_Done;
    s_Finished.notify_all();
}

TEST(MixerAudioOutput, AToneOnAChannelReachesTheDevice) {
    TestSupport::ScratchDir dir("mixer_disk");
    const std::string out = (dir / "out.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);  // write as fast as it mixes
    Engine::RegisterCoreTypes();
    Engine::Runtime rt;
    {
        // SDL reads the driver and the file name from the environment when the device opens, so
        // the variables have to be set before this.
        auto mixer = Engine::MixerAudioOutput::Open(48000);
        ASSERT_TRUE(mixer);
        // The tone below is built for exactly this rate and channel count. With any other format
        // the mixer would convert it and the sample search could not match.
        ASSERT_EQ(mixer->Frequency(), 48000);
        ASSERT_EQ(mixer->Channels(), 2);
        auto previous = Engine::AudioOutput::SetCurrent(std::move(mixer));
        // A tenth of a second of a ramp no silence or noise makes, in the device's own format.
        std::vector<std::int16_t> tone;
        // Each value goes in twice, for left and right, so 4800 frames make 9600 samples. The
        // values run from 1000 to 1000 + 96 * 211 = 21256, which fits in 16 bits.
        for (int i = 0; i < 4800; ++i) tone.insert(tone.end(), 2, static_cast<std::int16_t>(1000 + (i % 97) * 211));
        const auto clip = Engine::AudioOutput::Current().Decode(Engine::WaveFile::Encode(tone, 48000, 2),
                                                                Engine::AudioEncoding::Wav, "tone");
        EXPECT_EQ(clip->Frames(), 4800);
        // Installed before the shot is played, so even a very early end of the channel is counted.
        Mix_ChannelFinished(&ChannelFinished);
        auto& audio = Engine::SceneObject::Create("Audio")->AddComponent<Vesk::AudioManager>();
        audio.PlayOneShot(clip, "sfx");
        {
            std::unique_lock lock(s_Mutex);
            // The predicate covers both a wakeup without cause and a channel that finished before
            // the wait began. The 20 seconds keep a shot that never ends from hanging the run.
            ASSERT_TRUE(s_Finished.wait_for(lock, std::chrono::seconds(20), [] { return s_Done > 0; }));
        }
        // Taken out before the device closes, so that channels halted by the closing no longer
        // reach the count.
        Mix_ChannelFinished(nullptr);
        Engine::AudioOutput::SetCurrent(std::move(previous));  // closes the device and its file
        std::ifstream file(out, std::ios::binary);
        const std::vector<char> raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The bytes are read as 16-bit samples, two bytes each, which is why the end below is half
        // the byte count.
        const auto* samples = reinterpret_cast<const std::int16_t*>(raw.data());
        const std::vector<std::int16_t> written(samples, samples + raw.size() / 2);
        // The tone may start anywhere, as the driver also writes the silence mixed before and
        // after it, so the whole run is searched for instead of compared at a fixed place.
        const auto found = std::search(written.begin(), written.end(), tone.begin(), tone.end());
        EXPECT_NE(found, written.end()) << written.size() << " samples written";
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(MixerAudioOutput, AOneShotAtHalfVolumeReachesTheDeviceAtHalfItsSamples) {
    TestSupport::ScratchDir dir("mixer_volume");
    const std::string out = (dir / "out.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    Engine::RegisterCoreTypes();
    Engine::Runtime rt;
    {
        auto previous = Engine::AudioOutput::SetCurrent(Engine::MixerAudioOutput::Open(48000));
        // The cast gives null if the current output is of any other type, so the test stops here
        // instead of searching a file the mixer never wrote.
        ASSERT_NE(dynamic_cast<Engine::MixerAudioOutput*>(&Engine::AudioOutput::Current()), nullptr);
        std::vector<std::int16_t> tone;
        for (int i = 0; i < 4800; ++i) tone.insert(tone.end(), 2, static_cast<std::int16_t>(1000 + (i % 97) * 211));
        const auto clip = Engine::AudioOutput::Current().Decode(Engine::WaveFile::Encode(tone, 48000, 2),
                                                                Engine::AudioEncoding::Wav, "tone");
        {
            std::lock_guard lock(s_Mutex);
            // The test above may have left this over zero, and then the wait below would return
            // before the shot had ended.
            s_Done = 0;
        }
        Mix_ChannelFinished(&ChannelFinished);
        auto& audio = Engine::SceneObject::Create("Audio")->AddComponent<Vesk::AudioManager>();
        audio.PlayOneShot(clip, "sfx", 0.5f);
        {
            std::unique_lock lock(s_Mutex);
            ASSERT_TRUE(s_Finished.wait_for(lock, std::chrono::seconds(20), [] { return s_Done > 0; }));
        }
        Mix_ChannelFinished(nullptr);
        Engine::AudioOutput::SetCurrent(std::move(previous));
        std::ifstream file(out, std::ios::binary);
        const std::vector<char> raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto* samples = reinterpret_cast<const std::int16_t*>(raw.data());
        const std::vector<std::int16_t> written(samples, samples + raw.size() / 2);
        // The mixer scales each sample by 64 of its 128 steps, rounding toward zero.
        std::vector<std::int16_t> half(tone.size());
        // The product is computed as int, so it cannot overflow 16 bits. A sample of 1000 becomes
        // 500, and 1211 becomes 605, its half of 605.5 cut toward zero.
        std::transform(tone.begin(), tone.end(), half.begin(), [](std::int16_t v) { return static_cast<std::int16_t>(v * 64 / 128); });
        EXPECT_NE(std::search(written.begin(), written.end(), half.begin(), half.end()), written.end());
        // The unscaled tone must be absent, or the volume would not have been applied to the one
        // shot that was played.
        EXPECT_EQ(std::search(written.begin(), written.end(), tone.begin(), tone.end()), written.end()) << "at full volume";
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(MixerAudioOutput, BrokenBytesAreAFormatErrorNamingTheClip) {
    TestSupport::ScratchDir dir("mixer_broken");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    auto mixer = Engine::MixerAudioOutput::Open();
    ASSERT_TRUE(mixer);
    // An Ogg stream begins with the letters "OggS", so a run of equal bytes cannot pass as one.
    const std::vector<std::uint8_t> junk(100, 7);
    try {
        mixer->Decode(junk, Engine::AudioEncoding::OggVorbis, "Sounds/theme");
        // FAIL records the failure and returns; it throws nothing, so the handler below does not
        // catch it.
        FAIL() << "junk decoded";
    } catch (const Engine::FormatError& e) {
        // Only this part of the message is looked for, so text around it may change, but the
        // clip's name and the format must stay in it.
        EXPECT_NE(std::string(e.what()).find("Sounds/theme: does not decode as Ogg Vorbis"), std::string::npos) << e.what();
    }
    // Closes the device and its file before the driver variable is taken back and the scratch
    // directory goes.
    mixer.reset();
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
