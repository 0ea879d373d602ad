// Small synthesis kit for the game's sound effects: oscillators, noise, filters,
// envelopes, finishing (DC removal, fades, normalising) and the checks every
// written sound has to pass.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common.hpp"

namespace contentgen::snd {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Signal = std::vector<double>;

inline size_t samples_for(double seconds) { return size_t(std::lround(seconds * kRate)); }
inline double time_of(size_t i) { return double(i) / kRate; }

// Fills a signal of the given length sample by sample: fn(t) gives the value at time t.
template <class F>
Signal render(double seconds, F&& fn) {
  Signal s(samples_for(seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = fn(time_of(i));
  return s;
}

// Phase-accumulating oscillator; saw and square are band-limited with polyBLEP steps.
class Osc {
 public:
  enum Shape { Sine, Saw, Square, Triangle };
  explicit Osc(Shape shape, double phase = 0.0) : shape_(shape), phase_(phase) {}
  // Advances by one sample at the given frequency and returns the value (-1..1).
  double next(double freq);
  // Phase offset in cycles added to the sine (phase modulation), for FM tones.
  double next_pm(double freq, double pm_cycles);

 private:
  Shape shape_;
  double phase_;
};

// Topology-preserving state-variable filter; safe to modulate every sample.
class Svf {
 public:
  struct Out {
    double lp, bp, hp;
  };
  Out run(double x, double cutoff, double q);
  double lp(double x, double cutoff, double q = 0.7071) { return run(x, cutoff, q).lp; }
  // Band-pass with unity gain at the centre frequency.
  double bp(double x, double cutoff, double q) { return run(x, cutoff, q).bp / std::max(q, 0.05); }
  double hp(double x, double cutoff, double q = 0.7071) { return run(x, cutoff, q).hp; }

 private:
  double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole smoother / lowpass.
class OnePole {
 public:
  double lp(double x, double cutoff);
  double value() const { return y_; }

 private:
  double y_ = 0.0;
};

// White noise in -1..1 from the content generator's seeded generator.
class Noise {
 public:
  explicit Noise(uint64_t seed) : rng_(seed) {}
  double white() { return rng_.range(-1.0, 1.0); }
  // Sparse clicks: a random-height impulse with the given probability per sample.
  double dust(double probability) { return rng_.uniform() < probability ? rng_.range(-1.0, 1.0) : 0.0; }
  double uniform() { return rng_.uniform(); }

 private:
  Rng rng_;
};

// Envelopes and curves.
double smoothstep(double x);                                       // 0..1, clamped
double exp_sweep(double t, double dur, double f0, double f1);      // f0 -> f1 exponentially over dur, then f1
double lin(double t, double t0, double t1, double v0, double v1);  // linear ramp, clamped outside
// Attack-sustain-release: rises over `attack`, holds 1 until `release_at`, falls to 0 over `release`.
double asr(double t, double attack, double release_at, double release);
inline double decay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }
inline double gate(double t, double t0) { return t >= t0 ? 1.0 : 0.0; }

// Adds src into dst starting at sample offset, scaled by gain (dst grows when needed).
void mix_into(Signal& dst, const Signal& src, double gain = 1.0, size_t offset = 0);
// Feedback echo with a gentle lowpass in the loop.
void echo(Signal& s, double delay_seconds, double feedback, double damping_cutoff);

// Finishing for one-shot sounds: DC removal, raised-cosine fades that reach exactly zero
// at the first and last sample, then scaling to the peak.
void finish_oneshot(Signal& s, double fade_in, double fade_out, double peak);
// Finishing for loops: removes the mean, rotates the loop to start on an upward zero
// crossing (so the first start does not click), scales to the peak.
void finish_loop(Signal& s, double peak);
// Makes a signal of loop_len samples that wraps seamlessly, from a source at least
// loop_len + fade samples long, by crossfading the overhang into the head.
Signal seamless(const Signal& src, size_t loop_len, size_t fade);

std::vector<int16_t> to_pcm(const Signal& s);

// Measurements of a written sound, and the checks that reject a bad one.
struct Measure {
  double seconds = 0;
  int peak = 0;             // largest |sample|
  double peak_dbfs = 0;     // 20 log10(peak / 32767)
  int first = 0, last = 0;  // the first and last samples
  double wrap_jump = 0;     // loops: curvature across the wrap / largest curvature inside
};
Measure measure(const std::vector<int16_t>& pcm);
// Throws std::runtime_error with the sound's name when a check fails.
void check_oneshot(const std::string& name, const std::vector<int16_t>& pcm, double peak);
void check_loop(const std::string& name, const std::vector<int16_t>& pcm, double peak);

// Writes resource/sounds/<name>.wav after the checks.
void write_sound(const Context& ctx, const std::string& name, const Signal& s, double peak, bool loop);

}  // namespace contentgen::snd
