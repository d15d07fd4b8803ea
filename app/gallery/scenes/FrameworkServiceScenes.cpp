// The application framework's services working in the window: a picture loaded from a file
// and over a local address, audio channels, delayed actions with a countdown, object pools.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/services/AudioClip.h"
#include "engine/services/AudioOutput.h"
#include "engine/services/AudioSource.h"
#include "engine/services/WaveFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/asset/Asset.h"
#include "framework/asset/LocalHttpServer.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioSourceCtrl.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolSpawnManager.h"
#include "framework/routine/SingleRoutine.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Gallery::Page;
namespace Ui = Gallery::Ui;

// Two copies of one picture: read from its file, and served by a server on 127.0.0.1.
struct AssetShow {
    // A member, not a local of the constructor, so the server exists before the constructor body
    // files its route and lives as long as the show.
    Vesk::LocalHttpServer Server;

    explicit AssetShow(Page& page) {
        const auto file = Engine::Resources::Root() / "Gallery/quadrants.png";
        const Vesk::Asset local = Vesk::Asset::CreateForLocalFile(std::filesystem::absolute(file).string());
        Ui::Label(page.Content(), "FileTitle", {40, 980, 300, 40}, "From " + local.NameWithExt());
        Show(page, local.LoadSprite(), {40, 620, 300, 300});

        Vesk::LocalHttpServer::Route route;
        // If the file can't be read, the route is still filed, with its Body left at the default.
        // The page is built all the same, and Show goes by whether a sprite came back.
        if (auto bytes = local.LoadBytes()) route.Body = std::move(*bytes);
        route.ContentType = "image/png";
        // The route has to be filed before the remote sprite is loaded below, and under the same
        // path that is passed to Url.
        Server.Serve("/quadrants.png", std::move(route));
        const Vesk::Asset remote = Vesk::Asset::CreateForNetwork(Server.Url("/quadrants.png"));
        Ui::Label(page.Content(), "HttpTitle", {380, 980, 320, 40}, "Over http://127.0.0.1", 24);
        Show(page, remote.LoadSprite(), {380, 620, 300, 300});
        Ui::Label(page.Content(), "Url", {40, 540, 640, 40}, local.GetUrl(), 18, Engine::TextAnchor::MiddleLeft,
                  Ui::Colors::Dim);
    }

    // A null sprite is accepted: the panel then keeps the bar colour and gets a "did not load"
    // label. A loaded one is tinted white, which leaves its own colours unchanged.
    static void Show(Page& page, std::shared_ptr<Engine::Sprite> sprite, Engine::Rect rect) {
        Engine::Image& image = Ui::Panel(page.Content(), "Picture", rect, sprite ? Engine::Color::White() : Ui::Colors::Bar);
        if (sprite) image.SetSprite(std::move(sprite));
        else Ui::Label(image.Owner(), "Missing", {10, 130, 280, 40}, "did not load");
    }
};

// Builds a sine wave as 16-bit stereo samples, wraps them as a WAV file in memory and has the
// current audio output decode that into a clip. One second gives 48000 frames, so 96000 samples.
std::shared_ptr<Engine::AudioClip> Tone(const std::string& name, double hertz, double seconds) {
    const int rate = 48000;
    std::vector<std::int16_t> samples;
    const int frames = static_cast<int>(rate * seconds);
    for (int i = 0; i < frames; ++i) {
        // The volume ramps over 480 frames, 10 ms at this rate, at both ends: 0 at frame 0, 0.5 at
        // frame 240, full from 480. A looped tone therefore dips briefly where it joins itself.
        const double fade = std::min(1.0, std::min(i, frames - i) / 480.0);  // no clicks at the ends
        // Each frame is inserted twice, once for left and once for right, matching the 2 channels
        // given to Encode. The peak of 6000 is well within the 16-bit limit of 32767.
        samples.insert(samples.end(), 2, static_cast<std::int16_t>(6000 * fade * std::sin(2 * M_PI * hertz * i / rate)));
    }
    return Engine::AudioOutput::Current().Decode(Engine::WaveFile::Encode(samples, rate, 2), Engine::AudioEncoding::Wav,
                                                 name);
}

