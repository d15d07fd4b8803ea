/*
 * Checks which sounds reach the audio device when they are asked for through named channels, the
 * enable and disable player, or a source directly. A silent output stands in for the device and
 * records each accepted request as a line of text such as "shot 0 click", and the tests compare
 * those lines or count how many were added. Time moves only when a test ticks the runtime, which
 * decides whether two shots on one channel are far enough apart.
 */
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioSourceCtrl.h"
#include "framework/audio/AudioSourceEx.h"
#include "framework/audio/AudioSourcePlayer.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AudioClip.h"
#include "engine/services/AudioSource.h"
#include "engine/services/SilentAudioOutput.h"
#include "engine/services/WaveFile.h"
#include "tests/support/FrameStep.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Engine::SceneObject;
using Vesk::AudioManager;

/// A runtime with the silent output installed fresh, and clips decoded by it.
class AudioChannels : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterCoreTypes();
        // SetCurrent hands back the output it replaces, which is kept so that TearDown can put it
        // back for later tests.
        m_Previous = Engine::AudioOutput::SetCurrent(std::make_unique<Engine::SilentAudioOutput>());
        // The cast relies on the line above having just installed this type. The pointer owns
        // nothing and is stale once TearDown swaps the output.
        m_Output = static_cast<Engine::SilentAudioOutput*>(&Engine::AudioOutput::Current());
    }
    void TearDown() override { Engine::AudioOutput::SetCurrent(std::move(m_Previous)); }

    // 100 mono samples at 8000 Hz last 12.5 ms. The clip is decoded by the installed output, since
    // a source does not play a clip that came from another one.
    std::shared_ptr<Engine::AudioClip> Clip(const std::string& name) {
        const auto wave = Engine::WaveFile::Encode(std::vector<std::int16_t>(100, 1), 8000, 1);
        return m_Output->Decode(wave, Engine::AudioEncoding::Wav, name);
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame, so 0.3 s becomes int(18.5) = 18 ticks even
        // if the product falls a little short of 18.
        for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i) rt.Tick(TestSupport::Frame);
    }
    std::vector<std::string> Calls() const { return m_Output->Calls(); }

    Engine::Runtime rt;
    Engine::SilentAudioOutput* m_Output = nullptr;

private:
    std::unique_ptr<Engine::AudioOutput> m_Previous;
};

TEST_F(AudioChannels, OneShotsKeepTheirIntervalPerChannel) {
    AudioManager& audio = SceneObject::Create("Audio")->AddComponent<AudioManager>();
    const auto click = Clip("click");
    struct Case {
        float gap;
        int played;
    };
    // The first shot always plays (the last shot time starts at minus infinity).
    for (const Case c : {Case{0.3f, 1}, Case{0.6f, 2}, Case{0.0f, 1}}) {
        // Each gap gets a channel of its own, such as "ui0.300000", so the shots of one case
        // cannot hold back those of the next.
        const std::string channel = "ui" + std::to_string(c.gap);
        const std::size_t before = Calls().size();
        audio.PlayOneShot(click, channel);
        Seconds(c.gap);
        // With the channel's default interval a shot 0.3 s after the last is dropped and one 0.6 s
        // after it plays.
        audio.PlayOneShot(click, channel);
        EXPECT_EQ(Calls().size() - before, std::size_t(c.played)) << c.gap;
        Seconds(1);
    }
    // Two channels at the same moment both play.
    const std::size_t before = Calls().size();
    audio.PlayOneShot(click, "left");
    audio.PlayOneShot(click, "right");
    EXPECT_EQ(Calls().size() - before, 2u);
    audio.PlayOneShot(nullptr, "left");  // an absent clip is ignored
    EXPECT_EQ(Calls().size() - before, 2u);
}

TEST_F(AudioChannels, AOneShotPlaysAtItsVolumeHeldBetweenSilenceAndFull) {
    AudioManager& audio = SceneObject::Create("Audio")->AddComponent<AudioManager>();
    // Without an interval all six shots can play, though no time passes between them.
    audio.GetSourceCtrl("sfx").MinInterval = 0.0f;
    const auto tick = Clip("tick");
    struct Case {
        float volume;
        const char* call;
    };
    // A volume that is not a number must not reach the device as whatever it happens to read.
    for (const Case c : {Case{1.0f, "shot 0 tick"}, Case{0.25f, "shot 0 tick @0.25"}, Case{0.0f, "shot 0 tick @0.00"},
                         Case{-3.0f, "shot 0 tick @0.00"}, Case{7.0f, "shot 0 tick"},
                         Case{std::numeric_limits<float>::quiet_NaN(), "shot 0 tick @0.00"}}) {
        audio.PlayOneShot(tick, "sfx", c.volume);
        // Full volume is recorded without a suffix, so 7 held down to 1 reads the same as 1, while
        // -3 and not-a-number both read as 0.00.
        EXPECT_EQ(Calls().back(), c.call) << c.volume;
    }
}

