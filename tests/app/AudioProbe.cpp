// Reads what SDL's "disk" audio driver wrote for a window run of the game (raw 16-bit stereo
// at 48 kHz, the format the game's mixer opens) and checks it against the run's trace:
//   audio_probe timing RAW TRACE FRAME...  every sound of the trace (launch, rebound off a
//                                          wall or block, split, pot) and every FRAME given
//                                          (button presses) starts within a few logic
//                                          frames of its event, and nothing else sounds
//   audio_probe silent RAW                 the run wrote audio, and all of it is silence
//   audio_probe split RAW TRACE LIMIT      the trace has a split into ten balls, sound was
//                                          heard, and the peak stays below LIMIT of full scale
// Exits 0 when the check holds, 1 (saying why) when not, 2 on wrong arguments.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 48000;
constexpr int Channels = 2;
constexpr double FrameSeconds = 1.0 / 60.0;
/// Loudness windows: half a logic frame.
constexpr int Window = Rate / 120;
/// Below this RMS a window is silence (about -54 dBFS; the mixer writes exact zeros).
constexpr double Silence = 0.002;
/// A sound found this many logic frames off its event still counts.
constexpr double Tolerance = 3.0;

struct Audio {
    std::vector<double> Rms;  ///< per window, both channels
    double Peak = 0;          ///< of full scale
    double Seconds = 0;
};

bool Load(const char* path, Audio& audio) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "audio_probe: cannot read %s\n", path);
        return false;
    }
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(raw.size() / 2);
    std::copy_n(raw.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    audio.Seconds = static_cast<double>(samples.size()) / (Rate * Channels);
    for (std::size_t at = 0; at + Window * Channels <= samples.size(); at += Window * Channels) {
        double sum = 0;
        for (std::size_t i = at; i < at + Window * Channels; ++i) {
            const double v = samples[i] / 32768.0;
            sum += v * v;
            audio.Peak = std::max(audio.Peak, std::fabs(v));
        }
        audio.Rms.push_back(std::sqrt(sum / (Window * Channels)));
    }
    return true;
}

/// Where sounds start, in seconds: a window above silence, over twice as loud as the 40 ms
/// before it. A sound's own rise does not start another within 40 ms.
std::vector<double> Onsets(const Audio& audio) {
    std::vector<double> onsets;
    constexpr std::size_t Before = 5;
    std::size_t quietUntil = 0;
    for (std::size_t i = 0; i < audio.Rms.size(); ++i) {
        double before = 0;
        for (std::size_t k = i >= Before ? i - Before : 0; k < i; ++k) before = std::max(before, audio.Rms[k]);
        if (i >= quietUntil && audio.Rms[i] > Silence && audio.Rms[i] > 2 * before) {
            onsets.push_back(static_cast<double>(i) * Window / Rate);
            quietUntil = i + Before;
        }
    }
    return onsets;
}

struct Expected {
    double Frame;
    std::string What;
};

/// The trace's events that sound, one per frame (events in the same frame are one sound).
bool TraceSounds(const char* path, std::vector<Expected>& out, std::size_t* largestSplit = nullptr) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "audio_probe: cannot read %s\n", path);
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        const auto row = nlohmann::json::parse(line);
        std::string what;
        for (const auto& e : row["events"]) {
            const std::string type = e["type"];
            // Balls meeting balls are not heard; the game names its balls "Launcher<uid>".
            if (type == "rebound" && e["collider"].get<std::string>().rfind("Launcher", 0) == 0) continue;
            if (type == "split" && largestSplit) *largestSplit = std::max(*largestSplit, e["into"].size() + 1);
            if (type == "launch" || type == "rebound" || type == "split" || type == "pot")
                what += (what.empty() ? "" : "+") + type;
        }
        if (!what.empty()) out.push_back({row["frame"].get<double>(), what});
    }
    return true;
}

int Timing(const Audio& audio, std::vector<Expected> expected) {
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.Frame < b.Frame; });
    const std::vector<double> onsets = Onsets(audio);
    std::printf("%zu sounds expected, %zu found\n", expected.size(), onsets.size());
    if (expected.empty() || onsets.size() != expected.size()) {
        for (double t : onsets) std::printf("  sound at %.3f s (logic frame %.1f)\n", t, t / FrameSeconds);
        std::printf("FAIL: the sounds do not match the events one for one\n");
        return 1;
    }
    // The output starts when the device opens, shortly before the first logic frame, and the
    // disk driver's clock runs a little apart from the game's: the first sound gives the
    // offset, a fit through it the rate, and every sound must then sit within the tolerance.
    const double t0 = onsets[0], f0 = expected[0].Frame;
    double num = 0, den = 0;
    for (std::size_t i = 1; i < expected.size(); ++i) {
        const double df = (expected[i].Frame - f0) * FrameSeconds;
        num += df * (onsets[i] - t0);
        den += df * df;
    }
    const double rate = den > 0 ? num / den : 1.0;
    int fail = 0;
    if (std::fabs(rate - 1.0) > 0.03) {
        std::printf("FAIL: the sounds run at %.3f times the game's pace\n", rate);
        fail = 1;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double predicted = t0 + (expected[i].Frame - f0) * FrameSeconds * rate;
        const double off = (onsets[i] - predicted) / FrameSeconds;
        const bool ok = std::fabs(off) <= Tolerance;
        std::printf("  %-14s frame %5.0f: sound at %.3f s, %+.1f frames off%s\n", expected[i].What.c_str(),
                    expected[i].Frame, onsets[i], off, ok ? "" : "  <- FAIL");
        if (!ok) fail = 1;
    }
    return fail;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    Audio audio;
    if (mode == "timing" && argc >= 4) {
        std::vector<Expected> expected;
        if (!Load(argv[2], audio) || !TraceSounds(argv[3], expected)) return 1;
        for (int i = 4; i < argc; ++i) expected.push_back({std::stod(argv[i]), "button"});
        return Timing(audio, std::move(expected));
    }
    if (mode == "silent" && argc == 3) {
        if (!Load(argv[2], audio)) return 1;
        std::printf("%.2f s written, peak %.5f of full scale\n", audio.Seconds, audio.Peak);
        if (audio.Seconds < 1.0) {
            std::printf("FAIL: too little was written to tell\n");
            return 1;
        }
        if (audio.Peak > 0.001) {
            std::printf("FAIL: not silent\n");
            return 1;
        }
        return 0;
    }
    if (mode == "split" && argc == 5) {
        std::vector<Expected> expected;
        std::size_t largest = 0;
        if (!Load(argv[2], audio) || !TraceSounds(argv[3], expected, &largest)) return 1;
        const double limit = std::stod(argv[4]);
        std::printf("largest split: %zu balls; peak %.3f of full scale (%.1f dBFS), limit %.3f\n", largest, audio.Peak,
                    20 * std::log10(std::max(audio.Peak, 1e-9)), limit);
        if (largest < 10) {
            std::printf("FAIL: no split into ten balls\n");
            return 1;
        }
        if (audio.Peak < 0.05) {
            std::printf("FAIL: hardly anything was heard\n");
            return 1;
        }
        return audio.Peak < limit ? 0 : 1;
    }
    std::fprintf(stderr, "usage: audio_probe timing RAW TRACE [FRAME...] | silent RAW | split RAW TRACE LIMIT\n");
    return 2;
}
