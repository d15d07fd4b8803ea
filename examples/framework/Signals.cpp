// The framework's events: a typed signal with a plain, a scoped and a weak listener, and the
// event dispatcher, whose handlers run highest priority first until one consumes the event.
#include "framework/event/Connection.h"
#include "framework/event/EventDispatcher.h"
#include "framework/event/Signal.h"

#include "examples/ExampleCheck.h"

#include <any>
#include <memory>
#include <string>

namespace {

// [doc:signal-listeners]
struct Scoreboard {
    int total = 0;
    void Add(int points) { total += points; }
};

/// A listener that is not an engine object keeps a ScopedConnection: once it is destroyed
/// it can never be called.
struct ComboMeter {
    int hits = 0;
    Vesk::Event::ScopedConnection connection;
    explicit ComboMeter(Vesk::Event::Signal<int>& scored)
        : connection(scored.Connect([this](int) { ++hits; })) {}
};
// [/doc:signal-listeners]

// [doc:dispatcher-listeners]
enum class GameEvent { BallPotted, LevelWon };

struct Hud {
    int lastHole = -1;
    bool OnPotted(int hole) {
        lastHole = hole;
        return false;  // not consumed: listeners of lower priority still hear it
    }
};

struct Tutorial {
    bool OnPotted(int) { return true; }  // consumed: the dispatch ends here
};

struct Sound {
    int played = 0;
    void OnPotted(int) { ++played; }
};
// [/doc:dispatcher-listeners]

}  // namespace

int main() {
    // [doc:signal]
    Vesk::Event::Signal<int> scored;

    Scoreboard board;
    scored.AddListener(Vesk::Event::Signal<int>::Callback(&board, &Scoreboard::Add));

    auto bonus = std::make_shared<Scoreboard>();
    scored.AddListener(std::weak_ptr<Scoreboard>(bonus), &Scoreboard::Add);  // dropped once bonus is gone

    int comboHits = 0;
    {
        ComboMeter combo(scored);
        scored.Dispatch(10);  // the board, the bonus and the meter
        comboHits = combo.hits;
    }  // the meter disconnects here

    bonus.reset();
    scored.Dispatch(5);  // the board only: the meter and the bonus are gone
    // board.total == 15, comboHits == 1
    // [/doc:signal]
    Examples::Expect("combo hits", comboHits, 1);
    Examples::Expect("board total", board.total, 15);
    Examples::Expect("listeners left", scored.ListenerCount(), 1u);

    // [doc:dispatcher]
    Vesk::Event::EventDispatcher events;
    Hud hud;
    Tutorial tutorial;
    Sound sound;
    events.AddListener(GameEvent::BallPotted, &hud, &Hud::OnPotted, 10);
    events.AddListener(GameEvent::BallPotted, &sound, &Sound::OnPotted, 5);
    events.Dispatch(GameEvent::BallPotted, {std::any(3)});
    // hud (10) then sound (5) heard hole 3

    events.AddListener(GameEvent::BallPotted, &tutorial, &Tutorial::OnPotted, 7);
    events.Dispatch(GameEvent::BallPotted, {std::any(4)});
    // hud heard hole 4, the tutorial consumed it, so the sound did not play again

    events.RemoveListener(&tutorial);
    // [/doc:dispatcher]
    Examples::Expect("hud last hole", hud.lastHole, 4);
    Examples::Expect("sound played", sound.played, 1);
    events.Dispatch(GameEvent::BallPotted, {std::any(5)});
    Examples::Expect("sound played after the tutorial left", sound.played, 2);

    // [doc:dispatcher-errors]
    std::string refused;
    try {
        events.Dispatch(GameEvent::BallPotted, {std::any(std::string("hole five"))});
    } catch (const Engine::InvalidCastError& e) {
        refused = e.what();  // names the handler and the parameter the text does not fit
    }
    // [/doc:dispatcher-errors]
    Examples::Expect("wrong argument refused", refused.find("parameter 0") != std::string::npos, true);
    events.Dispatch(GameEvent::BallPotted, {std::any(6)});
    Examples::Expect("the dispatcher works after a refused dispatch", hud.lastHole, 6);
    return Examples::Result();
}