TEST_F(AudioChannels, MusicIsNotRestartedByTheClipItPlays) {
    AudioManager& audio = SceneObject::Create("Audio")->AddComponent<AudioManager>();
    const auto song = Clip("song"), other = Clip("other");
    audio.PlayAudioLoop(song, "music");
    Seconds(0.5f);
    // The clip is far shorter than the half second that passed, but it loops and so still counts
    // as playing; no second call is recorded.
    audio.PlayAudioLoop(song, "music");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"play 0 song loop"}));
    audio.PlayAudioLoop(other, "music");
    EXPECT_EQ(Calls().back(), "play 0 other loop");
    EXPECT_TRUE(audio.GetSourceCtrl("music").Source().IsPlaying());
    audio.GetSourceCtrl("music").Stop();
    EXPECT_FALSE(audio.GetSourceCtrl("music").Source().IsPlaying());
}

TEST_F(AudioChannels, ChannelsAreChildrenMadeOnceOrFoundAtCreation) {
    SceneObject* root = SceneObject::Create("Audio");
    // This channel exists before the manager is added, so the manager must pick it up as it is
    // created.
    SceneObject::Create("voice", &root->GetTransform())->AddComponent<Vesk::AudioSourceCtrl>();
    AudioManager& audio = root->AddComponent<AudioManager>();
    EXPECT_EQ(&audio.GetSourceCtrl("voice").Owner(), root->Children()[0].get());  // found, not made
    Vesk::AudioSourceCtrl& sfx = audio.GetSourceCtrl("sfx");
    EXPECT_EQ(&audio.GetSourceCtrl("sfx"), &sfx);
    EXPECT_EQ(root->Children().size(), 2u);
    EXPECT_EQ(sfx.Owner().GetComponents<Engine::AudioSource>().size(), 1u);
    EXPECT_EQ(AudioManager::Ins(), &audio);

    SceneObject* twice = SceneObject::Create("Twice");
    // While the object is inactive the manager does not look for its channels, so the clash of two
    // children with the same name is thrown by SetActive and not by AddComponent.
    twice->SetActive(false);
    for (int i = 0; i < 2; ++i) SceneObject::Create("same", &twice->GetTransform())->AddComponent<Vesk::AudioSourceCtrl>();
    twice->AddComponent<AudioManager>();
    EXPECT_THROW(twice->SetActive(true), Engine::InvalidOperationError);
}

TEST_F(AudioChannels, PlayerSoundsOnEnableAndDisable) {
    SceneObject::Create("Audio")->AddComponent<AudioManager>();
    SceneObject* button = SceneObject::Create("Button");
    // Kept inactive until the clips and the group are set; otherwise the enable sound would be
    // asked for with no clip.
    button->SetActive(false);
    auto& player = button->AddComponent<Vesk::AudioSourcePlayer>();
    player.EnableClip = Clip("open");
    player.DisableClip = Clip("close");
    player.GroupName = "ui";
    button->SetActive(true);
    // Both sounds share the channel "ui", so without this second the close sound would fall inside
    // the interval and be dropped.
    Seconds(1);
    button->SetActive(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"shot 0 open", "shot 0 close"}));
}

TEST_F(AudioChannels, PlayClipLeavesTheSameClipPlaying) {
    auto& source = SceneObject::Create("S")->AddComponent<Engine::AudioSource>();
    const auto a = Clip("a"), b = Clip("b");
    Vesk::AudioSourceEx::PlayClip(source, a);
    // No time passes between these calls, so a is still playing and the repeat records nothing; b
    // then replaces it on the same source.
    Vesk::AudioSourceEx::PlayClip(source, a);
    Vesk::AudioSourceEx::PlayClip(source, b);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"play 0 a", "play 0 b"}));
}

TEST_F(AudioChannels, AClipOfAnotherOutputIsNotPlayed) {
    Engine::SilentAudioOutput elsewhere;
    const auto foreign =
        elsewhere.Decode(Engine::WaveFile::Encode(std::vector<std::int16_t>(10, 0), 8000, 1), Engine::AudioEncoding::Wav, "x");
    auto& source = SceneObject::Create("S")->AddComponent<Engine::AudioSource>();
    source.SetClip(foreign);
    // Play must quietly do nothing here: it neither throws nor hands the foreign clip to the
    // current output.
    source.Play();
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
