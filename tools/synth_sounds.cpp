// Makes the game's sounds: every clip in assets/sounds is synthesized here, deterministically.
//
//   ck_synth_sounds assets/sounds
//
// One clip per feedback moment of the feedback table, per sound responder and per box-game sound, plus
// the music loop and the ambient bed; all mono 16-bit PCM at 22050 Hz. Short plucks, chimes, soft
// thuds and whooshes: every sound starts and ends at silence (no clicks) and peaks well below full
// scale. The same program writes the same bytes, so the files in git can be checked against it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

Buffer Silence(double seconds) {
    return Buffer(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0);
}

double Seconds(std::size_t frame) {
    return static_cast<double>(frame) / kRate;
}

// Equal temperament from A4 = 440 Hz; MIDI note numbers (60 is middle C).
double Note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A fixed white-noise source, so every run writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state;
};

// A second-order section (the usual audio cookbook forms), for noise shaping.
class Biquad {
public:
    static Biquad BandPass(double hz, double q) { return Make(hz, q, Kind::BandPass); }
    static Biquad LowPass(double hz, double q) { return Make(hz, q, Kind::LowPass); }
    static Biquad HighPass(double hz, double q) { return Make(hz, q, Kind::HighPass); }
    // Moves the corner without resetting the state (for sweeps).
    void Tune(double hz, double q) {
        Biquad fresh = Make(hz, q, kind);
        b0 = fresh.b0, b1 = fresh.b1, b2 = fresh.b2, a1 = fresh.a1, a2 = fresh.a2;
    }
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }

private:
    enum class Kind { LowPass, HighPass, BandPass };
    static Biquad Make(double hz, double q, Kind kind) {
        const double w = kTau * std::clamp(hz, 20.0, kRate * 0.45) / kRate;
        const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), a0 = 1.0 + alpha;
        Biquad f;
        f.kind = kind;
        switch (kind) {
            case Kind::LowPass: f.b0 = f.b2 = (1.0 - c) / 2.0, f.b1 = 1.0 - c; break;
            case Kind::HighPass: f.b0 = f.b2 = (1.0 + c) / 2.0, f.b1 = -(1.0 + c); break;
            case Kind::BandPass: f.b0 = alpha, f.b1 = 0.0, f.b2 = -alpha; break;
        }
        f.b0 /= a0, f.b1 /= a0, f.b2 /= a0;
        f.a1 = -2.0 * c / a0, f.a2 = (1.0 - alpha) / a0;
        return f;
    }
    Kind kind = Kind::LowPass;
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Adds `voice` into `out` from `at` seconds; with `wrap`, what runs past the end comes in at the start
// (loops).
void Mix(Buffer& out, const Buffer& voice, double at, double gain = 1.0, bool wrap = false) {
    const auto start = static_cast<std::size_t>(std::lround(at * kRate));
    for (std::size_t i = 0; i < voice.size(); ++i) {
        std::size_t j = start + i;
        if (j >= out.size()) {
            if (!wrap) break;
            j %= out.size();
        }
        out[j] += gain * voice[i];
    }
}

// A struck or plucked tone: harmonics that die away faster the higher they are, after a 2 ms attack.
// `brightness` scales the upper harmonics, `decay` is the fundamental's time constant in seconds.
Buffer Pluck(double hz, double seconds, double decay, double brightness = 0.5) {
    Buffer out = Silence(seconds);
    for (int k = 1; k <= 6; ++k) {
        const double f = hz * k;
        if (f > kRate * 0.45) break;
        const double amp = std::pow(brightness, k - 1) / k;
        const double tau = decay / (1.0 + 0.8 * (k - 1));
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = Seconds(i);
            out[i] += amp * std::sin(kTau * f * t) * std::exp(-t / tau);
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= std::min(1.0, Seconds(i) / 0.002);
    return out;
}

// A glassy bell: a few inharmonic partials with long, separate decays and a touch of beating.
Buffer Chime(double hz, double seconds, double decay) {
    struct Partial {
        double ratio, amp, decay;
    };
    const Partial partials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {2.76, 0.2, 0.45}, {4.07, 0.1, 0.3}, {1.003, 0.5, 1.0}};
    Buffer out = Silence(seconds);
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        if (f > kRate * 0.45) continue;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = Seconds(i);
            out[i] += p.amp * std::sin(kTau * f * t) * std::exp(-t / (decay * p.decay));
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= std::min(1.0, Seconds(i) / 0.003);
    return out;
}

