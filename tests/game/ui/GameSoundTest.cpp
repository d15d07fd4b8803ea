// The game's sounds, headless: what the silent output was asked to play, from the shipped
// start-up scene driven by pointer events as a player drives it.
#include "tests/game/ui/GameUiFixture.h"

#include "engine/services/AudioClip.h"
#include "engine/services/AudioOutput.h"
#include "engine/services/SilentAudioOutput.h"
#include "game/core/PlayEvents.h"
#include "game/gameplay/GameSoundCtrl.h"
#include "game/ui/SoundSwitch.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

using namespace Engine;
using GameUiTest::Frame;
using Cue = GameSoundCtrl::Cue;

namespace {

/// One one-shot the output was asked for: its voice, clip and volume.
struct Shot {
    // -1 stays when the recorded call has no readable voice.
    int Voice = -1;
    std::string Clip;
    // Keeps full volume when the recorded call carries no volume part.
    float Volume = 1.0f;
};

// Swaps the audio output for one that records its calls as text and turns those lines back into
// shots. Shots consumes what it returns: each call begins where the last one ended, so the order
// of the calls decides what a test sees.
class GameSound : public GameUiTest::Game {
protected:
    void SetUp() override {
        Game::SetUp();
        // SetCurrent hands back the output it replaces; it is kept here until TearDown returns it.
        m_PreviousOutput = AudioOutput::SetCurrent(std::make_unique<SilentAudioOutput>());
    }
    void TearDown() override {
        // The mute is static and outlives a single game, so it is lifted here or the next test
        // would start silent.
        GameSoundCtrl::MuteRun(false);
        // The game is torn down while the silent output is still current; the earlier output comes
        // back last.
        Game::TearDown();
        AudioOutput::SetCurrent(std::move(m_PreviousOutput));
    }

