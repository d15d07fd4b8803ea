#include "engine/animation/Sequence.h"

#include "engine/animation/TweenRunner.h"
#include "engine/animation/TweenState.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace Engine {

struct SequenceSteps {
    struct Step {
        double Start = 0;
        std::shared_ptr<TweenState> Child;  // or
        std::function<void()> Callback;
        double Played = 0;  // child seconds driven so far in this play
        bool Fired = false;
    };

    std::vector<Step> Steps;
    double End = 0;        // where the next Append goes
    double LastStart = 0;  // start of the last appended step, for Join
    double Last = 0;       // the time driven to so far
    TweenState* Owner = nullptr;

    void SetDuration() { Owner->Duration = static_cast<float>(std::max(End, 0.0)); }

    /// Puts every step that ran back to its start, last first, ready to play again.
    void Rewind() {
        for (auto it = Steps.rbegin(); it != Steps.rend(); ++it) {
            if (it->Child && it->Child->Started) {
                it->Child->Finished = false;  // a finished step is still the sequence's to undo
                TweenRunner::Rewind(*it->Child);
            }
            if (it->Child) TweenRunner::Reset(*it->Child);
            it->Played = 0;
            it->Fired = false;
        }
        Last = 0;
    }

    /// Brings every step to `time` seconds into the play, in order.
    void DriveTo(double time) {
        if (time < Last) {
            // A new play began: finish the old one, then put every step back to its start
            // so each play moves the same way.
            DriveTo(End);
            if (Owner->Finished) return;
            Rewind();
        }
        Last = time;
        for (std::size_t i = 0; i < Steps.size(); ++i) {
            Step& s = Steps[i];
            if (s.Callback) {
                if (s.Fired || time < s.Start) continue;
                s.Fired = true;
                auto callback = s.Callback;  // it may append to this sequence
                callback();
                if (Owner->Finished) return;
                continue;
            }
            const double local = time - s.Start;
            if (s.Child->Finished || local <= s.Played) continue;
            auto child = s.Child;
            const double step = local - s.Played;
            Steps[i].Played = local;
            TweenRunner::Step(*child, static_cast<float>(step));
            if (Owner->Finished) return;
        }
    }
};

Sequence Sequence::Create() {
    auto state = std::make_shared<TweenState>();
    auto steps = std::make_shared<SequenceSteps>();
    steps->Owner = state.get();
    state->EaseType = Ease::Linear;
    // The state owns the steps; the steps point back without owning.
    state->Apply = [steps](float e) { steps->DriveTo(static_cast<double>(e) * steps->Owner->Duration); };
    state->RewindValues = [steps] { steps->Rewind(); };
    std::weak_ptr<SequenceSteps> weak = steps;
    Tween handle = Tweens::Current().Add(std::move(state));
    return Sequence(std::move(handle), std::move(weak));
}

void Sequence::Place(double at, const Tween& tween) {
    auto steps = m_Steps.lock();
    auto child = tween.m_State.lock();
    if (!steps || steps->Owner->Finished) return;
    if (!child || child->Finished || child->Started) {
        Log::Warning("a tween that already started, ended or was never made cannot join a sequence");
        return;
    }
    if (child.get() == steps->Owner) {
        Log::Warning("a sequence cannot contain itself");
        return;
    }
    child->Nested = true;
    const int loops = child->Loops > 0 ? child->Loops : 1;
    child->Loops = loops;
    const double length = static_cast<double>(child->Delay) + static_cast<double>(child->Duration) * loops;
    steps->Steps.push_back({at, std::move(child), {}, 0.0, false});
    steps->LastStart = at;
    steps->End = std::max(steps->End, at + length);
    steps->SetDuration();
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto steps = m_Steps.lock()) Place(steps->End, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto steps = m_Steps.lock()) Place(steps->LastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    Place(std::max(0.0f, atSeconds), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto steps = m_Steps.lock(); steps && seconds > 0.0f) {
        steps->End += seconds;
        steps->SetDuration();
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto steps = m_Steps.lock()) InsertCallback(static_cast<float>(steps->End), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    auto steps = m_Steps.lock();
    if (!steps || steps->Owner->Finished || !callback) return *this;
    const double at = std::max(0.0f, atSeconds);
    steps->Steps.push_back({at, nullptr, std::move(callback), 0.0, false});
    steps->End = std::max(steps->End, at);
    steps->SetDuration();
    return *this;
}

}  // namespace Engine
