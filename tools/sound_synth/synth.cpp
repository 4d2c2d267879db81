/*
 * Synthesises the game's sound effects and two music loops from formulas and packs them as 16-bit
 * WAV bytes. An effect fills a float Buffer from oscillators and seeded noise, smooths its edges
 * with Shape, then scales it to 16-bit samples with Finish. Music goes another way: Song renders
 * instrument notes into a stereo Loop, which does its own scaling and interleaving. MakeAll runs
 * the recipes and EncodeWav adds the header. Noise and filters keep state from sample to sample,
 * so the order of draws and calls is part of the sound.
 */
#include "tools/sound_synth/synth.hpp"

#include <algorithm>
#include <cmath>

namespace Synth {

namespace {

constexpr double kTau = 6.283185307179586;
using Buffer = std::vector<float>;

/// Deterministic noise (xorshift64*), values in [-1, 1).
class Noise {
 public:
  // The + 1 keeps seed 0 from giving a zero state, which xorshift can never leave.
  explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  float Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
    // Keeps the top 53 bits, as many as a double holds exactly; dividing by 2^52 gives [0, 2), and
    // the - 1 centres it on zero.
    return static_cast<float>(static_cast<double>(v >> 11) / 4503599627370496.0 - 1.0);
  }
  /// Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * 0.5f * (Next() + 1.0f); }

 private:
  uint64_t state_;
};

/// One-pole low-pass.
class Lowpass {
 public:
  float Process(float x, float cutoff) {
    // The share of the gap to x that is closed in one sample. It is worked out anew on each call,
    // so a caller may sweep the cutoff while y_ carries on without a jump.
    float a = 1.0f - std::exp(static_cast<float>(-kTau) * cutoff / kRate);
    y_ += a * (x - y_);
    return y_;
  }

 private:
  float y_ = 0;
};

/// State-variable filter (band-pass output), stable for cutoffs well under a quarter of the rate.
class Bandpass {
 public:
  float Process(float x, float cutoff, float q) {
    // The cap at a sixth of the rate holds f to at most 2 * sin(pi / 6) = 1, which keeps the
    // feedback between low_ and band_ from running away.
    float f =
        2.0f * std::sin(static_cast<float>(kTau / 2) * std::min(cutoff, kRate / 6.0f) / kRate);
    low_ += f * band_;
    // Uses the low_ just updated, not the previous one; the filter's stability depends on this
    // order. A larger q takes less of band_ away, so the band rings longer and is narrower.
    float high = x - low_ - band_ / q;
    band_ += f * high;
    return band_;
  }

 private:
  float low_ = 0, band_ = 0;
};

// Silence of the given length, the fraction of a sample cut off. Recipes can therefore add into it
// with += from the start.
Buffer Make(double seconds) {
  return Buffer(static_cast<size_t>(seconds * kRate), 0.0f);
}
double Time(size_t i) {
  return static_cast<double>(i) / kRate;
}
// 1 at t = 0 and about 0.37 at t = tau, so tau is a time constant and not the length of the sound.
float Decay(double t, double tau) {
  return static_cast<float>(std::exp(-t / tau));
}
// Equal temperament around note 69 = 440 Hz: twelve notes up doubles it, so 81 gives 880 Hz.
float Midi(double note) {
  return static_cast<float>(440.0 * std::pow(2.0, (note - 69.0) / 12.0));
}

/// Attack then exponential decay, with a short fade at the very end so nothing clicks.
void Shape(Buffer& b, double attack, double tau) {
  // Multiplies in place, so it must run after the samples are written. Recipes that already decay
  // by themselves pass a large tau and get only the edges: with tau 100, a 1.3 s sound loses about
  // 1% by its end.
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    // An attack of 0 never reaches the division, since t starts at 0 and is not below it.
    float env = t < attack ? static_cast<float>(t / attack) : Decay(t - attack, tau);
    double left = Time(b.size() - i);
    if (left < 0.01) env *= static_cast<float>(left / 0.01);
    b[i] *= env;
  }
}