// A soft low body blow: a sine falling in pitch, with a little filtered noise for the contact.
Buffer Thud(double fromHz, double toHz, double seconds, double noise = 0.3, std::uint32_t seed = 7) {
    Buffer out = Silence(seconds);
    Noise rng(seed);
    Biquad contact = Biquad::LowPass(900.0, 0.7);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / 0.03);
        phase += kTau * hz / kRate;
        const double body = std::sin(phase) * std::exp(-t / (seconds * 0.35));
        const double tick = contact.Run(rng.Next()) * std::exp(-t / 0.012);
        out[i] = body + noise * tick;
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= std::min(1.0, Seconds(i) / 0.001);
    return out;
}

// Air moving past: band-passed noise whose centre sweeps from `fromHz` to `toHz`, swelling and fading.
Buffer Whoosh(double fromHz, double toHz, double seconds, std::uint32_t seed) {
    Buffer out = Silence(seconds);
    Noise rng(seed);
    Biquad band = Biquad::BandPass(fromHz, 1.2);
    Biquad soften = Biquad::LowPass(5000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = Seconds(i) / seconds;
        band.Tune(fromHz * std::pow(toHz / fromHz, x), 1.2);
        const double swell = std::sin(std::numbers::pi * std::pow(x, 0.7));
        out[i] = soften.Run(band.Run(rng.Next())) * swell * swell;
    }
    return out;
}

// A short, muffled hand clap for the beat.
Buffer Clap(std::uint32_t seed) {
    Buffer out = Silence(0.16);
    Noise rng(seed);
    Biquad band = Biquad::BandPass(1500.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // Three quick bursts, as hands never meet only once.
        double env = std::exp(-t / 0.045);
        for (double burst : {0.0, 0.011, 0.022})
            if (t >= burst && t < burst + 0.008) env += 0.6 * std::exp(-(t - burst) / 0.003);
        out[i] = band.Run(rng.Next()) * env;
    }
    return out;
}

Buffer Hat(std::uint32_t seed) {
    Buffer out = Silence(0.05);
    Noise rng(seed);
    Biquad high = Biquad::HighPass(7000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = high.Run(rng.Next()) * std::exp(-Seconds(i) / 0.012);
    return out;
}

// A warm sustained tone for chords: a sine with a soft octave and fifth, slow attack and release.
Buffer Pad(double hz, double seconds, double attack, double release) {
    Buffer out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double env = std::min({1.0, t / attack, (seconds - t) / release});
        const double vibrato = 1.0 + 0.002 * std::sin(kTau * 4.5 * t);
        out[i] = env * (std::sin(kTau * hz * vibrato * t) + 0.25 * std::sin(kTau * 2 * hz * t) +
                        0.08 * std::sin(kTau * 3 * hz * t));
    }
    return out;
}

// A faint slap-back room, so chimes do not sound dry.
Buffer Room(Buffer dry) {
    Buffer wet = dry;
    for (double delay : {0.043, 0.071, 0.113}) {
        const auto d = static_cast<std::size_t>(delay * kRate);
        wet.resize(std::max(wet.size(), dry.size() + d), 0.0);
        for (std::size_t i = 0; i < dry.size(); ++i)
            wet[i + d] += 0.22 * dry[i] * (0.05 / delay);
    }
    return wet;
}

// Scales to `peak`, and fades the ends so that the clip starts and stops at silence.
Buffer Finish(Buffer b, double peak, double fadeIn = 0.002, double fadeOut = 0.02) {
    double max = 0;
    for (double v : b)
        max = std::max(max, std::fabs(v));
    const double gain = max > 0 ? peak / max : 0.0;
    const double n = static_cast<double>(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = Seconds(i), left = (n - 1 - static_cast<double>(i)) / kRate;
        b[i] *= gain * std::min({1.0, fadeIn > 0 ? t / fadeIn : 1.0, fadeOut > 0 ? left / fadeOut : 1.0});
    }
    return b;
}

// Notes one after another: `step` seconds apart, each `Pluck`ed or `Chime`d.
Buffer Arpeggio(const std::vector<int>& notes, double step, double tail,
                const std::function<Buffer(double hz, double seconds)>& voice) {
    Buffer out = Silence(step * (notes.size() - 1) + tail);
    for (std::size_t i = 0; i < notes.size(); ++i)
        Mix(out, voice(Note(notes[i]), tail), step * i, 1.0 - 0.08 * i);
    return out;
}

// ---- the clips -----------------------------------------------------------------------------------

constexpr double kPeak = 0.7;

