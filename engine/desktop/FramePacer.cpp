#include "engine/desktop/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace Engine {
namespace {

// Without a known refresh, a present that returns sooner than this did not wait.
constexpr double FastestDisplayHz = 500.0;
// A logic frame is due this fraction of a step early: refreshes that match the step
// (30, 60, 120 Hz) land on its boundary, where clock jitter would otherwise run 0 then 2
// frames. The time is owed, not lost: the next frames are due that much later.
constexpr double EarlyFraction = 0.05;

}  // namespace

FramePacer::FramePacer(Clock clock, Sleeper sleeper, double step, int maxCatchUp)
    : m_Clock(std::move(clock)), m_Sleeper(std::move(sleeper)), m_Step(step), m_MaxCatchUp(std::max(1, maxCatchUp)) {}

FramePacer FramePacer::RealTime(double step, int maxCatchUp) {
    const auto origin = std::chrono::steady_clock::now();
    return FramePacer(
        [origin] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count(); },
        [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }, step, maxCatchUp);
}

void FramePacer::SetDisplay(bool vsync, double refreshHz) {
    m_Vsync = vsync;
    m_RefreshHz = refreshHz > 0 ? refreshHz : 0;
    m_EarlyPresents = 0;
}

int FramePacer::BeginFrame() {
    const double now = m_Clock();
    if (!m_Started) {
        // The first frame is the game at time 0.
        m_Started = true;
        m_Last = now;
        m_LogicFrames = 1;
        return 1;
    }
    m_Accumulator += std::max(0.0, now - m_Last);
    m_Last = now;
    double due = std::max(0.0, std::floor(m_Accumulator / m_Step + EarlyFraction));
    if (due > m_MaxCatchUp) {
        const double dropped = (due - m_MaxCatchUp) * m_Step;
        m_Dropped += dropped;
        m_Accumulator -= dropped;
        due = m_MaxCatchUp;
    }
    const int frames = static_cast<int>(due);
    m_Accumulator -= frames * m_Step;
    m_LogicFrames += frames;
    return frames;
}

float FramePacer::Alpha() const {
    const float a = static_cast<float>(m_Accumulator / m_Step);
    return std::clamp(a, 0.0f, std::nextafter(1.0f, 0.0f));
}

double FramePacer::DrawInterval() const { return m_RefreshHz > 0 ? 1.0 / m_RefreshHz : m_Step; }

void FramePacer::EndFrame() {
    ++m_DrawnFrames;
    const double spent = m_Clock() - m_Last;
    if (m_Vsync) {
        const double early = 0.5 / (m_RefreshHz > 0 ? m_RefreshHz : FastestDisplayHz);
        m_EarlyPresents = spent < early ? m_EarlyPresents + 1 : 0;
        if (m_EarlyPresents >= EarlyPresentsBeforeSleeping) m_Vsync = false;
        return;
    }
    if (const double rest = DrawInterval() - spent; rest > 0) m_Sleeper(rest);
}

}  // namespace Engine