std::vector<int16_t> Finish(Buffer b, float peak) {
  // Starting just above zero keeps a silent buffer from dividing by zero below.
  float max = 1e-9f;
  // The loudest sample sets the scale, so gains inside a recipe only balance its layers against
  // each other; the final level comes from `peak`. With 0.9 the loudest sample becomes about
  // 29490.
  for (float v : b) max = std::max(max, std::fabs(v));
  std::vector<int16_t> out(b.size());
  for (size_t i = 0; i < b.size(); ++i)
    out[i] =
        static_cast<int16_t>(std::lround(std::clamp(b[i] / max * peak, -1.0f, 1.0f) * 32767.0f));
  return out;
}

/// A falling sine: the body of a kick or a thump.
Buffer Thump(double seconds, float from, float to, double sweep, double tau) {
  Buffer b = Make(seconds);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    // Closes on `to` without quite reaching it. From 180 to 50 with a sweep of 0.028, the pitch
    // after 28 ms is 50 + 130 * 0.37, about 98 Hz.
    double f = to + (from - to) * std::exp(-t / sweep);
    // The phase is summed step by step because the frequency moves; sin(kTau * f * t) with a
    // changing f would give the wrong pitch.
    phase += kTau * f / kRate;
    b[i] = static_cast<float>(std::sin(phase)) * Decay(t, tau);
  }
  return b;
}

// Adds on top of what is there. Whatever runs past the end of `into` is dropped, not wrapped as in
// Loop::Add, so the target must be made long enough for its last layer. `at` must not be negative.
void Mix(Buffer& into, const Buffer& add, double at, float gain) {
  auto start = static_cast<size_t>(at * kRate);
  for (size_t i = 0; i < add.size() && start + i < into.size(); ++i)
    into[start + i] += add[i] * gain;
}

// ---- effects ----------------------------------------------------------------------------

std::vector<int16_t> Kick(float from, float to, double tau, uint64_t seed) {
  Buffer b = Thump(0.32, from, to, 0.028, tau);
  Noise noise(seed);
  Lowpass click;
  Bandpass slap;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    // One draw feeds both filters, so click and slap are two colours of the same noise burst.
    float n = noise.Next();
    b[i] += click.Process(n, 5000) * 0.9f * Decay(t, 0.004);
    b[i] += slap.Process(n, 1400, 1.5f) * 0.8f * Decay(t, 0.025);
    // Soft clipping after all layers are in: it rounds off the peaks and adds overtones, which
    // makes the hit sound harder than plain scaling would.
    b[i] = std::tanh(1.8f * b[i]);
  }
  Shape(b, 0.001, 10);
  return Finish(b, 0.9f);
}

std::vector<int16_t> FarKick(float peakHz, uint64_t seed) {
  Buffer b = Make(0.55);
  Noise noise(seed);
  Bandpass air;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    double u = t / 0.38;  // the swing, then the strike
    // A half sine over the swing: 350 Hz at the start, peakHz at 0.19 s, 350 again at 0.38 s. The
    // min holds it there afterwards, as the sine would otherwise go negative.
    float cutoff = static_cast<float>(350 + (peakHz - 350) * std::sin(std::min(u, 1.0) * kTau / 2));
    // Both branches meet at 1 when t = 0.38, so the swell turns into its decay without a step.
    float swell = static_cast<float>(u < 1 ? std::pow(u, 1.5) : Decay(t - 0.38, 0.04));
    b[i] = air.Process(noise.Next(), cutoff, 2.0f) * swell * 1.6f;
  }
  Buffer hit = Thump(0.17, 190, 55, 0.02, 0.07);
  // The thump starts 20 ms before the swell peaks, and its 0.17 s end at 0.53 s, inside the 0.55 s
  // buffer.
  Mix(b, hit, 0.36, 0.9f);
  Shape(b, 0.005, 10);
  return Finish(b, 0.85f);
}

std::vector<int16_t> Impact(float from, float crunchHz, uint64_t seed) {
  Buffer b = Thump(0.35, from, 38, 0.03, 0.09);
  Noise noise(seed);
  Lowpass crunch;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    b[i] += crunch.Process(noise.Next(), crunchHz) * 1.4f * Decay(t, 0.05);
    b[i] = std::tanh(1.5f * b[i]);
  }
  Shape(b, 0.001, 10);
  return Finish(b, 0.9f);
}