    /// The one-shots asked for since the last call.
    std::vector<Shot> Shots() {
        const auto& calls = static_cast<SilentAudioOutput&>(AudioOutput::Current()).Calls();
        std::vector<Shot> out;
        for (std::size_t i = m_Seen; i < calls.size(); ++i) {
            // For example "shot 0 Audio/button @0.50" is read as voice 0, clip "button" and volume
            // 0.5.
            std::istringstream in(calls[i]);
            std::string kind, volume;
            Shot shot;
            in >> kind >> shot.Voice >> shot.Clip >> volume;
            // Other calls, such as a stop, are skipped but still count as seen.
            if (kind != "shot") continue;
            // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is
            // kept.
            shot.Clip = shot.Clip.substr(shot.Clip.rfind('/') + 1);
            // Drops the leading @ before the number is parsed.
            if (!volume.empty()) shot.Volume = std::stof(volume.substr(1));
            out.push_back(shot);
        }
        m_Seen = calls.size();
        return out;
    }
    static std::vector<std::string> Clips(const std::vector<Shot>& shots) {
        std::vector<std::string> out;
        for (const Shot& s : shots) out.push_back(s.Clip);
        return out;
    }
    void Enter() {
        Tap(EnterView()->EnterButton());
        rt->Tick(Frame);
        ASSERT_EQ(State(), GAME_STATE::GAME_STATE_GAMING) << log.Joined();
    }
    UI::SoundSwitch* SwitchOf(UIViewFlag flag) {
        UI::UIViewBase* view = Ui().GetView(flag);
        // Null when the view is not open, so tests check the result or rely on the view they have
        // just opened.
        return view ? view->Owner().GetComponentInChildren<UI::SoundSwitch>() : nullptr;
    }
    std::string StoredSound() {
        // "none" tells a switch that was never stored from one stored as 0.
        auto value = StoredSettings::Instance().GetWholeNumber(GameSoundCtrl::SettingKey);
        return value ? std::to_string(*value) : "none";
    }

private:
    std::unique_ptr<AudioOutput> m_PreviousOutput;
    // Index into the call list of the output installed in SetUp; it has no meaning for the list of
    // another output.
    std::size_t m_Seen = 0;
};

TEST_F(GameSound, ALevelIsHeardFromThePressToTheFanfare) {
    Start();
    EXPECT_TRUE(Shots().empty()) << "nothing before the first press";
    Enter();
    const auto press = Shots();
    ASSERT_EQ(Clips(press), std::vector<std::string>{"button"});
    EXPECT_FLOAT_EQ(press[0].Volume, GameSoundCtrl::Info(Cue::Button).Volume);

    Launch({0, 0, 6});
    rt->Tick(Frame);
    const auto launch = Shots();
    ASSERT_EQ(Clips(launch), std::vector<std::string>{"launch"});
    // The two voices are told apart by number: the button and the result phrase share one, the
    // launch and the hole sounds the other.
    EXPECT_NE(launch[0].Voice, press[0].Voice) << "effects and interface are two channels";

    ASSERT_GE(RunUntil([] { return GameDataMgr::Instance().IsComplete; }, 600), 0) << log.Joined();
    // The sounds of the last hole are collected after one more frame.
    rt->Tick(Frame);
    const auto pot = Shots();
    // Order matters here: the ball's own sound comes before that of the filled hole.
    EXPECT_EQ(Clips(pot), (std::vector<std::string>{"pot", "hole_full"}));
    for (const Shot& s : pot) EXPECT_EQ(s.Voice, launch[0].Voice);

    ASSERT_GE(RunUntil([&] { return ResultView() != nullptr; }, 60 * 5), 0) << log.Joined();
    const auto won = Shots();
    ASSERT_EQ(Clips(won), std::vector<std::string>{"win"});
    EXPECT_EQ(won[0].Voice, press[0].Voice);
    // A clip that is missing or cannot be decoded logs a warning, so a count of zero also shows
    // that the clips used here were loaded.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << log.Joined();
}

TEST_F(GameSound, AFailedLevelReboundsOffTheWallAndEndsOnTheFailPhrase) {
    Start();
    Enter();
    // Throws away the enter button's click, so the list below starts with the level.
    Shots();
    std::vector<Shot> heard;
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(RunUntil([&] { return Launcher() && Launcher()->WaitingBall(); }, 60 * 30), 0) << log.Joined();
        Launch({-4, 0, -7});
    }
    ASSERT_GE(RunUntil([&] { return ResultView() != nullptr; }, 60 * 60), 0) << log.Joined();
    // Read once after the result opens, so it holds the whole level in the order it was played.
    heard = Shots();
    const auto count = [&](const char* clip) {
        return std::count_if(heard.begin(), heard.end(), [&](const Shot& s) { return s.Clip == clip; });
    };
    EXPECT_EQ(count("launch"), 3);
    // At least three, because a ball may touch a wall more than once.
    EXPECT_GE(count("rebound"), 3) << "each ball meets the wall";
    for (const Shot& s : heard)
        if (s.Clip == "rebound") {
            EXPECT_GT(s.Volume, 0.0f);
            EXPECT_LE(s.Volume, GameSoundCtrl::Info(Cue::Rebound).Volume);
        }
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().Clip, "fail");
    EXPECT_EQ(count("win"), 0);
}

TEST_F(GameSound, ReboundsGetLouderWithSpeedUpToTheCuesVolume) {
    const float full = GameSoundCtrl::Info(Cue::Rebound).Volume;
    struct Case {
        float speed;
        float volume;
    };
    // Below 0.3 a contact is silent, at 0.3 it starts at a fifth of the full volume, and from
    // LoudestRebound on it stays at full. A speed that is not a number must give silence and not
    // reach the output.
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.29f, 0.0f}, Case{0.3f, 0.2f * full},
                         Case{GameSoundCtrl::LoudestRebound, full}, Case{100.0f, full},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}})
        EXPECT_FLOAT_EQ(GameSoundCtrl::ReboundVolume(c.speed), c.volume) << c.speed;
    float last = 0.0f;
    // Walks through the range in steps of 0.1; the volume may stay level but must not drop.
    for (float speed = 0.3f; speed <= 12.0f; speed += 0.1f) {
        const float v = GameSoundCtrl::ReboundVolume(speed);
        EXPECT_GE(v, last) << speed;
        last = v;
    }
    EXPECT_GT(GameSoundCtrl::ReboundVolume(2.0f), 2.0f * GameSoundCtrl::ReboundVolume(0.35f))
        << "a slow roll is soft, a hit is not";
}

