/*
 * Computes sound signals sample by sample at kRate and turns them into 16-bit samples that must
 * pass level and edge checks before they are written. Oscillators and filters keep their phase or
 * state between calls, so each voice needs its own object, called in time order. A signal goes
 * through finish_oneshot or finish_loop first; write_sound then converts it with to_pcm, and the
 * checks judge it by what measure finds. Bad input or a failed check throws std::runtime_error,
 * which stops the write.
 */
#include "sounds_dsp.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace contentgen::snd {

namespace {

// Correction of a unit step inside one sample, to take the alias out of a hard edge.
double poly_blep(double t, double dt) {
  // t is the phase in 0..1 and dt the phase step per sample. With dt = 0 neither branch is taken,
  // so nothing divides by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double frac(double x) { return x - std::floor(x); }

}  // namespace

double Osc::next(double freq) {
  // The cap of half a cycle per sample is the Nyquist limit; a negative frequency holds the phase
  // still.
  const double dt = std::clamp(freq / kRate, 0.0, 0.5);
  double v = 0.0;
  switch (shape_) {
    case Sine:
      v = std::sin(kTwoPi * phase_);
      break;
    case Saw:
      // The correction tends to 1 just before the wrap and is -1 at phase 0, so both sides of the
      // saw's jump meet at 0.
      v = 2.0 * phase_ - 1.0 - poly_blep(phase_, dt);
      break;
    case Square:
      v = phase_ < 0.5 ? 1.0 : -1.0;
      v += poly_blep(phase_, dt);
      // The falling edge sits at phase 0.5, so the phase is shifted half a cycle to bring that
      // edge to the correction's zero point.
      v -= poly_blep(frac(phase_ + 0.5), dt);
      break;
    case Triangle:
      // The quarter-cycle shift starts the triangle at 0 and rising, like the sine: phase 0.25
      // gives 1, phase 0.75 gives -1.
      v = 1.0 - 4.0 * std::fabs(frac(phase_ + 0.25) - 0.5);
      break;
  }
  phase_ = frac(phase_ + dt);
  return v;
}

double Osc::next_pm(double freq, double pm_cycles) {
  // The offset is not stored in phase_, so modulation never makes the base pitch drift. shape_ is
  // ignored here.
  const double v = std::sin(kTwoPi * (phase_ + pm_cycles));
  phase_ = frac(phase_ + std::clamp(freq / kRate, 0.0, 0.5));
  return v;
}

// Each call advances the filter by one sample, and lp, bp and hp all go through here. To get
// several outputs of one input, call run once and read them from Out.
Svf::Out Svf::run(double x, double cutoff, double q) {
  // tan() grows without bound towards half the sample rate, so the cutoff stops at 0.45 * kRate =
  // 9922.5 Hz.
  const double fc = std::clamp(cutoff, 10.0, 0.45 * kRate);
  const double g = std::tan(kPi * fc / kRate);
  // Svf::bp divides by q with the same 0.05 floor; both must change together to keep its centre
  // gain at one.
  const double k = 1.0 / std::max(q, 0.05);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, x - k * v1 - v2};
}

double OnePole::lp(double x, double cutoff) {
  const double a = 1.0 - std::exp(-kTwoPi * std::max(cutoff, 0.1) / kRate);
  y_ += a * (x - y_);
  return y_;
}

double smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

// f0 and f1 must be nonzero with the same sign, and dur above zero. Equal times give equal ratios:
// 800 to 200 passes 400 halfway.
double exp_sweep(double t, double dur, double f0, double f1) {
  const double u = std::clamp(t / dur, 0.0, 1.0);
  return f0 * std::pow(f1 / f0, u);
}

double lin(double t, double t0, double t1, double v0, double v1) {
  // These two returns also cover t0 == t1, so the division below never sees a zero span.
  if (t <= t0) return v0;
  if (t >= t1) return v1;
  return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
}

