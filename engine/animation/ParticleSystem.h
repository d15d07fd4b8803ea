#pragma once

#include "engine/animation/Particle.h"
#include "engine/animation/ParticleRandom.h"
#include "engine/animation/ParticleSettings.h"
#include "engine/core/Behaviour.h"

#include <span>
#include <vector>

namespace Engine {

/// Emits and simulates particles on its object, in scaled game time, every frame while it
/// is active and enabled; a renderer draws Particles(). Calls "with children" reach the
/// systems on active descendants too. Randomness comes from a seeded generator: with
/// AutoRandomSeed each play takes the next seed of a process-wide sequence, so a run
/// repeats its particles exactly.
///
/// A play: start delay, then emission (rate and bursts) for Duration (again and again when
/// Looping), then the particles live out their lifetimes. A one-shot system is alive until
/// its duration plus the longest lifetime have passed. Deactivating the object stops and
/// clears it; activating it again plays anew when PlayOnAwake.
class ParticleSystem final : public Behaviour {
public:
    ParticleSettings& Settings() { return m_Settings; }
    const ParticleSettings& Settings() const { return m_Settings; }

    /// Starts a play (a stopped system starts over; a paused one resumes).
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Ends emission; the live particles die out, or vanish at once with `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    /// Advances by `seconds` at once (in steps of 0.02 s with `fixedTimeStep`), from a fresh
    /// start with `restart`, and leaves the system paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    /// Emitting, paused, or with live particles.
    bool IsAlive(bool withChildren = true) const;
    bool IsPlaying() const { return m_Playing && !m_Paused; }
    bool IsEmitting() const { return m_Playing && m_Emitting; }
    bool IsPaused() const { return m_Paused; }
    bool IsStopped() const { return !m_Playing && !m_Paused && m_Particles.empty(); }
    /// Seconds into the current play, start delay included.
    float Time() const { return static_cast<float>(m_Time); }

    const std::vector<Particle>& Particles() const { return m_Particles; }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
    /// Replaces the live particles (for effects that move them); cut at MaxParticles.
    void SetParticles(std::span<const Particle> particles);

    /// One simulation step of `seconds` of the system's own clock, ignoring pause.
    void Advance(float seconds);

    /// Enabled systems on active objects, in the order they were enabled (the front end draws them).
    static std::vector<ParticleSystem*> All();
    static void Describe(TypeBuilder<ParticleSystem>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    template <typename Fn>
    void ForTree(bool withChildren, Fn&& fn);
    void PlaySelf();
    void StopSelf(bool clear);
    void EmitWindow(double from, double to, double playStart, double frameEnd);
    void EmitOne(float age, float normalizedTime);
    void AgeParticles(float seconds);
    bool AgeOne(Particle& p, float seconds, Vec3 gravity) const;
    Vec3 GravityVector() const;
    void FinishIfDone();
    bool Full() const { return static_cast<int>(m_Particles.size()) >= m_Settings.MaxParticles; }

    ParticleSettings m_Settings;
    std::vector<Particle> m_Particles;
    ParticleRandom m_Random;
    double m_Time = 0;            // seconds into the play
    double m_DelayValue = 0;      // the start delay drawn for this play
    double m_RateCarry = 0;       // fraction of a particle owed to the next step
    bool m_Playing = false, m_Paused = false, m_Emitting = false;
    bool m_StopPending = false;  // a play began whose end has not been acted on
};

}  // namespace Engine