TEST_F(GameSound, ATenBallFrameStartsAFewReboundsWithinOneBudget) {
    Start();
    Shots();
    PlayEvents& events = PlayEvents::Instance();
    // Ten balls hit the walls in one frame, while one splits and another drops into a hole.
    for (int i = 0; i < 10; ++i) events.Rebounded(1.0f + static_cast<float>(i));
    // Two splits in one frame must be heard as one, which is why three sounds besides the rebounds
    // are expected below.
    events.Split();
    events.Split();
    events.Potted();
    // The events are only gathered until this frame, where the limit on rebounds and the shared
    // volume budget are applied.
    rt->Tick(Frame);
    const auto shots = Shots();
    const auto rebounds = std::count_if(shots.begin(), shots.end(), [](const Shot& s) { return s.Clip == "rebound"; });
    EXPECT_EQ(rebounds, GameSoundCtrl::MaxReboundsPerFrame);
    EXPECT_EQ(Clips(shots).size(), std::size_t(GameSoundCtrl::MaxReboundsPerFrame) + 3) << "one split, pot and hole";
    float total = 0.0f;
    for (const Shot& s : shots) total += s.Volume;
    // The recorded volumes have two decimals, so the sum may be slightly off; the slack covers
    // that rounding.
    EXPECT_LE(total, GameSoundCtrl::MaxFrameVolume + 0.02f);
    EXPECT_GT(total, GameSoundCtrl::MaxFrameVolume - 0.05f) << "scaled to the budget, not below it";
    // The loudest rebounds are kept, in their proportions.
    std::vector<float> kept;
    for (const Shot& s : shots)
        if (s.Clip == "rebound") kept.push_back(s.Volume);
    std::sort(kept.begin(), kept.end());
    // The speeds were 1 to 10 and the kept ones run from 8 to 10. Scaling every sound by the same
    // factor leaves the ratio of loudest to quietest unchanged.
    EXPECT_NEAR(kept.back() / kept.front(), GameSoundCtrl::ReboundVolume(10.0f) / GameSoundCtrl::ReboundVolume(8.0f),
                0.05f);

    // A quiet frame is not scaled.
    events.Rebounded(2.0f);
    // Nothing may be left over from the crowded frame: one rebound gives one shot, at its own
    // volume.
    rt->Tick(Frame);
    const auto one = Shots();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].Volume, GameSoundCtrl::ReboundVolume(2.0f), 0.01f);
}

TEST_F(GameSound, TheSwitchSilencesTheGameAndIsStored) {
    Start();
    UI::SoundSwitch* sound = SwitchOf(UIViewFlag::ui_game_enter);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Label()->GetText(), UI::SoundSwitch::OnText) << "on by default";
    EXPECT_EQ(StoredSound(), "none");
    Tap(sound->SwitchButton());
    EXPECT_EQ(sound->Label()->GetText(), UI::SoundSwitch::OffText);
    // The press stores the value at once, without a frame in between.
    EXPECT_EQ(StoredSound(), "0");
    StoredSettings::Instance().Flush();
    std::ifstream file(StoredSettings::Instance().FilePath());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("\"Sound\": 0"), std::string::npos) << "saved at once: " << text.str();

    Enter();
    Launch({0, 0, 6});
    ASSERT_GE(RunUntil([&] { return ResultView() != nullptr; }, 60 * 10), 0) << log.Joined();
    // This is the first call of Shots in the test, so it covers everything since Start, a whole
    // won level included.
    EXPECT_TRUE(Shots().empty()) << "the switch's own press is not heard either";

    // After a restart the switch is still off, and turning it on is confirmed by its click.
    Restart();
    Start();
    // The restart destroyed the earlier view, so the switch has to be looked up again before it is
    // used.
    sound = SwitchOf(UIViewFlag::ui_game_enter);
    EXPECT_EQ(sound->Label()->GetText(), UI::SoundSwitch::OffText);
    Tap(sound->SwitchButton());
    EXPECT_EQ(sound->Label()->GetText(), UI::SoundSwitch::OnText);
    EXPECT_EQ(StoredSound(), "1");
    // Turning the sound on is audible because the click is played after the switch has changed;
    // turning it off is silent for the same reason.
    EXPECT_EQ(Clips(Shots()), std::vector<std::string>{"button"});
}

