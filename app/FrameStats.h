/*
 * Times frames between paired Begin and End calls on a monotonic clock, keeps each duration in
 * milliseconds, and sorts a copy when the percentiles are printed to stderr.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

/// Wall-clock time of each frame, for the percentiles a verbose run prints.
class FrameStats {
public:
    void Begin() { m_Start = std::chrono::steady_clock::now(); }
    void End() {
        m_Ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_Start).count());
    }
    void Print(const char* what) const {
        if (m_Ms.empty()) return;
        std::vector<double> s = m_Ms;
        std::sort(s.begin(), s.end());
        // Takes the sample at index p * n, rounded down, without interpolation: of 10 frames p50
        // is s[5], p99 is s[9].
        auto at = [&](double p) { return s[std::min(s.size() - 1, static_cast<std::size_t>(p * static_cast<double>(s.size())))]; };
        std::fprintf(stderr, "tumblepot: %s over %zu frames: p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n", what,
                     s.size(), at(0.50), at(0.90), at(0.99), s.back());
    }

private:
    std::chrono::steady_clock::time_point m_Start;
    std::vector<double> m_Ms;
};