std::vector<int16_t> Explosion(double seconds, float rumbleHz, uint64_t seed) {
  Buffer b = Make(seconds);
  Noise noise(seed);
  Lowpass body, sub;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    // Opens at 3380 Hz and closes towards 180, so the blast begins bright and ends as a rumble.
    float cutoff = static_cast<float>(180 + 3200 * std::exp(-t / 0.18));
    float n = noise.Next();
    // A draw passes 0.985 about 0.75% of the time, giving sparse clicks. The number of draws per
    // sample varies here, so moving the 0.6 s limit or the threshold also changes all the noise
    // that follows.
    float crackle =
        (t < 0.6 && noise.Next() > 0.985f) ? noise.Next() * 2.5f * Decay(t, 0.25) : 0.0f;
    b[i] = body.Process(n, cutoff) * 1.8f * Decay(t, 0.38) + crackle;
    b[i] += static_cast<float>(std::sin(kTau * rumbleHz * t)) * 0.6f * Decay(t, 0.45);
    b[i] += sub.Process(n, 90) * 2.0f * Decay(t, 0.6);
    b[i] = std::tanh(1.4f * b[i]);
  }
  Shape(b, 0.003, 100);
  return Finish(b, 0.9f);
}

std::vector<int16_t> Crumble(double seconds, int grains, uint64_t seed) {
  Buffer b = Make(seconds);
  Noise noise(seed);
  // Raising the draw to 1.8 pulls start times forward: 0.5 becomes 0.29. The 0.08 s held back
  // leaves room for the longest grain, 0.045 s.
  for (int g = 0; g < grains; ++g) {
    // Most pieces fall early; a few stragglers after.
    double at = std::pow(noise.Range(0, 1), 1.8) * (seconds - 0.08);
    float cutoff = noise.Range(700, 3200);
    double length = noise.Range(0.01f, 0.045f);
    // Later pieces are quieter, down to a little over 40% of their drawn loudness near the end.
    float gain = noise.Range(0.3f, 1.0f) * static_cast<float>(1.0 - 0.6 * at / seconds);
    Buffer grain = Make(length);
    // A fresh filter per grain, so no ringing from one piece leaks into the next.
    Bandpass bp;
    for (size_t i = 0; i < grain.size(); ++i)
      grain[i] = bp.Process(noise.Next(), cutoff, 3.0f) * Decay(Time(i), length / 3);
    Mix(b, grain, at, gain * 2.0f);
  }
  Lowpass rumble;
  for (size_t i = 0; i < b.size(); ++i)
    b[i] += rumble.Process(noise.Next(), 260) * 1.2f * Decay(Time(i), 0.25);
  Shape(b, 0.002, 100);
  return Finish(b, 0.85f);
}

/// A bell-like note: a few partials, the upper ones fading first.
Buffer Bell(float hz, double seconds, double tau) {
  Buffer b = Make(seconds);
  // Each row is frequency ratio, loudness and share of tau. With tau 0.16 the top partial fades
  // with 0.032 s. The ratios 3.01 and 4.2 are off the whole numbers on purpose of tone: they sound
  // metallic, not like a string.
  const float partials[][3] = {
      {1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.5f}, {3.01f, 0.18f, 0.3f}, {4.2f, 0.08f, 0.2f}};
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    float v = 0;
    for (const auto& p : partials)
      v += p[1] * static_cast<float>(std::sin(kTau * hz * p[0] * t)) * Decay(t, tau * p[2]);
    b[i] = v;
  }
  Shape(b, 0.002, 100);
  return b;
}

std::vector<int16_t> Coin() {
  Buffer b = Make(0.6);
  Mix(b, Bell(Midi(83), 0.12, 0.06), 0.0, 0.8f);    // B5
  // Starts while the first note still rings, and ends at 0.595 s, just inside the 0.6 s buffer.
  Mix(b, Bell(Midi(88), 0.52, 0.16), 0.075, 1.0f);  // E6
  return Finish(b, 0.8f);
}

/// A rising major arpeggio: a reward.
std::vector<int16_t> Xp() {
  Buffer b = Make(0.8);
  const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i)
    Mix(b, Bell(Midi(notes[i]), 0.4, 0.12), 0.07 * i, 0.7f + 0.1f * static_cast<float>(i));
  return Finish(b, 0.75f);
}

