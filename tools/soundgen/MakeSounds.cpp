// Synthesises the game's sounds and writes them as WAV files (44.1 kHz, 16-bit, mono):
//   tumblepot_sounds OUTPUT_FOLDER
// All of them are one small family: struck tones (a sine with a few partials under an
// exponential decay), shaped noise for the physical parts, a gentle low-pass and a smooth
// fade-out over everything, and each sound peaked at -6 dBFS so several can mix without
// clipping (the game sets how loud each plays). The output depends on
// this file alone (a fixed noise seed, no clock), so the committed files are reproduced byte
// for byte and a test checks that they are.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;
using Samples = std::vector<double>;

/// A fixed-seed noise source, the same on every machine.
class Noise {
public:
    double Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 7;
        m_State ^= m_State << 17;
        return static_cast<double>(m_State >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t m_State = 0x9E3779B97F4A7C15ull;
};

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * Rate), 0.0); }

/// Adds `part` into `into` starting at `at` seconds, scaled by `gain`.
void Mix(Samples& into, const Samples& part, double at, double gain = 1.0) {
    const auto start = static_cast<std::size_t>(at * Rate);
    if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0);
    for (std::size_t i = 0; i < part.size(); ++i) into[start + i] += part[i] * gain;
}

/// A struck tone: partials (frequency ratio, level) under an attack of `attack` s and an
/// exponential decay with time constant `decay`; `glide` bends the pitch by that ratio over
/// the sound (1: none).
Samples Strike(double hz, double seconds, double attack, double decay,
               std::initializer_list<std::pair<double, double>> partials, double glide = 1.0) {
    Samples out = Silence(seconds);
    std::vector<double> phase(partials.size(), 0.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        const double f = hz * std::pow(glide, t / seconds);
        double v = 0;
        std::size_t k = 0;
        for (const auto& [ratio, level] : partials) {
            phase[k] += 2 * Pi * f * ratio / Rate;
            // Higher partials fade faster, as a struck body's do.
            v += level * std::sin(phase[k]) * std::exp(-t * (ratio - 1) * 3.0 / decay / 10.0);
            ++k;
        }
        out[i] = v * env;
    }
    return out;
}

/// Noise through a one-pole low-pass at `cutoff` Hz, under the same attack and decay.
Samples Thump(Noise& noise, double seconds, double cutoff, double attack, double decay) {
    Samples out = Silence(seconds);
    const double a = 1.0 - std::exp(-2 * Pi * cutoff / Rate);
    double y = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        y += a * (noise.Next() - y);
        out[i] = y * std::min(1.0, t / attack) * std::exp(-t / decay);
    }
    return out;
}

/// The family's finish: a gentle low-pass, a fade over the last quarter (5 to 80 ms), the
/// peak at -6 dBFS. The tails still ring 25 to 35 dB below the peak where a sound's length
/// ends: a fade of a few milliseconds there is heard as a cut, a raised cosine this long is not.
void Finish(Samples& s, double cutoff = 9000) {
    const double a = 1.0 - std::exp(-2 * Pi * cutoff / Rate);
    double y = 0;
    for (double& v : s) v = (y += a * (v - y));
    const std::size_t fade = std::min(s.size(), std::clamp<std::size_t>(s.size() / 4, Rate / 200, Rate * 2 / 25));
    for (std::size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / static_cast<double>(fade));
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (double& v : s) v *= 0.5 / peak;
}

constexpr std::initializer_list<std::pair<double, double>> Wood{{1.0, 1.0}, {2.01, 0.35}, {3.9, 0.12}};
constexpr std::initializer_list<std::pair<double, double>> Bell{{1.0, 1.0}, {2.76, 0.45}, {5.40, 0.18}, {8.93, 0.08}};
constexpr std::initializer_list<std::pair<double, double>> Soft{{1.0, 1.0}, {2.0, 0.2}};

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

Samples Launch(Noise& n) {
    Samples s = Thump(n, 0.16, 2500, 0.004, 0.035);
    Mix(s, Strike(330, 0.16, 0.003, 0.05, Soft, 1.9), 0, 0.8);
    Finish(s);
    return s;
}
Samples Rebound(Noise& n) {
    Samples s = Strike(620, 0.09, 0.001, 0.018, Wood);
    Mix(s, Thump(n, 0.02, 5000, 0.0005, 0.004), 0, 0.5);
    Finish(s);
    return s;
}
Samples Split(Noise&) {
    Samples s = Strike(Note(7), 0.22, 0.002, 0.06, Bell);
    Mix(s, Strike(Note(14), 0.2, 0.002, 0.06, Bell), 0.06, 0.8);
    Finish(s);
    return s;
}
Samples Pot(Noise& n) {
    Samples s = Strike(190, 0.28, 0.004, 0.07, Wood, 0.55);
    Mix(s, Thump(n, 0.1, 700, 0.003, 0.03), 0, 0.7);
    Finish(s, 6000);
    return s;
}
Samples HoleFull(Noise&) {
    Samples s = Strike(Note(15), 0.6, 0.002, 0.16, Bell);
    Mix(s, Strike(Note(22), 0.5, 0.002, 0.12, Bell), 0.05, 0.5);
    Finish(s);
    return s;
}
Samples Win(Noise&) {
    Samples s;
    const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6: a rising major arpeggio
    for (int i = 0; i < 4; ++i) Mix(s, Strike(Note(steps[i]), i == 3 ? 0.9 : 0.45, 0.003, i == 3 ? 0.3 : 0.12, Bell), 0.11 * i);
    Mix(s, Strike(Note(10), 0.8, 0.003, 0.28, Bell), 0.33, 0.5);
    Finish(s);
    return s;
}
Samples Fail(Noise&) {
    Samples s;
    Mix(s, Strike(Note(-2), 0.35, 0.005, 0.12, Soft), 0);
    Mix(s, Strike(Note(-7), 0.6, 0.005, 0.2, Soft, 0.97), 0.22);
    Finish(s, 4000);
    return s;
}
Samples Button(Noise&) {
    Samples s = Strike(1100, 0.05, 0.001, 0.012, Wood);
    Finish(s);
    return s;
}

void Put16(std::string& b, std::uint16_t v) { b += static_cast<char>(v & 0xff), b += static_cast<char>(v >> 8); }
void Put32(std::string& b, std::uint32_t v) { Put16(b, static_cast<std::uint16_t>(v & 0xffff)), Put16(b, static_cast<std::uint16_t>(v >> 16)); }

bool WriteWav(const std::filesystem::path& file, const Samples& s) {
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::string b = "RIFF";
    Put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, Rate);
    Put32(b, Rate * 2);
    Put16(b, 2);
    Put16(b, 16);
    b += "data";
    Put32(b, dataBytes);
    for (double v : s) {
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    std::ofstream out(file, std::ios::binary);
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tumblepot_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct Sound {
        const char* Name;
        Samples (*Make)(Noise&);
    };
    const Sound sounds[] = {{"launch", Launch}, {"rebound", Rebound}, {"split", Split}, {"pot", Pot},
                            {"hole_full", HoleFull}, {"win", Win}, {"fail", Fail}, {"button", Button}};
    for (const Sound& s : sounds) {
        Noise noise;  // each sound from the same seed, so one sound's change leaves the others
        const std::filesystem::path file = dir / (std::string(s.Name) + ".wav");
        if (!WriteWav(file, s.Make(noise))) {
            std::fprintf(stderr, "tumblepot_sounds: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