double asr(double t, double attack, double release_at, double release) {
  if (t < 0) return 0.0;
  double a = attack > 0 ? smoothstep(t / attack) : 1.0;
  double r = t < release_at ? 1.0 : 1.0 - smoothstep((t - release_at) / release);
  // Multiplying the two ramps avoids a jump when the release begins before the attack has ended.
  return a * r;
}

void mix_into(Signal& dst, const Signal& src, double gain, size_t offset) {
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

void echo(Signal& s, double delay_seconds, double feedback, double damping_cutoff) {
  const size_t d = samples_for(delay_seconds);
  if (d == 0 || d >= s.size()) return;
  OnePole damp;
  // s[i - d] already holds earlier echoes, which is what makes them repeat: feedback 0.5 gives
  // 0.5, then 0.25, before damping. The signal is not lengthened, so the source needs room for the
  // tail.
  for (size_t i = d; i < s.size(); ++i) s[i] += feedback * damp.lp(s[i - d], damping_cutoff);
}

void finish_oneshot(Signal& s, double fade_in, double fade_out, double peak) {
  if (s.empty()) throw std::runtime_error("empty sound");
  OnePole dc;
  // Must come before the fades, since subtracting the slow average afterwards would move the end
  // samples off zero.
  for (double& v : s) v -= dc.lp(v, 15.0);
  const size_t n = s.size();
  // At least one sample, so the factor 0 at i = 0 is applied; at most half the sound, so the two
  // fades do not overlap.
  const size_t nin = std::max<size_t>(1, std::min(n / 2, samples_for(fade_in)));
  const size_t nout = std::max<size_t>(1, std::min(n / 2, samples_for(fade_out)));
  for (size_t i = 0; i < nin; ++i) s[i] *= 0.5 - 0.5 * std::cos(kPi * double(i) / double(nin));
  for (size_t j = 0; j < nout; ++j) s[n - 1 - j] *= 0.5 - 0.5 * std::cos(kPi * double(j) / double(nout));
  double m = 0.0;
  for (double v : s) m = std::max(m, std::fabs(v));
  if (m <= 0.0) throw std::runtime_error("silent sound");
  for (double& v : s) v *= peak / m;
}

void finish_loop(Signal& s, double peak) {
  if (s.size() < 4) throw std::runtime_error("loop too short");
  double mean = 0.0;
  for (double v : s) mean += v;
  mean /= double(s.size());
  for (double& v : s) v -= mean;
  // Start on the upward zero crossing whose sample lies closest to zero.
  const size_t n = s.size();
  size_t best = 0;
  double best_v = 1e300;
  for (size_t i = 0; i < n; ++i) {
    // The index wraps, so a crossing between the last and first sample counts too.
    const double prev = s[(i + n - 1) % n];
    if (prev < 0.0 && s[i] >= 0.0 && s[i] < best_v) {
      best_v = s[i];
      best = i;
    }
  }
  // Rotation keeps the circular order, so it moves an existing seam without healing it.
  std::rotate(s.begin(), s.begin() + std::ptrdiff_t(best), s.end());
  double m = 0.0;
  for (double v : s) m = std::max(m, std::fabs(v));
  if (m <= 0.0) throw std::runtime_error("silent loop");
  for (double& v : s) v *= peak / m;
}

Signal seamless(const Signal& src, size_t loop_len, size_t fade) {
  if (src.size() < loop_len + fade || fade > loop_len) throw std::runtime_error("loop source too short");
  Signal out(src.begin(), src.begin() + std::ptrdiff_t(loop_len));
  for (size_t i = 0; i < fade; ++i) {
    const double u = 0.5 * kPi * double(i) / double(fade);
    // out[0] is src[loop_len], the natural successor of the loop's last sample. The squared
    // weights sum to 1, which holds the power steady for unrelated signals.
    out[i] = src[i] * std::sin(u) + src[loop_len + i] * std::cos(u);
  }
  return out;
}

std::vector<int16_t> to_pcm(const Signal& s) {
  std::vector<int16_t> pcm(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (!std::isfinite(s[i])) throw std::runtime_error("sound has a non-finite sample");
    // The range is symmetric, so |sample| is at most 32767; anything clamped reaches that value
    // and check_level rejects it.
    pcm[i] = int16_t(std::clamp<long>(std::lround(s[i] * 32767.0), -32767, 32767));
  }
  return pcm;
}

Measure measure(const std::vector<int16_t>& pcm) {
  Measure m;
  if (pcm.empty()) return m;
  m.seconds = double(pcm.size()) / kRate;
  for (int16_t v : pcm) m.peak = std::max(m.peak, std::abs(int(v)));
  m.peak_dbfs = m.peak > 0 ? 20.0 * std::log10(m.peak / 32767.0) : -200.0;
  m.first = pcm.front();
  m.last = pcm.back();
  const size_t n = pcm.size();
  if (n >= 3) {
    auto at = [&](size_t i) { return double(pcm[i % n]); };
    double inside = 0.0;
    for (size_t i = 2; i < n; ++i) inside = std::max(inside, std::fabs(at(i) - 2.0 * at(i - 1) + at(i - 2)));
    // Curvature of the two sample triples that straddle the wrap from the end to the start.
    const double across =
        std::max(std::fabs(at(0) - 2.0 * at(n - 1) + at(n - 2)), std::fabs(at(1) - 2.0 * at(0) + at(n - 1)));
    // At most 1 means the wrap bends no more sharply than the sharpest place inside. For 0, 10, 0,
    // -10 both are 20, giving 1.
    m.wrap_jump = inside > 0 ? across / inside : 0.0;
  }
  return m;
}

namespace {

void check_level(const std::string& name, const Measure& m, double peak) {
  // For peak 0.8 the target is 26214 and peaks from 23592 to 26215 pass. A peak of 1.0 cannot
  // pass, as 32767 counts as clipped.
  const int target = int(std::lround(peak * 32767.0));
  if (m.peak >= 32767) throw std::runtime_error(name + ": clipped");
  if (m.peak > target + 1) throw std::runtime_error(name + ": peak above its headroom");
  if (m.peak < target * 9 / 10) throw std::runtime_error(name + ": not normalised");
}

}  // namespace

void check_oneshot(const std::string& name, const std::vector<int16_t>& pcm, double peak) {
  const Measure m = measure(pcm);
  check_level(name, m, peak);
  if (m.first != 0 || m.last != 0) throw std::runtime_error(name + ": does not start and end at silence");
  // The fades must reach silence smoothly: within half a millisecond of either end the
  // sound stays under a quarter of its peak.
  const size_t edge = std::min(pcm.size() / 2, samples_for(0.0005));
  for (size_t i = 0; i < edge; ++i) {
    if (std::abs(int(pcm[i])) > m.peak / 4 || std::abs(int(pcm[pcm.size() - 1 - i])) > m.peak / 4)
      throw std::runtime_error(name + ": click at an edge");
  }
}

void check_loop(const std::string& name, const std::vector<int16_t>& pcm, double peak) {
  const Measure m = measure(pcm);
  check_level(name, m, peak);
  if (m.wrap_jump > 1.0) throw std::runtime_error(name + ": loop point is not seamless");
  if (std::abs(m.first) > m.peak / 50) throw std::runtime_error(name + ": loop does not start near zero");
}

void write_sound(const Context& ctx, const std::string& name, const Signal& s, double peak, bool loop) {
  // The checks see the exact samples that get written. peak should be the value given to the
  // finishing step, or the level check may reject the sound.
  const std::vector<int16_t> pcm = to_pcm(s);
  if (loop)
    check_loop(name, pcm, peak);
  else
    check_oneshot(name, pcm, peak);
  write_wav(ctx, "resource/sounds/" + name + ".wav", pcm, kRate);
}

}  // namespace contentgen::snd