std::vector<int16_t> Tornado(uint64_t seed) {
  Buffer b = Make(1.6);
  Noise noise(seed);
  Bandpass low, high;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    // One slow sine drives both filters and the loudness. The bands move against each other: at
    // its top the low one is at 750 Hz and the high one at 900, at its bottom 250 and 2100.
    float swirl = static_cast<float>(std::sin(kTau * 3.2 * t));
    float n = noise.Next();
    b[i] =
        low.Process(n, 500 + 250 * swirl, 2.5f) + 0.6f * high.Process(n, 1500 - 600 * swirl, 4.0f);
    // Half a sine over the buffer's 1.6 s, silent at both ends. The 1.6 must follow the length
    // given to Make.
    float swell = static_cast<float>(std::sin(kTau / 2 * t / 1.6));
    b[i] *= swell * (0.8f + 0.2f * swirl);
  }
  Shape(b, 0.01, 100);
  return Finish(b, 0.8f);
}

std::vector<int16_t> Click() {
  Buffer b = Make(0.06);
  Noise noise(5);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    b[i] = static_cast<float>(std::sin(kTau * 1750 * t)) * Decay(t, 0.012) +
           noise.Next() * 0.6f * Decay(t, 0.0012);
  }
  Shape(b, 0.0005, 100);
  return Finish(b, 0.7f);
}

/// Losing a hit point: a dull thud under a short falling buzz.
std::vector<int16_t> PlayerHit(uint64_t seed) {
  Buffer b = Thump(0.4, 140, 45, 0.03, 0.1);
  Noise noise(seed);
  Lowpass buzz, crack;
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    // The buzz slides from 790 Hz towards 170.
    phase += kTau * (620 * std::exp(-t / 0.12) + 170) / kRate;
    float square = std::sin(phase) > 0 ? 1.0f : -1.0f;
    b[i] += buzz.Process(square, 1800) * 0.45f * Decay(t, 0.09);
    b[i] += crack.Process(noise.Next(), 4000) * 0.8f * Decay(t, 0.01);
    b[i] = std::tanh(1.6f * b[i]);
  }
  Shape(b, 0.001, 10);
  return Finish(b, 0.9f);
}

/// Falling off: a whistle sliding down, fading as it goes.
std::vector<int16_t> Fall() {
  Buffer b = Make(1.1);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    double hz = 1100 * std::exp(-t / 0.55) + 140;
    // The 7 Hz wobble of 1.2% scales the phase step, so the pitch wavers while the wave itself
    // stays unbroken.
    phase += kTau * hz * (1 + 0.012 * std::sin(kTau * 7 * t)) / kRate;
    b[i] = (static_cast<float>(std::sin(phase)) + 0.2f * static_cast<float>(std::sin(2 * phase))) *
           static_cast<float>(std::min(1.0, t / 0.03)) * Decay(t, 0.5);
  }
  Shape(b, 0.005, 100);
  return Finish(b, 0.7f);
}

/// A buzzy note with a slow fall at its end, for the lose jingle.
Buffer Horn(float hz, double seconds, double bend) {
  Buffer b = Make(seconds);
  Lowpass lp;
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    // Holds the pitch for the first half, then falls by bend / 2 octaves up to the end: a bend of
    // 1 takes F4 down six semitones to B3.
    double f = hz * std::pow(2.0, -bend * std::max(0.0, t - seconds * 0.5) / seconds);
    // Counted in cycles here, not radians, so fmod by 1 gives the position within the saw wave
    // directly.
    phase += f / kRate;
    auto saw = static_cast<float>(2 * std::fmod(phase, 1.0) - 1);
    b[i] = lp.Process(saw, 1200) * (1.0f - 0.3f * static_cast<float>(std::sin(kTau * 5 * t)));
  }
  Shape(b, 0.02, 100);
  return b;
}

/// Losing a level: three falling notes, the last one sagging.
std::vector<int16_t> Lose() {
  Buffer b = Make(1.5);
  Mix(b, Horn(Midi(67), 0.3, 0), 0.0, 0.8f);     // G4
  Mix(b, Horn(Midi(66), 0.3, 0), 0.32, 0.8f);    // F#4
  Mix(b, Horn(Midi(65), 0.8, 1.0), 0.64, 0.9f);  // F4, bending down
  return Finish(b, 0.75f);
}

// Declared early because Win borrows this voice from the music section below.
Buffer Lead(float hz, double seconds);