// Channels "sfx" and "music": buttons for one-shots (at most one each half second) and a
// looping tune that the same button does not restart.
struct AudioShow {
    Engine::Image* MusicLight = nullptr;
    Engine::Text* Status = nullptr;
    Vesk::AudioManager* Audio = nullptr;
    int Played = 0;

    explicit AudioShow(Page& page) {
        Audio = &Engine::SceneObject::Create("Audio")->AddComponent<Vesk::AudioManager>();
        // The button callbacks hold their own shared pointers to these clips, which keeps them
        // alive after the constructor's locals are gone.
        auto beep = Tone("beep", 880, 0.15), low = Tone("low", 440, 0.15), tune = Tone("tune", 330, 1.0);
        auto other = Tone("tune2", 392, 1.0);
        Ui::TextButton(page.Content(), "Beep", {40, 900, 300, 90}, "One-shot: beep", [this, beep] {
            Audio->PlayOneShot(beep, "sfx");
            Update();
        });
        Ui::TextButton(page.Content(), "Low", {380, 900, 300, 90}, "One-shot: low", [this, low] {
            Audio->PlayOneShot(low, "sfx");
            Update();
        });
        Ui::TextButton(page.Content(), "Music", {40, 780, 300, 90}, "Music: tune", [this, tune] {
            Audio->PlayAudioLoop(tune, "music");
            Update();
        });
        Ui::TextButton(page.Content(), "Music2", {380, 780, 300, 90}, "Music: other", [this, other] {
            Audio->PlayAudioLoop(other, "music");
            Update();
        });
        Ui::TextButton(page.Content(), "Stop", {40, 660, 300, 90}, "Stop music", [this] {
            Audio->GetSourceCtrl("music").Stop();
            Update();
        });
        MusicLight = &Ui::Panel(page.Content(), "MusicLight", {380, 660, 300, 90}, Ui::Colors::Bar);
        Status = &Ui::Label(page.Content(), "Status", {40, 560, 640, 60}, "");
        // The music starts only now because Update writes through MusicLight and Status, which
        // must both be set first.
        Audio->PlayAudioLoop(tune, "music");
        Update();
    }

    // Reads the state from the channel's source instead of remembering which button was pressed.
    // It runs only when called, so a handler that changes the music must call it afterwards.
    void Update() {
        const auto& music = Audio->GetSourceCtrl("music").Source();
        const bool on = music.IsPlaying();
        MusicLight->SetColor(on ? Engine::Color{0.25f, 0.80f, 0.35f} : Ui::Colors::Bar);
        Status->SetText(on ? "Music: " + music.Clip()->Name() + " (looping)" : std::string("Music stopped"));
    }
};

// A countdown of delayed actions: one each second files the next, the last one lights the box.
struct DelayShow {
    Engine::Text* Count = nullptr;
    Engine::Image* Box = nullptr;
    int Left = 3;

    explicit DelayShow(Page& page) {
        Count = &Ui::Label(page.Content(), "Count", {40, 820, 640, 120}, "", 72, Engine::TextAnchor::MiddleCenter);
        Box = &Ui::Panel(page.Content(), "Box", {210, 500, 300, 260}, Ui::Colors::Bar);
        Ui::TextButton(page.Content(), "Again", {210, 360, 300, 90}, "Count again", [this] { Restart(); });
        Restart();
    }

    // The pending tick is cancelled first; otherwise the old chain would run on beside the new one
    // and both would lower Left. On the first call, from the constructor, there is nothing to
    // cancel.
    void Restart() {
        Vesk::SingleRoutine::Ins().CancleAction(&Count->Owner(), "tick");
        Left = 3;
        Box->SetColor(Ui::Colors::Bar);
        Tick();
    }