TEST_F(GameSound, ThePauseViewSwitchStopsWhatPlays) {
    Start();
    Enter();
    Launch({0, 0, 6});
    rt->Tick(Frame);
    Tap(MainView().Owner().GetTransform().Find("PauseBtn")->Owner().GetComponent<Button>());
    rt->Tick(Frame);
    ASSERT_NE(PauseView(), nullptr);
    // Also marks these three as seen, so the last check of the test covers just what follows the
    // switch.
    EXPECT_EQ(Clips(Shots()), (std::vector<std::string>{"button", "launch", "button"}));
    UI::SoundSwitch* sound = SwitchOf(UIViewFlag::ui_game_pause);
    ASSERT_NE(sound, nullptr);
    Tap(sound->SwitchButton());
    EXPECT_EQ(StoredSound(), "0");
    const auto& calls = static_cast<SilentAudioOutput&>(AudioOutput::Current()).Calls();
    // The last two recorded calls must both begin with "stop "; rfind with position 0 matches at
    // the start of the text alone. The three shots before guarantee that there are two calls to
    // step back over.
    EXPECT_EQ(std::count_if(calls.end() - 2, calls.end(), [](const std::string& c) { return c.rfind("stop ", 0) == 0; }), 2)
        << "both channels stop: " << calls.back();
    EXPECT_TRUE(Shots().empty());
}

TEST_F(GameSound, MuteStartsTheRunSilentWithoutTouchingTheStoredSwitch) {
    // Set before the scene loads, so the switch shows off from its first frame although nothing is
    // stored.
    GameSoundCtrl::MuteRun(true);
    Start();
    UI::SoundSwitch* sound = SwitchOf(UIViewFlag::ui_game_enter);
    EXPECT_EQ(sound->Label()->GetText(), UI::SoundSwitch::OffText);
    Enter();
    Launch({0, 0, 6});
    rt->RunFrames(30, Frame);
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(StoredSound(), "none");
}

TEST_F(GameSound, ThePressAfterMuteTurnsTheSoundOn) {
    GameSoundCtrl::MuteRun(true);
    Start();
    Tap(SwitchOf(UIViewFlag::ui_game_enter)->SwitchButton());
    EXPECT_TRUE(GameSoundCtrl::SoundOn());
    // The press stores a real choice: the switch showed off because of the mute, so it turns to on
    // and writes 1 where nothing was stored.
    EXPECT_EQ(StoredSound(), "1");
    EXPECT_EQ(Clips(Shots()), std::vector<std::string>{"button"});
}

TEST_F(GameSound, ClipsAreDecodedAgainForANewOutput) {
    Start();
    // Off and on again: the second press plays the click, so the clip has been decoded for the
    // first output.
    Tap(SwitchOf(UIViewFlag::ui_game_enter)->SwitchButton());
    Tap(SwitchOf(UIViewFlag::ui_game_enter)->SwitchButton());
    ASSERT_EQ(Clips(Shots()), std::vector<std::string>{"button"});
    rt->RunFrames(6, Frame);  // past the interface channel's interval
    // A window opening installs its own output: what the old one decoded does not play there.
    auto previous = AudioOutput::SetCurrent(std::make_unique<SilentAudioOutput>());
    Tap(EnterView()->EnterButton());
    // Read directly, since m_Seen counts the calls of the old output.
    const auto& calls = static_cast<SilentAudioOutput&>(AudioOutput::Current()).Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "shot 0 Audio/button @0.50");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << log.Joined();
}

