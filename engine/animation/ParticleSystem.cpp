/*
 * Runs particle plays as a small state machine over the playing, emitting, paused and stop-pending
 * flags. Each frame OnFrame scales the clock and hands it to Advance, which ages the live
 * particles, cuts the step into windows of play time, emits the rate and burst particles due in
 * them, and lastly checks whether the play is over. All draws of a play come from one generator
 * seeded in PlaySelf, so the order and number of draws decide what a fixed seed produces.
 */
#include "engine/animation/ParticleSystem.h"

#include "engine/animation/AnimationFieldTraits.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float Gravity = 9.81f;
constexpr double ShortestPlay = 1e-3;  // a looping play shorter than this would never end a frame
constexpr int MaxLoopsPerStep = 1000;
constexpr float SimulateStep = 0.02f;

std::uint32_t NextAutoSeed() {
    // A process-wide sequence: the same run order gives the same particles.
    static std::uint32_t counter = 0;
    // Odd multipliers and xor-shifts map different counts to different seeds, so none repeats
    // until the 32-bit counter wraps.
    std::uint32_t x = ++counter * 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    return x;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& b) {
    b.Base<Behaviour>();
    // The settings live in one struct; each is still a field of its own in templates.
    auto setting = [&b]<typename M>(std::string name, M ParticleSettings::*member) {
        FieldInfo f;
        f.Name = std::move(name);
        f.Type = typeid(M);
        // The closures cast the untyped pointer straight to ParticleSystem, so callers must pass
        // exactly such an object.
        f.Get = [member](const void* o) -> std::any { return static_cast<const ParticleSystem*>(o)->m_Settings.*member; };
        std::string fieldName = f.Name;
        f.Set = [member, fieldName](void* o, const std::any& value) {
            // The pointer form of any_cast yields null unless the type matches exactly: an int
            // offered to a float field throws below instead of being converted.
            const M* v = std::any_cast<M>(&value);
            if (!v) throw InvalidCastError("field " + fieldName + " cannot take a value of this type");
            static_cast<ParticleSystem*>(o)->m_Settings.*member = *v;
        };
        f.Read = [member](void* o, const nlohmann::json& j, TemplateReader& r) {
            FieldTraits<M>::Read(j, static_cast<ParticleSystem*>(o)->m_Settings.*member, r);
        };
        f.Copy = [member](const void* src, void* dst, const CloneMap& map) {
            FieldTraits<M>::Copy(static_cast<const ParticleSystem*>(src)->m_Settings.*member,
                                 static_cast<ParticleSystem*>(dst)->m_Settings.*member, map);
        };
        b.Info().Fields.push_back(std::move(f));
    };
    using S = ParticleSettings;
    setting("duration", &S::Duration);
    setting("looping", &S::Looping);
    setting("startDelay", &S::StartDelay);
    setting("startLifetime", &S::StartLifetime);
    setting("startSpeed", &S::StartSpeed);
    setting("startSize", &S::StartSize);
    setting("startColor", &S::StartColor);
    setting("startColorMax", &S::StartColorMax);
    setting("randomStartColor", &S::RandomStartColor);
    setting("gravityModifier", &S::GravityModifier);
    setting("simulationSpeed", &S::SimulationSpeed);
    setting("useUnscaledTime", &S::UseUnscaledTime);
    setting("simulationSpace", &S::SimulationSpace);
    setting("playOnAwake", &S::PlayOnAwake);
    setting("maxParticles", &S::MaxParticles);
    setting("autoRandomSeed", &S::AutoRandomSeed);
    setting("randomSeed", &S::RandomSeed);
    setting("stopAction", &S::OnStop);
    setting("emissionEnabled", &S::EmissionEnabled);
    setting("rateOverTime", &S::RateOverTime);
    setting("bursts", &S::Bursts);
    setting("shape", &S::EmitShape);
    setting("shapeRadius", &S::ShapeRadius);
    setting("shapeAngle", &S::ShapeAngle);
    setting("endSizeMultiplier", &S::EndSizeMultiplier);
    setting("endColorMultiplier", &S::EndColorMultiplier);
}