/// Winning a level: a quick rising run into a bright held chord.
std::vector<int16_t> Win() {
  Buffer b = Make(1.4);
  const double run[] = {72, 76, 79};  // C5 E5 G5
  for (int i = 0; i < 3; ++i) Mix(b, Bell(Midi(run[i]), 0.3, 0.1), 0.08 * i, 0.7f);
  for (double n : {84.0, 88.0, 91.0}) Mix(b, Bell(Midi(n), 1.1, 0.35), 0.26, 0.55f);
  Mix(b, Lead(Midi(72), 0.9), 0.26, 0.35f);
  return Finish(b, 0.8f);
}

// ---- music ------------------------------------------------------------------------------

struct Note {
  // Counted from the start of the part, in beats like the length, so a tune keeps its shape at any
  // tempo.
  double beat;
  double beats;
  int midi;
};

/// A stereo loop: everything written into it wraps around its end, so it repeats without a
/// seam.
class Loop {
 public:
  // Four beats to a bar. The length is fixed here and must not be zero, because Add takes
  // positions modulo it.
  Loop(double bpm, int bars)
      : beat_(60.0 / bpm),
        l_(static_cast<size_t>(bars * 4 * beat_ * kRate), 0.0f),
        r_(l_.size(), 0.0f) {}
  double Beat() const { return beat_; }
  /// `pan` from -1 (left) to 1 (right), equal power.
  void Add(const Buffer& sound, double beat, float gain, float pan = 0) {
    // Maps pan to a quarter turn, so left² + right² stays the same wherever the sound sits. The
    // root of two makes the centre exactly `gain` on each side; hard left gives 1.41 and 0.
    double angle = (pan + 1) * kTau / 8;
    auto left = static_cast<float>(std::cos(angle) * std::sqrt(2.0)) * gain;
    auto right = static_cast<float>(std::sin(angle) * std::sqrt(2.0)) * gain;
    auto start = static_cast<size_t>(std::lround(beat * beat_ * kRate));
    for (size_t i = 0; i < sound.size(); ++i) {
      // The modulo carries a tail past the last bar into the first, where it is heard when the
      // loop repeats.
      l_[(start + i) % l_.size()] += sound[i] * left;
      r_[(start + i) % r_.size()] += sound[i] * right;
    }
  }
  /// Interleaved, soft-clipped and scaled to `peak`.
  std::vector<int16_t> Finish(float peak) {
    float max = 1e-9f;
    for (Buffer* b : {&l_, &r_})
      for (float& v : *b) {
        v = std::tanh(1.2f * v);
        max = std::max(max, std::fabs(v));
      }
    std::vector<int16_t> out(2 * l_.size());
    for (size_t i = 0; i < l_.size(); ++i) {
      out[2 * i] = static_cast<int16_t>(std::lround(l_[i] / max * peak * 32767.0f));
      out[2 * i + 1] = static_cast<int16_t>(std::lround(r_[i] / max * peak * 32767.0f));
    }
    return out;
  }

 private:
  // Must stay declared before l_ and r_: members are initialised in this order, and the length of
  // l_ is computed from beat_.
  double beat_;
  Buffer l_, r_;
};

Buffer Lead(float hz, double seconds) {
  // The extra 0.08 s holds the release, which starts once t passes `seconds`; the note therefore
  // sounds slightly longer than asked.
  Buffer b = Make(seconds + 0.08);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    double vibrato = t > 0.12 ? 0.004 * std::sin(kTau * 5.5 * t) : 0.0;
    phase += kTau * hz * (1 + vibrato) / kRate;
    float v = 0.6f * static_cast<float>(std::sin(phase)) +
              0.25f * static_cast<float>(std::sin(2 * phase)) +
              0.1f * static_cast<float>(std::sin(3 * phase));
    float env = t < 0.012 ? static_cast<float>(t / 0.012) : 0.75f + 0.25f * Decay(t, 0.1);
    if (t > seconds) env *= Decay(t - seconds, 0.025);
    b[i] = v * env;
  }
  // The envelope is already in place, so this adds only the 10 ms fade at the end.
  Shape(b, 0.0, 1e9);
  return b;
}