    // Restart calls this directly, so 3 shows at once, then 2 and 1 at one-second steps, and "Go!"
    // three seconds after the start. The chain ends there because that branch files no further
    // action.
    void Tick() {
        if (Left == 0) {
            Count->SetText("Go!");
            Box->SetColor({0.95f, 0.55f, 0.15f});
            return;
        }
        Count->SetText(std::to_string(Left));
        --Left;
        Vesk::SingleRoutine::Ins().DealyAction(&Count->Owner(), "tick", 1.0f, [this] { Tick(); });
    }
};

// Boxes spawned from one template and parked again, with the pool's counts.
struct PoolShow {
    Engine::SceneObject* Template = nullptr;
    Engine::SceneObject* Area = nullptr;
    // Boxes in the order they were spawned. A box's index is also its place in the grid, so
    // removing only from the end leaves no gaps.
    std::vector<Engine::SceneObject*> Out;
    Engine::Text* Counts = nullptr;
    int Made = 0;

    explicit PoolShow(Page& page) {
        Area = &Ui::Rect(page.Content(), "Area", {40, 300, 640, 560});
        Engine::Image& box = Ui::Panel(page.Content(), "PooledBox", {0, 0, 140, 140}, {0.30f, 0.65f, 0.95f});
        Template = &box.Owner();
        // The template is only a model to spawn from, so it is hidden; Spawn switches each box on
        // itself.
        Template->SetActive(false);
        Ui::TextButton(page.Content(), "Spawn", {40, 900, 300, 90}, "Spawn", [this] { Spawn(); });
        Ui::TextButton(page.Content(), "Despawn", {380, 900, 300, 90}, "Despawn", [this] { Despawn(); });
        Counts = &Ui::Label(page.Content(), "Counts", {40, 200, 640, 60}, "");
        for (int i = 0; i < 3; ++i) Spawn();
    }

    void Spawn() {
        // Twelve boxes make three rows of four, at heights 410, 250 and 90; a fourth row would
        // start at -70, below the area.
        if (Out.size() >= 12) return;
        Engine::SceneObject* o = Vesk::PoolSpawnManager::Instance().Spawn(Template, &Area->GetTransform());
        if (!o) return;
        o->SetActive(true);
        // The index is taken before the box is added, so it is the next free place: box 5 goes to
        // column 1, row 1, at x 170 and y 250.
        const int i = static_cast<int>(Out.size());
        // Anchored at the area's bottom-left, four to a row from the top.
        if (auto* rect = o->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition({10.0f + (i % 4) * 160.0f, 410.0f - (i / 4) * 160.0f});
        Out.push_back(o);
        Update();
    }

    // Returns the newest box, and the next Spawn fills the same place. The empty test is needed
    // because back() on an empty vector is undefined.
    void Despawn() {
        if (Out.empty()) return;
        Vesk::PoolSpawnManager::Instance().DeSpawn(Out.back());
        Out.pop_back();
        Update();
    }

    void Update() {
        // PoolOf may give null, which is shown as 0 parked.
        const Vesk::Pool* pool = Vesk::PoolSpawnManager::Instance().PoolOf(*Template);
        Counts->SetText("Out: " + std::to_string(Out.size()) + "   Parked: " +
                        std::to_string(pool ? pool->ParkedCount() : 0));
    }
};

}  // namespace

namespace Gallery {

void AddFrameworkServiceScenes(Catalog& catalog) {
    catalog.Add({"assets", "Assets", "One picture read from its file and over http from 127.0.0.1",
                 [](Page& page) { page.Keep<AssetShow>(page); }});
    catalog.Add({"audio-channels", "Audio channels", "Play one-shots and switch the looping music",
                 [](Page& page) { page.Keep<AudioShow>(page); }});
    catalog.Add({"delayed-actions", "Delayed actions", "A countdown of actions filed one second apart",
                 [](Page& page) { page.Keep<DelayShow>(page); }});
    catalog.Add({"object-pools", "Object pools", "Spawn and despawn boxes; parked ones are reused",
                 [](Page& page) { page.Keep<PoolShow>(page); }});
}

}  // namespace Gallery