// Applies fn to this system first, then searches from each child, so a second ParticleSystem on
// the same object is not reached.
template <typename Fn>
void ParticleSystem::ForTree(bool withChildren, Fn&& fn) {
    fn(*this);
    if (!withChildren) return;
    for (const auto& child : Owner().Children())
        for (ParticleSystem* ps : child->GetComponentsInChildren<ParticleSystem>()) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        // A stopped system is left alone, because a set pause flag would make the next PlaySelf
        // merely resume instead of starting a play.
        if (!ps.IsStopped()) ps.m_Paused = true;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& ps) { ps.StopSelf(clear); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        // Emptying the list may remove the last thing a finished play was waiting for, hence the
        // check that follows.
        ps.m_Particles.clear();
        ps.FinishIfDone();
    });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep) {
    ForTree(withChildren, [=](ParticleSystem& ps) {
        if (restart) ps.StopSelf(true);
        if (restart || !ps.m_Playing) ps.PlaySelf();
        // Negative or NaN input becomes 0. SimulationSpeed is not applied here, as only OnFrame
        // scales time.
        float left = seconds > 0.0f ? seconds : 0.0f;
        if (fixedTimeStep) {
            // The tolerance avoids an extra step for a rounding remainder; 0.05 s runs as 0.02,
            // 0.02 and 0.01.
            while (left > 1e-6f) {
                const float step = std::min(left, SimulateStep);
                ps.Advance(step);
                left -= step;
            }
        } else {
            ps.Advance(left);
        }
        // A play that ran out during the simulation stays stopped rather than paused.
        if (ps.m_Playing || !ps.m_Particles.empty()) ps.m_Paused = true;
    });
}

void ParticleSystem::Emit(int count) {
    const double duration = std::max(static_cast<double>(m_Settings.Duration), ShortestPlay);
    // Wraps the time since the delay into one play: with duration 5, delay 1 and time 8, 7 wraps
    // to 2 and t is 0.4.
    const auto t = static_cast<float>(std::fmod(std::max(0.0, m_Time - m_DelayValue), duration) / duration);
    for (int i = 0; i < count; ++i) EmitOne(0.0f, t);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!IsStopped()) return true;
    if (!withChildren) return false;
    for (const auto& child : Owner().Children())
        for (const ParticleSystem* ps : child->GetComponentsInChildren<ParticleSystem>())
            if (!ps->IsStopped()) return true;
    return false;
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    // A negative MaxParticles counts as 0, and the smaller of limit and span size keeps the copy
    // inside the span.
    const auto limit = static_cast<std::size_t>(std::max(m_Settings.MaxParticles, 0));
    m_Particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(std::min(limit, particles.size())));
}

void ParticleSystem::PlaySelf() {
    // Resuming keeps the time, the carry and the generator state, so the play goes on where it
    // halted.
    if (m_Paused) {
        m_Paused = false;
        return;
    }
    // Still true while a one-shot's last particles die out, so Play does nothing then. After Stop
    // it is false, and a new play starts alongside any survivors.
    if (m_Playing) return;
    // Seeding must come before the delay draw below, or a fixed seed would not fix the delay.
    m_Random.Seed(m_Settings.AutoRandomSeed ? NextAutoSeed() : m_Settings.RandomSeed);
    m_Playing = true;
    m_Emitting = true;
    m_StopPending = true;
    m_Time = 0;
    m_RateCarry = 0;
    m_DelayValue = std::max(0.0f, m_Settings.StartDelay.Evaluate(0.0f, m_Random.Value01()));
    // Room for one round of bursts up front (most effects are one burst): a play of a pooled
    // effect then never grows the list again.
    std::size_t burst = 0;
    for (const ParticleBurst& b : m_Settings.Bursts) burst += static_cast<std::size_t>(std::max(b.Count, 0));
    m_Particles.reserve(std::min(burst, static_cast<std::size_t>(std::max(m_Settings.MaxParticles, 0))));
}

void ParticleSystem::StopSelf(bool clear) {
    // The flags go down first because FinishIfDone returns early while the system is emitting or
    // paused. Without clear, the end is reached in a later Advance, once the last particle has
    // died.
    m_Playing = false;
    m_Emitting = false;
    m_Paused = false;
    if (clear) m_Particles.clear();
    FinishIfDone();
}

namespace {

// A function-local static is built on first use, so the list does not depend on the initialisation
// order of other statics.
std::vector<Ref<ParticleSystem>>& LiveSystems() {
    static std::vector<Ref<ParticleSystem>> live;
    return live;
}

}  // namespace

std::vector<ParticleSystem*> ParticleSystem::All() {
    std::vector<ParticleSystem*> out;
    for (const Ref<ParticleSystem>& r : LiveSystems())
        if (ParticleSystem* p = r.Get(); p && p->IsActiveAndEnabled()) out.push_back(p);
    return out;
}