Buffer Bass(float hz, double seconds) {
  Buffer b = Make(seconds);
  Lowpass lp;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    // The pitch is constant, so the position in the cycle can come straight from t. The triangle
    // runs from 1 at p = 0 to -1 at p = 0.5 and back.
    double p = std::fmod(hz * t, 1.0);
    float tri = static_cast<float>(4 * std::fabs(p - 0.5) - 1);
    b[i] = lp.Process(tri, 900) * (0.55f + 0.45f * Decay(t, 0.08));
  }
  Shape(b, 0.004, 1e9);
  return b;
}

Buffer Pluck(float hz, double seconds) {
  Buffer b = Make(seconds);
  Lowpass lp;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    float square = std::fmod(hz * t, 1.0) < 0.5 ? 1.0f : -1.0f;
    b[i] = lp.Process(square, 1600);
  }
  // Here Shape supplies the whole pluck: the square wave above has no decay of its own.
  Shape(b, 0.002, 0.09);
  return b;
}

Buffer Snare(uint64_t seed) {
  Buffer b = Make(0.18);
  Noise noise(seed);
  Bandpass bp;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Time(i);
    b[i] = bp.Process(noise.Next(), 2500, 0.8f) * 1.5f * Decay(t, 0.05) +
           static_cast<float>(std::sin(kTau * 190 * t)) * 0.5f * Decay(t, 0.03);
  }
  Shape(b, 0.001, 100);
  return b;
}

Buffer Hat(uint64_t seed) {
  Buffer b = Make(0.05);
  Noise noise(seed);
  float previous = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float n = noise.Next();
    b[i] = (n - previous) * Decay(Time(i), 0.012);  // a first difference: only the hiss
    previous = n;
  }
  Shape(b, 0.0005, 100);
  return b;
}

/// Chords as MIDI roots with a major (4) or minor (3) third, one per bar.
struct Chord {
  int root;
  int third;
};

/// A stretch of a song: its bars, its tune (beats from the part's start), how busy the drums
/// are (0 none, 1 light, 2 full) and whether the arpeggio plays.
struct Part {
  std::vector<Chord> bars;
  std::vector<Note> melody;
  // The defaults let a song leave out trailing values: {verse, tune, 1} still plays the arpeggio.
  int drums = 2;
  bool arpeggio = true;
};

// The drum hits, rendered once per song and added again for each stroke, whereas the pitched notes
// are rendered one by one.
struct Kit {
  Buffer kick, snare, hat;
};

// Writes one bar of backing starting at beat b0 of the whole loop; the tune is added by Song.
// `drive` chooses the busy pattern, and part.drums can only thin it out.
void AddBar(Loop& loop, double b0, const Chord& c, bool drive, const Part& part, const Kit& kit) {
  double beat = loop.Beat();
  // Bass: root, root, octave, fifth on the eighths of each half bar.
  const int bassSteps[] = {0, 0, 12, 7, 0, 0, 12, 7};
  for (int e = 0; e < 8; ++e) {
    // Without drive only the even steps remain, so the bass plays root, octave, root, octave on
    // the beats, each held twice as long.
    if (!drive && e % 2 == 1) continue;
    loop.Add(Bass(Midi(c.root - 24 + bassSteps[e]), beat * (drive ? 0.45 : 0.9)), b0 + e * 0.5,
             0.30f);
  }
  if (part.arpeggio) {
    // 1-3-5-8 up and down on sixteenths, bouncing between the sides.
    const int arp[] = {0, c.third, 7, 12, 7, c.third, 0, c.third};
    for (int s = 0; s < 16; ++s)
      loop.Add(Pluck(Midi(c.root + arp[s % 8]), beat * 0.3), b0 + s * 0.25, 0.07f,
               s % 2 ? 0.55f : -0.55f);
  } else {
    // A held chord instead, spread wide.
    for (int n : {0, c.third, 7})
      loop.Add(Lead(Midi(c.root + n - 12), beat * 3.8), b0, 0.05f, n == 0 ? -0.6f : 0.6f);
  }
  if (part.drums == 0) return;
  for (int q = 0; q < 4; ++q) {
    // Kick on the first and third beats, or on all four when driving with full drums; the snare
    // takes the second and fourth.
    if (q % 2 == 0 || (drive && part.drums == 2)) loop.Add(kit.kick, b0 + q, 0.45f);
    if (q % 2 == 1) loop.Add(kit.snare, b0 + q, part.drums == 2 ? 0.20f : 0.12f, -0.1f);
  }
  int hats = drive && part.drums == 2 ? 16 : 8;
  for (int h = 0; h < hats; ++h)
    loop.Add(kit.hat, b0 + h * 4.0 / hats, h % 2 ? 0.05f : 0.09f, 0.35f);
}