// Crowd grows: a bubbly upward pop.
Buffer CrewAdd() {
    Buffer out = Silence(0.36);
    Mix(out, Pluck(Note(84), 0.3, 0.09, 0.35), 0.0);
    Mix(out, Pluck(Note(91), 0.3, 0.12, 0.35), 0.055, 0.9);
    return Finish(out, kPeak);
}

// One member lost in a battle: soft and very short, as it repeats every 0.1 s.
Buffer BattleHit() {
    return Finish(Thud(190.0, 85.0, 0.12, 0.35, 11), kPeak * 0.9, 0.001, 0.03);
}

Buffer BattleWon() {
    Buffer out = Arpeggio({72, 76, 79}, 0.07, 0.45, [](double hz, double s) { return Pluck(hz, s, 0.18); });
    Mix(out, Chime(Note(84), 0.45, 0.2), 0.21, 0.5);
    return Finish(Room(out), kPeak);
}

// A light swish to the side.
Buffer LaneChange() {
    return Finish(Whoosh(500.0, 2200.0, 0.22, 21), kPeak * 0.8, 0.0, 0.01);
}

// Finish line: a rising fanfare to a held major chord with sparkle.
Buffer Victory() {
    Buffer out = Silence(1.6);
    Mix(out, Arpeggio({60, 64, 67, 72}, 0.1, 0.5, [](double hz, double s) { return Pluck(hz, s, 0.2); }),
        0.0);
    for (int note : {72, 76, 79})
        Mix(out, Pad(Note(note), 1.2, 0.02, 0.8), 0.4, 0.35);
    Mix(out, Arpeggio({84, 88, 91, 96}, 0.06, 0.6, [](double hz, double s) { return Chime(hz, s, 0.25); }),
        0.42, 0.4);
    return Finish(Room(out), kPeak);
}

// Crowd lost: a gentle falling minor line that sags at the end, sad but not harsh.
Buffer Defeat() {
    Buffer out = Silence(1.2);
    const int notes[] = {67, 63, 60};
    for (int i = 0; i < 3; ++i) {
        Mix(out, Pad(Note(notes[i]), i == 2 ? 0.8 : 0.3, 0.01, i == 2 ? 0.6 : 0.12), 0.22 * i, 0.8);
    }
    // A low tone under the last note that droops a little.
    Buffer sag = Silence(0.8);
    double phase = 0;
    for (std::size_t j = 0; j < sag.size(); ++j) {
        const double t = Seconds(j);
        phase += kTau * Note(48) * (1.0 - 0.06 * t) / kRate;
        sag[j] = std::sin(phase) * std::min({1.0, t / 0.02, (0.8 - t) / 0.5}) * 0.5;
    }
    Mix(out, sag, 0.44);
    return Finish(out, kPeak * 0.9, 0.003, 0.1);
}

// A soft tick with a hint of tone.
Buffer UIButton() {
    Buffer out = Silence(0.09);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        phase += kTau * (1100.0 + 500.0 * std::exp(-t / 0.01)) / kRate;
        out[i] = std::sin(phase) * std::exp(-t / 0.018);
    }
    return Finish(out, kPeak * 0.8, 0.001, 0.01);
}

// A cascade of bright chimes up a pentatonic scale.
Buffer RewardClaim() {
    Buffer out =
        Arpeggio({84, 86, 88, 91, 93, 96}, 0.065, 0.7, [](double hz, double s) { return Chime(hz, s, 0.3); });
    Mix(out, Pluck(Note(72), 0.6, 0.25), 0.0, 0.6);
    return Finish(Room(out), kPeak);
}

// A lid swept open, then a bell.
Buffer RewardOpen() {
    Buffer out = Silence(1.0);
    Mix(out, Whoosh(300.0, 3000.0, 0.4, 31), 0.0, 0.6);
    Mix(out, Chime(Note(88), 0.65, 0.35), 0.32);
    Mix(out, Chime(Note(95), 0.6, 0.3), 0.38, 0.5);
    return Finish(Room(out), kPeak);
}

// Coins: the familiar two-step ring.
Buffer CurrencyChanged() {
    Buffer out = Silence(0.42);
    Mix(out, Chime(Note(83), 0.1, 0.12), 0.0, 0.8);
    Mix(out, Chime(Note(88), 0.34, 0.18), 0.075);
    return Finish(out, kPeak * 0.85);
}

Buffer CollectionElementFeatured() {
    Buffer out = Chime(Note(91), 0.6, 0.3);
    Mix(out, Chime(Note(98), 0.5, 0.2), 0.04, 0.35);
    return Finish(Room(out), kPeak * 0.8);
}