void ParticleSystem::OnEnable() {
    LiveSystems().emplace_back(this);
    if (m_Settings.PlayOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // Empty references are dropped in the same pass.
    std::erase_if(LiveSystems(), [this](const Ref<ParticleSystem>& r) { return r.Handle() == Handle() || !r; });
    // A deactivated effect is gone, not frozen; its stop action does not run for it.
    m_Playing = m_Emitting = m_Paused = m_StopPending = false;
    m_Particles.clear();
}

void ParticleSystem::OnFrame() {
    if (m_Paused) return;
    // The qualification is needed because the member function Time() hides the class name here.
    const Engine::Time& clock = Runtime::Get().GetTime();
    const float dt = m_Settings.UseUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    Advance(dt * std::max(m_Settings.SimulationSpeed, 0.0f));
}

void ParticleSystem::Advance(float seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(seconds > 0.0f)) return;
    // Must precede emission: EmitOne already ages new particles by their share of the step, and
    // ageing them here too would count it twice.
    AgeParticles(seconds);
    if (m_Playing && m_Emitting) {
        const double start = m_Time, end = m_Time + seconds;
        m_Time = end;
        const double duration = std::max(static_cast<double>(m_Settings.Duration), ShortestPlay);
        // Both ends are measured from the end of the delay. While the delay lasts, to is at most 0
        // and nothing is emitted.
        double from = std::max(start - m_DelayValue, 0.0);
        const double to = end - m_DelayValue;
        if (m_Settings.Looping) {
            // A very long step only emits for the last plays it covers.
            from = std::max(from, to - duration * MaxLoopsPerStep);
            while (from < to) {
                // Cuts the step at play boundaries. With duration 5 and no delay, a step from 4.9
                // to 5.1 becomes 4.9 to 5 of one play and 0 to 0.1 of the next.
                const double loop = std::floor(from / duration);
                const double loopStart = loop * duration;
                const double segmentEnd = std::min(to, loopStart + duration);
                // Rounding could leave the segment without progress, and the loop would then not
                // end.
                if (segmentEnd <= from) break;
                EmitWindow(from - loopStart, segmentEnd - loopStart, m_DelayValue + loopStart, end);
                from = segmentEnd;
            }
        } else if (to > 0.0) {
            if (from < duration) EmitWindow(from, std::min(to, duration), m_DelayValue, end);
            // Only emission ends here; m_Playing stays set until FinishIfDone finds no particles
            // left.
            if (to >= duration) m_Emitting = false;
        }
    }
    FinishIfDone();
}

// from and to count from the start of the play, while playStart and frameEnd are on the m_Time
// scale. The window includes from but not to, so a burst on a boundary falls into one window only.
void ParticleSystem::EmitWindow(double from, double to, double playStart, double frameEnd) {
    if (!m_Settings.EmissionEnabled || to <= from) return;
    const double duration = std::max(static_cast<double>(m_Settings.Duration), ShortestPlay);
    for (const ParticleBurst& b : m_Settings.Bursts) {
        // The floor keeps the division valid and the cycle times advancing even for an interval of
        // 0.
        const double interval = std::max(static_cast<double>(b.Interval), 1e-4);
        double first = from > b.Time ? std::ceil((from - b.Time) / interval) : 0.0;
        // Starts one cycle early to absorb rounding and skips what lies before from. With Time 1,
        // Interval 0.5 and a window from 2.2 to 2.6, it starts at cycle 2 (2.0, skipped) and emits
        // cycle 3 at 2.5.
        for (double c = std::max(first - 1.0, 0.0);; c += 1.0) {
            if (b.Cycles > 0 && c >= b.Cycles) break;
            const double at = b.Time + c * interval;
            if (at >= duration || at >= to) break;
            if (at < from) continue;
            // One draw decides for the whole cycle, and none is used when the burst is certain.
            if (b.Probability < 1.0f && m_Random.Value01() >= b.Probability) continue;
            const auto age = static_cast<float>(frameEnd - (playStart + at));
            for (int i = 0; i < b.Count && !Full(); ++i) EmitOne(age, static_cast<float>(at / duration));
        }
    }
    // The rate is sampled once per window, at its start. The draw happens even for a constant
    // rate, so step lengths affect which numbers later particles receive.
    const float rate = m_Settings.RateOverTime.Evaluate(static_cast<float>(from / duration), m_Random.Value01());
    if (rate <= 0.0f) return;
    const double before = m_RateCarry;
    const double after = before + rate * (to - from);
    const double whole = std::floor(after);
    for (double k = 1.0; k <= whole && !Full(); k += 1.0) {
        // Spreads births evenly over the window. With rate 10, carry 0.5 and a 0.2 s window, after
        // is 2.5: two particles are born at 0.05 and 0.15 s, and 0.5 is carried on.
        const double at = from + (k - before) / rate;
        EmitOne(static_cast<float>(frameEnd - (playStart + at)), static_cast<float>(at / duration));
    }
    // Whole particles refused because the system was full are dropped, not owed to the next step.
    m_RateCarry = after - whole;
}