/// The parts one after another; the tune has an echo on the right, so it fills both sides.
std::vector<int16_t> Song(double bpm, const std::vector<Part>& parts, bool drive, uint64_t seed) {
  // Bars are counted first because a Loop cannot grow once made.
  int bars = 0;
  for (const Part& p : parts) bars += static_cast<int>(p.bars.size());
  Loop loop(bpm, bars);
  double beat = loop.Beat();
  Kit kit{Thump(0.25, 150, 48, 0.025, 0.09), Snare(seed), Hat(seed + 1)};
  double at = 0;
  for (const Part& part : parts) {
    for (size_t bar = 0; bar < part.bars.size(); ++bar)
      AddBar(loop, at + static_cast<double>(bar) * 4, part.bars[bar], drive, part, kit);
    for (const Note& n : part.melody) {
      // Sounds for 92% of its written length, leaving a small gap so repeated notes stay apart.
      Buffer lead = Lead(Midi(n.midi), n.beats * beat * 0.92);
      loop.Add(lead, at + n.beat, 0.24f, -0.2f);
      // The echo comes three quarters of a beat later at a third of the gain. On a last note it
      // wraps round to the start of the loop.
      loop.Add(lead, at + n.beat + 0.75, 0.08f, 0.8f);
    }
    at += static_cast<double>(part.bars.size()) * 4;
  }
  return loop.Finish(0.72f);
}

// Works on a copy, so one tune can serve at several pitches; 12 semitones is an octave up.
std::vector<Note> Shifted(const std::vector<Note>& notes, int semitones) {
  std::vector<Note> out = notes;
  for (Note& n : out) n.midi += semitones;
  return out;
}

std::vector<int16_t> MenuMusic() {
  // C G Am F, then F G Em Am; an easy walking pace, 12 bars (about 26 s) before it repeats.
  std::vector<Chord> verse = {{60, 4}, {55, 4}, {57, 3}, {53, 4}};
  std::vector<Chord> bridge = {{53, 4}, {55, 4}, {52, 3}, {57, 3}};
  std::vector<Note> tune = {
      {0, 1, 76},  {1, 0.5, 79},  {1.5, 0.5, 81},  {2, 1, 79},   {3, 1, 76},
      {4, 1, 74},  {5, 0.5, 71},  {5.5, 0.5, 74},  {6, 1.5, 79}, {7.5, 0.5, 77},
      {8, 1, 76},  {9, 0.5, 72},  {9.5, 0.5, 76},  {10, 1, 81},  {11, 1, 79},
      {12, 1, 77}, {13, 0.5, 76}, {13.5, 0.5, 74}, {14, 2, 72},
  };
  std::vector<Note> answer = {
      {0, 1.5, 81}, {1.5, 0.5, 79}, {2, 2, 77},  {4, 1.5, 79}, {5.5, 0.5, 77},
      {6, 2, 74},   {8, 1, 76},     {9, 1, 79},  {10, 2, 83},  {12, 1, 81},
      {13, 1, 79},  {14, 1, 76},    {15, 1, 81},
  };
  // Backing with held chords first, then the tune, then the answer. With drive off, drums 2
  // differs from 1 only in a louder snare.
  return Song(112, {{verse, {}, 1, false}, {verse, tune, 1}, {bridge, answer, 2}}, false, 11);
}