// Something new: a sparkling climb with a warm chord under it.
Buffer CollectibleUnlocked() {
    Buffer out = Silence(1.0);
    for (int note : {67, 71, 74})
        Mix(out, Pad(Note(note), 0.9, 0.05, 0.6), 0.0, 0.25);
    Mix(out,
        Arpeggio({79, 83, 86, 91, 95}, 0.07, 0.55, [](double hz, double s) { return Chime(hz, s, 0.25); }),
        0.05);
    return Finish(Room(out), kPeak);
}

// The summary arrives: a soft swell of a major chord.
Buffer LevelSummaryStarted() {
    Buffer out = Silence(1.0);
    for (int note : {60, 64, 67, 72})
        Mix(out, Pad(Note(note), 1.0, 0.18, 0.5), 0.0, 0.3);
    Mix(out, Chime(Note(84), 0.6, 0.3), 0.18, 0.3);
    return Finish(out, kPeak * 0.8, 0.01, 0.1);
}

// The level's goal reached: a bright strummed chord.
Buffer LevelCompleted() {
    Buffer out = Silence(0.9);
    const int chord[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        Mix(out, Pluck(Note(chord[i]), 0.85, 0.3, 0.45), 0.025 * i);
    Mix(out, Chime(Note(91), 0.7, 0.25), 0.1, 0.3);
    return Finish(Room(out), kPeak);
}

Buffer RewardPanelRequested() {
    Buffer out = Silence(0.85);
    Mix(out, Whoosh(700.0, 2600.0, 0.3, 41), 0.0, 0.5);
    Mix(out, Chime(Note(86), 0.6, 0.3), 0.22);
    return Finish(Room(out), kPeak * 0.9);
}

// The box game.
Buffer ItemLand1st() {
    Buffer out = Thud(320.0, 160.0, 0.14, 0.5, 51);
    Mix(out, Pluck(Note(57), 0.14, 0.03, 0.3), 0.0, 0.4);  // a woody knock
    return Finish(out, kPeak * 0.85, 0.001, 0.03);
}

Buffer ItemLand2ndOK() {
    Buffer out = Silence(0.4);
    Mix(out, Pluck(Note(79), 0.3, 0.08, 0.3), 0.0);
    Mix(out, Chime(Note(88), 0.33, 0.15), 0.05, 0.7);
    return Finish(out, kPeak);
}

// A dull "bonk" down a step: not a punishment, just no match.
Buffer ItemLand2ndFAIL() {
    Buffer out = Silence(0.32);
    Mix(out, Pluck(Note(55), 0.15, 0.05, 0.25), 0.0);
    Mix(out, Pluck(Note(52), 0.2, 0.07, 0.25), 0.1);
    Mix(out, Thud(200.0, 110.0, 0.12, 0.2, 61), 0.0, 0.4);
    return Finish(out, kPeak * 0.85);
}

Buffer BoxMoveOut() {
    return Finish(Whoosh(900.0, 250.0, 0.45, 71), kPeak * 0.8, 0.0, 0.02);
}

// Bonus: an upward sweep of plucks that keeps climbing.
Buffer BonusMode() {
    Buffer out = Arpeggio({72, 76, 79, 84, 88, 91, 96}, 0.05, 0.4,
                          [](double hz, double s) { return Pluck(hz, s, 0.12, 0.6); });
    Mix(out, Whoosh(400.0, 4000.0, 0.4, 81), 0.0, 0.3);
    return Finish(Room(out), kPeak);
}

Buffer GoldClick() {
    return Finish(Chime(Note(100), 0.14, 0.05), kPeak * 0.75, 0.001, 0.02);
}

Buffer GoldLand() {
    Buffer out = Silence(0.3);
    Mix(out, Chime(Note(95), 0.2, 0.07), 0.0, 0.8);
    Mix(out, Chime(Note(98), 0.25, 0.08), 0.045);
    Mix(out, Thud(400.0, 250.0, 0.05, 0.2, 91), 0.0, 0.3);
    return Finish(out, kPeak * 0.85);
}

// Four bars at 120 beats a minute over C, G, Am and F: pad, bass, an eighth-note arpeggio and a light
// beat. Every note's tail that runs past the end comes in again at the start, so the loop is seamless.
Buffer MusicLoop() {
    constexpr double beat = 0.5;
    Buffer out = Silence(16 * beat);
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
    const int roots[4] = {36, 43, 45, 41};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * 4 * beat;
        for (int note : chords[bar])
            Mix(out, Pad(Note(note), 4 * beat + 0.3, 0.08, 0.35), start, 0.11, true);
        for (double b : {0.0, 1.5, 2.0, 3.5})
            Mix(out, Pluck(Note(roots[bar]), 0.45, 0.16, 0.55), start + b * beat, 0.5, true);
        const int arp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int i = 0; i < 8; ++i) {
            const int note = chords[bar][arp[i]] + 12;
            Mix(out, Pluck(Note(note), 0.35, 0.1, 0.4), start + i * beat / 2, i % 2 ? 0.12 : 0.16, true);
        }
    }
    for (int b = 0; b < 16; ++b) {
        const double at = b * beat;
        if (b % 2 == 0) Mix(out, Thud(130.0, 48.0, 0.3, 0.15, 101 + b), at, 0.55, true);
        if (b % 2 == 1) Mix(out, Clap(201 + b), at, 0.3, true);
        Mix(out, Hat(301 + b), at + beat / 2, 0.12, true);
    }
    // No fades: the loop's ends meet each other, not silence.
    return Finish(out, kPeak, 0.0, 0.0);
}