TEST_F(GameSound, AStoredSwitchOfAnotherFormStillReads) {
    struct Case {
        const char* json;
        bool on;
    };
    // A zero turns the sound off whether written as 0, 0.0 or text. True and a text that is no
    // number both read as on.
    for (const Case c : {Case{"0", false}, Case{"1", true}, Case{"0.0", false}, Case{"\"0\"", false},
                         Case{"true", true}, Case{"\"off\"", true}}) {
        StoredSettings::Instance().DeleteAll();
        StoredSettings::Instance().Save();
        // The cleared settings are written out first, so that no queued save can replace the file
        // written by hand below.
        StoredSettings::Instance().Flush();
        {
            // The inner block closes the stream, so the text is on disk before the settings are
            // read again.
            std::ofstream out(StoredSettings::Instance().FilePath());
            out << "{\"Sound\": " << c.json << "}";
        }
        StoredSettings::SetDataDirectory(m_DataDir);  // reads the file again
        EXPECT_EQ(GameSoundCtrl::SoundOn(), c.on) << c.json;
    }
}

TEST_F(GameSound, AMissingOrBrokenClipIsLoggedOnceAndTheOthersPlay) {
    namespace fs = std::filesystem;
    // A resource folder with one good clip, one broken clip and no pot clip at all; TearDown puts
    // the real root back.
    const fs::path root = m_DataDir / "res";
    fs::create_directories(root / "Audio");
    fs::copy_file(GameUiTest::RepoResources() / "Audio" / "button.wav", root / "Audio" / "button.wav");
    std::ofstream(root / "Audio" / "launch.wav") << "not a wave";
    Resources::SetRoot(root);
    GameSoundCtrl& sounds = SceneObject::Create("Sound")->AddComponent<GameSoundCtrl>();
    // The second round shows that a failure is remembered: two bad clips played twice give two
    // warnings, not four.
    for (int i = 0; i < 2; ++i) {
        sounds.Play(Cue::Launch);
        sounds.Play(Cue::Pot);
        sounds.Play(Cue::Button);
        rt->RunFrames(6, Frame);  // past the interface channel's interval
    }
    EXPECT_EQ(Clips(Shots()), (std::vector<std::string>{"button", "button"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << log.Joined();
    EXPECT_TRUE(log.Contains("Audio/launch.wav")) << log.Joined();
    EXPECT_TRUE(log.Contains("Audio/pot.wav")) << log.Joined();
}

TEST_F(GameSound, ARunPlaysTheSameWithoutItsSounds) {
    auto play = [&](bool withSound) {
        Start();
        // Removed before the level is entered, so the whole run goes without the sound component.
        if (!withSound) SceneObject::DestroyNow(rt->ActiveScene().Find("Sound"));
        Enter();
        Launch({2, 0, 6});
        std::vector<Vec3> path;
        for (int i = 0; i < 240; ++i) {
            rt->Tick(Frame);
            // Balls are gathered from both scenes, so one that moves between them stays in the
            // path. Since the number of balls per frame goes into the list too, a ball that is
            // missing in one run makes the paths differ.
            for (Scene* scene : {&rt->ActiveScene(), &rt->PersistentScene()})
                for (const auto& root : scene->Roots())
                    for (LauncherObject* ball : root->GetComponentsInChildren<LauncherObject>())
                        path.push_back(ball->GetTransform().Position());
        }
        return path;
    };
    const auto heard = play(true);
    // Confirms that the first run really had sound; otherwise two silent runs would be compared.
    EXPECT_FALSE(Shots().empty());
    Restart();
    const auto silent = play(false);
    EXPECT_TRUE(Shots().empty());
    // Two empty paths would be equal and prove nothing.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard, silent);
}

}  // namespace