void ParticleSystem::EmitOne(float age, float normalizedTime) {
    const ParticleSettings& s = m_Settings;
    if (Full()) return;
    Particle p;
    p.Lifetime = s.StartLifetime.Evaluate(normalizedTime, m_Random.Value01());
    const float speed = s.StartSpeed.Evaluate(normalizedTime, m_Random.Value01());
    p.StartSize = s.StartSize.Evaluate(normalizedTime, m_Random.Value01());
    // A single draw blends all channels together, so the colour lies on the line between the two.
    p.StartColor = s.RandomStartColor ? s.StartColor + (s.StartColorMax - s.StartColor) * m_Random.Value01() : s.StartColor;
    p.RandomSeed = m_Random.Next();

    Vec3 dir, pos;
    if (s.EmitShape == ParticleSettings::Shape::Cone) {
        const float angle = m_Random.Range(0.0f, 2.0f * Mathf::Pi);
        // The square root spreads particles evenly over the disc's area: a quarter of them land
        // within half the radius.
        const float reach = std::sqrt(m_Random.Value01());
        const Vec3 radial{std::cos(angle), 0.0f, std::sin(angle)};
        pos = radial * (s.ShapeRadius * reach);
        const float spread = std::tan(Mathf::Clamp(s.ShapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        // Position and tilt share radial and reach, so the centre shoots straight up and the rim
        // leans by the full angle. At 45 degrees, a reach of 0.5 leans about 27 degrees.
        dir = (Vec3::Up() + radial * (spread * reach)).Normalized();
    } else {
        dir = m_Random.OnUnitSphere();
        if (s.EmitShape == ParticleSettings::Shape::Hemisphere) dir.y = std::fabs(dir.y);
        // The distance is uniform, so particles fill the sphere more densely towards its centre.
        pos = dir * (s.ShapeRadius * m_Random.Value01());
    }
    p.Velocity = dir * speed;
    p.Position = pos;
    // World particles are converted once at birth, so later movement of the object does not carry
    // them along.
    if (s.SimulationSpace == ParticleSettings::Space::World) {
        const Transform& t = GetTransform();
        p.Position = t.TransformPoint(pos);
        p.Velocity = t.TransformDirection(p.Velocity);
    }
    // Tested after the draws, so a particle dropped here uses up as many random numbers as one
    // that is kept. It also guarantees AgeOne a positive lifetime to divide by.
    if (!(p.Lifetime > 0.0f) || age >= p.Lifetime) return;  // it would already have died
    p.Size = p.StartSize;
    p.CurrentColor = p.StartColor;
    // Catch up with the part of the step it already lived.
    if (age > 0.0f) AgeOne(p, age, GravityVector());
    m_Particles.push_back(p);
}

Vec3 ParticleSystem::GravityVector() const {
    Vec3 gravity = Vec3::Down() * (Gravity * m_Settings.GravityModifier);
    // Local particles are stored along the object's axes, so the pull is turned back by its
    // rotation and still points down in the world.
    if (m_Settings.SimulationSpace == ParticleSettings::Space::Local)
        gravity = GetTransform().Rotation().Inverse() * gravity;
    return gravity;
}

bool ParticleSystem::AgeOne(Particle& p, float seconds, Vec3 gravity) const {
    p.Age += seconds;
    if (p.Age >= p.Lifetime) return false;
    // Velocity is updated before position, so the new speed already applies to this step's
    // movement.
    p.Velocity += gravity * seconds;
    p.Position += p.Velocity * seconds;
    const float life = p.Age / p.Lifetime;
    // Computed from the start size rather than the previous size, so steps do not compound: with
    // an end multiplier of 0.5, half a life gives 0.75.
    p.Size = p.StartSize * (1.0f + (m_Settings.EndSizeMultiplier - 1.0f) * life);
    const Color white{1, 1, 1, 1};
    p.CurrentColor = Multiply(p.StartColor, white + (m_Settings.EndColorMultiplier - white) * life);
    return true;
}

void ParticleSystem::AgeParticles(float seconds) {
    if (m_Particles.empty()) return;
    // Worked out once per step, since it is the same for all particles of the system.
    const Vec3 gravity = GravityVector();
    std::erase_if(m_Particles, [&](Particle& p) { return !AgeOne(p, seconds, gravity); });
}

void ParticleSystem::FinishIfDone() {
    // A pause holds back the end of the play, stop action included, until the system resumes.
    if (!m_Particles.empty() || m_Paused) return;
    if (m_Playing && m_Emitting) return;
    m_Playing = false;
    // Advance and Clear also get here on an idle system; the flag limits the stop action to once
    // per play.
    if (!m_StopPending) return;
    // Lowered before the action, so a call that leads back here finds nothing left to do.
    m_StopPending = false;
    switch (m_Settings.OnStop) {
        case ParticleSettings::StopAction::None: break;
        case ParticleSettings::StopAction::Disable: Owner().SetActive(false); break;
        case ParticleSettings::StopAction::Destroy: SceneObject::Destroy(&Owner()); break;
    }
}

}  // namespace Engine