// Ten seconds of soft wind and a distant open chord, fading in and out over the first and last two
// seconds: the ambient player starts the next copy two seconds before this one ends, and the two
// fades add up to a steady level.
Buffer AmbientBed() {
    constexpr double length = 10.0, fade = 2.0;
    Buffer out = Silence(length);
    Noise rng(1234);
    Biquad wind = Biquad::LowPass(500.0, 0.6);
    Biquad gust = Biquad::BandPass(900.0, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double sway = 0.6 + 0.4 * std::sin(kTau * t / 5.0) * std::sin(kTau * t / 3.3 + 1.0);
        gust.Tune(700.0 + 400.0 * std::sin(kTau * t / 10.0), 0.8);
        const double n = rng.Next();
        out[i] = 0.8 * wind.Run(n) * sway + 0.15 * gust.Run(n) * sway;
    }
    for (int note : {48, 55, 64})
        Mix(out, Pad(Note(note), length, 1.5, 1.5), 0.0, 0.05);
    Buffer shaped = Finish(out, 0.6, 0.0, 0.0);
    for (std::size_t i = 0; i < shaped.size(); ++i) {
        const double t = Seconds(i);
        const double in = std::min(1.0, t / fade), outFade = std::min(1.0, (length - t) / fade);
        shaped[i] *= std::sin(std::numbers::pi / 2 * in) * std::sin(std::numbers::pi / 2 * outFade);
    }
    return shaped;
}

struct Sound {
    const char* name;
    Buffer (*make)();
};

const Sound kSounds[] = {
    // The feedback table.
    {"crew_add", CrewAdd},
    {"battle_hit", BattleHit},
    {"battle_won", BattleWon},
    {"lane_change", LaneChange},
    {"victory", Victory},
    {"defeat", Defeat},
    {"ui_button", UIButton},
    {"reward_claim", RewardClaim},
    {"reward_open", RewardOpen},
    // The sound responders.
    {"currency_changed", CurrencyChanged},
    {"collection_element_featured", CollectionElementFeatured},
    {"collectible_unlocked", CollectibleUnlocked},
    {"level_summary_started", LevelSummaryStarted},
    {"level_completed", LevelCompleted},
    {"reward_panel_requested", RewardPanelRequested},
    // The box game's named sounds (victory, defeat and the button are shared with the table).
    {"item_land_1st", ItemLand1st},
    {"item_land_2nd_ok", ItemLand2ndOK},
    {"item_land_2nd_fail", ItemLand2ndFAIL},
    {"box_move_out", BoxMoveOut},
    {"bonus_mode", BonusMode},
    {"gold_click", GoldClick},
    {"gold_land", GoldLand},
    // Beds.
    {"music_loop", MusicLoop},
    {"ambient_bed", AmbientBed},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const Sound& sound : kSounds) {
        const Buffer samples = sound.make();
        ck::WavFile wav;
        wav.sampleRate = kRate;
        wav.channels = 1;
        wav.samples.assign(samples.begin(), samples.end());
        const std::vector<std::uint8_t> bytes = wav.Encode();
        const auto path = folder / (std::string(sound.name) + ".wav");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", path.string().c_str());
            return 1;
        }
        std::printf("%-30s %6.2f s\n", path.filename().string().c_str(), Seconds(samples.size()));
    }
    return 0;
}