std::vector<int16_t> GameMusic() {
  // Am F C G driving; a lift into F G Em Am; a break without the kick; 16 bars, about 26 s.
  std::vector<Chord> verse = {{57, 3}, {53, 4}, {60, 4}, {55, 4}};
  std::vector<Chord> lift = {{53, 4}, {55, 4}, {52, 3}, {57, 3}};
  std::vector<Note> phrase = {
      {0, 0.5, 76},   {0.5, 0.5, 76}, {1, 0.5, 79},    {1.5, 0.5, 76}, {2, 1, 81},
      {3, 0.5, 79},   {3.5, 0.5, 76}, {4, 0.5, 77},    {4.5, 0.5, 77}, {5, 0.5, 81},
      {5.5, 0.5, 77}, {6, 1, 84},     {7, 1, 81},      {8, 0.5, 79},   {8.5, 0.5, 79},
      {9, 0.5, 84},   {9.5, 0.5, 79}, {10, 1, 88},     {11, 0.5, 86},  {11.5, 0.5, 84},
      {12, 1, 83},    {13, 0.5, 79},  {13.5, 0.5, 83}, {14, 1.5, 86},  {15.5, 0.5, 83},
  };
  std::vector<Note> lifted = {
      {0, 1, 81},  {1, 1, 84},    {2, 2, 86},      {4, 1, 83},  {5, 1, 86},
      {6, 2, 88},  {8, 0.5, 86},  {8.5, 0.5, 83},  {9, 1, 79},  {10, 2, 83},
      {12, 1, 84}, {13, 0.5, 83}, {13.5, 0.5, 81}, {14, 2, 81},
  };
  std::vector<Note> sparse = {{0, 2, 76}, {4, 2, 77}, {8, 2, 79}, {12, 3, 83}};
  // 16 bars of four beats at 150 a minute are 64 * 0.4 = 25.6 s. The third part thins the drums,
  // swaps the arpeggio for held chords and plays the sparse tune an octave up.
  return Song(150,
              {{verse, phrase, 2},
               {lift, lifted, 2},
               {verse, Shifted(sparse, 12), 1, false},
               {verse, phrase, 2}},
              true, 23);
}

// Byte by byte: g++ 12 warns falsely on inserting initializer lists into a reserved vector.
void PutText(std::vector<uint8_t>& out, const char* text) {
  // Stops before the terminating zero, so a four-letter tag takes exactly four bytes.
  for (; *text; ++text) out.push_back(static_cast<uint8_t>(*text));
}

// Lowest byte first, as WAV requires, whatever the machine's own order: 0x1234 in two bytes
// becomes 34 12.
void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

// Samples must already be interleaved by channel, as Loop::Finish leaves them; the channel count
// only goes into the header.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate, int channels) {
  auto data = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + data);
  PutText(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: the 44 header bytes less 8 give 36.
  PutLe(out, 36 + data, 4);
  PutText(out, "WAVEfmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, static_cast<uint32_t>(channels), 2);
  PutLe(out, static_cast<uint32_t>(rate), 4);
  // Bytes per second, then bytes per frame: two for each channel's sample.
  PutLe(out, static_cast<uint32_t>(rate * 2 * channels), 4);
  PutLe(out, static_cast<uint32_t>(2 * channels), 2);
  PutLe(out, 16, 2);
  PutText(out, "data");
  PutLe(out, data, 4);
  for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
  return out;
}

// The seeds are fixed, so each run repeats the same noise. Changing a recipe, or a seed, means
// writing the files again, or --check reports them as different. The music entries name 2 channels
// because Loop::Finish returns left and right interleaved.
std::vector<Sound> MakeAll() {
  return {
      {"kick_1.wav", Kick(180, 50, 0.12, 1)},
      {"kick_2.wav", Kick(210, 56, 0.10, 2)},
      {"kick_3.wav", Kick(160, 44, 0.14, 3)},
      {"kick_4.wav", Kick(195, 60, 0.09, 13)},
      {"far_kick_1.wav", FarKick(2600, 4)},
      {"far_kick_2.wav", FarKick(1900, 5)},
      {"impact_1.wav", Impact(110, 1800, 6)},
      {"impact_2.wav", Impact(90, 1200, 7)},
      {"impact_3.wav", Impact(125, 2200, 14)},
      {"explosion_1.wav", Explosion(1.3, 44, 8)},
      {"explosion_2.wav", Explosion(1.1, 52, 9)},
      {"crumble_1.wav", Crumble(0.9, 46, 10)},
      {"crumble_2.wav", Crumble(0.75, 34, 11)},
      {"crumble_3.wav", Crumble(0.6, 28, 15)},
      {"coin.wav", Coin()},
      {"tornado.wav", Tornado(12)},
      {"button_click.wav", Click()},
      {"xp.wav", Xp()},
      {"player_hit.wav", PlayerHit(16)},
      {"fall.wav", Fall()},
      {"lose.wav", Lose()},
      {"win.wav", Win()},
      {"music_menu.wav", MenuMusic(), 2},
      {"music_game.wav", GameMusic(), 2},
  };
}

}  // namespace Synth
