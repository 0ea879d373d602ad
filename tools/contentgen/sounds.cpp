// The game's 22 sound effects, synthesised from oscillators, noise and filters.
// Every sound is mono 16-bit PCM at 22050 Hz under resource/sounds/, named as the
// sound list names them. One-shots fade in and out to exact silence; the tractor
// hum is a seamless loop. Each sound is checked for headroom and clean edges
// before it is written.
#include <array>
#include <cmath>

#include "common.hpp"
#include "sounds_dsp.hpp"

namespace contentgen::snd {
namespace {

constexpr double kLoud = 0.708;  // about -3 dBFS: weapons, explosion, warp, cloak
constexpr double kHit = 0.63;    // about -4 dBFS: impacts, heard many times a second
constexpr double kLoop = 0.5;    // about -6 dBFS: the tractor hum runs for long stretches
constexpr double kMenu = 0.45;   // about -7 dBFS: interface blips at full volume

// Beams hold for 41 frames (about 1.4 s); the sound covers one full shot and is
// stopped early by the battle when the faction's last beam ends.
constexpr double kBeamLength = 1.5;

double beam_envelope(double t) { return asr(t, 0.012, kBeamLength - 0.22, 0.2); }

// Federation beam: a clean, bright harmonic tone that chirps up into a steady
// sustain with a fine fizz on top.
Signal phaser() {
  Osc o1(Osc::Sine), o2(Osc::Sine), o3(Osc::Sine), o4(Osc::Sine), sub(Osc::Sine);
  Noise noise(seed_of("Phaser"));
  Svf fizz_bp;
  Signal s = render(kBeamLength, [&](double t) {
    const double f = 620.0 * (0.72 + 0.28 * smoothstep(t / 0.12)) * (1.0 + 0.012 * std::sin(kTwoPi * 5.5 * t));
    const double tone = 0.55 * o1.next(f) + 0.28 * o2.next(2.003 * f) + 0.14 * o3.next(3.01 * f) +
                        0.07 * o4.next(4.02 * f) + 0.18 * sub.next(0.5 * f);
    const double fizz = fizz_bp.bp(noise.white(), 3800.0, 4.0) * (0.55 + 0.45 * std::sin(kTwoPi * 57.0 * t));
    return std::tanh(1.3 * (tone + 1.2 * fizz)) * beam_envelope(t);
  });
  finish_oneshot(s, 0.003, 0.02, kLoud);
  return s;
}

// Klingon disruptor: a growling, distorted low saw stack with a wobbling
// resonant filter, crackle and a bark at the start.
Signal kdisruptor() {
  Osc s1(Osc::Saw), s2(Osc::Saw, 0.3), sq(Osc::Square);
  Noise noise(seed_of("Kdisruptor"));
  Svf growl_lp, crackle_bp, buzz_bp;
  Signal s = render(kBeamLength, [&](double t) {
    const double wob = 1.0 + 0.03 * std::sin(kTwoPi * 7.0 * t);
    const double raw = 0.5 * s1.next(98.0 * wob) + 0.4 * s2.next(147.5 * wob) + 0.35 * sq.next(49.0 * wob);
    const double cut = 500.0 + 900.0 * (0.5 + 0.5 * std::sin(kTwoPi * 9.0 * t)) + 1500.0 * decay(t, 0.08);
    const double growl = std::tanh(3.0 * growl_lp.lp(raw, cut, 3.5));
    const double crackle = crackle_bp.bp(noise.dust(0.01) * 6.0, 2200.0, 1.5);
    const double buzz = buzz_bp.bp(noise.white(), 1600.0, 2.0) * (0.6 + 0.4 * std::sin(kTwoPi * 23.0 * t));
    const double bark = 0.75 + 0.25 * decay(t, 0.15);
    return (0.8 * growl + 0.5 * crackle + 0.6 * buzz) * bark * beam_envelope(t);
  });
  finish_oneshot(s, 0.003, 0.02, kLoud);
  return s;
}

// Romulan disruptor: two beating square waves through a slowly sweeping
// band-pass, trembling, with an airy hiss: an eerie, phasing sizzle.
Signal rdisruptor() {
  Osc q1(Osc::Square), q2(Osc::Square, 0.5), oct(Osc::Sine);
  Noise noise(seed_of("Rdisruptor"));
  Svf sweep_bp, air;
  Signal s = render(kBeamLength, [&](double t) {
    const double glide = 1.0 - 0.06 * t / kBeamLength;
    const double raw = 0.45 * q1.next(330.0 * glide) + 0.45 * q2.next(331.7 * glide) + 0.3 * oct.next(660.0 * glide);
    const double fc = 1300.0 * std::pow(2.0, 1.2 * std::sin(kTwoPi * 0.9 * t + 0.3));
    const double phased = sweep_bp.bp(raw, fc, 2.5) * 1.4 + 0.25 * raw;
    const double tremolo = 0.65 + 0.35 * std::sin(kTwoPi * 14.0 * t);
    const double hiss = air.hp(noise.white(), 5000.0) * 0.18;
    return (phased * tremolo + hiss) * beam_envelope(t);
  });
  finish_oneshot(s, 0.003, 0.02, kLoud);
  return s;
}

// Cardassian beam: a frequency-modulated mid tone, ring-modulated into a
// metallic warble, over a filtered square edge.
Signal cbeam() {
  Osc carrier(Osc::Sine), mod(Osc::Sine), ring(Osc::Sine), sq(Osc::Square);
  Svf edge_lp;
  Signal s = render(kBeamLength, [&](double t) {
    const double index = 2.5 + 1.5 * std::sin(kTwoPi * 3.0 * t) + 3.0 * decay(t, 0.1);
    const double fm = carrier.next_pm(440.0, index * mod.next(660.0) / kTwoPi);
    const double warble = fm * (0.6 + 0.4 * ring.next(73.0));
    const double edge = edge_lp.lp(sq.next(220.0), 1200.0) * 0.25;
    return (0.8 * warble + edge) * beam_envelope(t);
  });
  finish_oneshot(s, 0.003, 0.02, kLoud);
  return s;
}

// Borg beam: a cold, mechanical drone with a thin high whine, gated in a
// rhythmic pattern and partly sample-reduced for a digital edge.
Signal bbeam() {
  static constexpr std::array<double, 16> kPattern = {1.0, 0.4, 1.0, 0.7, 1.0, 0.4, 0.9, 0.3,
                                                      1.0, 0.5, 1.0, 0.7, 1.0, 0.3, 0.8, 0.5};
  Osc drone(Osc::Square), body(Osc::Sine), whine(Osc::Sine);
  Svf drone_lp;
  OnePole gate_smooth;
  size_t n = 0;
  double held = 0.0;
  Signal s = render(kBeamLength, [&](double t) {
    const size_t step = size_t(t * 12.0) % kPattern.size();
    const double g = gate_smooth.lp(kPattern[step], 60.0);
    const double d = drone_lp.lp(drone.next(70.0), 500.0, 1.2) * 0.5 + 0.3 * body.next(140.0);
    const double w = 0.25 * whine.next(2200.0 + 30.0 * std::sin(kTwoPi * 0.7 * t));
    const double x = d + w;
    if (n++ % 4 == 0) held = std::round(x * 16.0) / 16.0;
    return (0.6 * x + 0.4 * held) * (0.45 + 0.55 * g) * beam_envelope(t);
  });
  finish_oneshot(s, 0.003, 0.02, kLoud);
  return s;
}

// Dominion beam: a high, jittering, cutting tone with a resonant saw under it
// and sharp crackles, sinking slightly in pitch.
Signal dbeam() {
  Osc tone(Osc::Sine), saw(Osc::Saw);
  Noise noise(seed_of("Dbeam"));
  Svf saw_bp, crackle_bp;
  OnePole jitter;
  Signal s = render(kBeamLength, [&](double t) {
    const double glide = 1.0 - 0.1 * t / kBeamLength;
    const double f = 950.0 * glide + 4000.0 * jitter.lp(noise.white(), 30.0);
    const double v1 = 0.55 * tone.next(f);
    const double v2 = 0.35 * saw_bp.bp(saw.next(475.0 * glide), 1900.0, 6.0);
    const double crackle = crackle_bp.bp(noise.dust(0.004) * 8.0, 3000.0, 1.5);
    return (v1 + v2 + 0.5 * crackle) * beam_envelope(t);
  });
  finish_oneshot(s, 0.003, 0.02, kLoud);
  return s;
}

// Torpedo launch: a deep kick, a tone that leaps up and eases back, and a
// falling whoosh of noise.
Signal photonsnd() {
  Osc kick(Osc::Sine), tone(Osc::Sine), am(Osc::Sine);
  Noise noise(seed_of("Photonsnd"));
  Svf whoosh;
  Signal s = render(1.2, [&](double t) {
    const double k = kick.next(exp_sweep(t, 0.12, 160.0, 45.0)) * decay(t, 0.12) * 0.9;
    const double top = 320.0 * std::pow(2.0, 1.6);
    const double ft = t < 0.18 ? 320.0 * std::pow(2.0, 1.6 * smoothstep(t / 0.18))
                               : top * (1.0 - 0.25 * smoothstep((t - 0.18) / 0.8));
    const double tn = tone.next(ft) * (0.7 + 0.3 * am.next(28.0)) * smoothstep(t / 0.01) * decay(t, 0.35) * 0.4;
    const double w = whoosh.bp(noise.white(), exp_sweep(t, 0.8, 4000.0, 700.0), 1.2) * decay(t, 0.3) * 1.2;
    return std::tanh(1.2 * (k + tn + w));
  });
  finish_oneshot(s, 0.002, 0.15, kLoud);
  return s;
}

// Pulse cannon bolt: a short square-wave zap diving in pitch, with a click.
Signal pulse() {
  Osc sq(Osc::Square), sub(Osc::Sine);
  Noise noise(seed_of("Pulse"));
  Svf zap_lp, click_hp;
  Signal s = render(0.4, [&](double t) {
    const double f = exp_sweep(t, 0.22, 1500.0, 260.0);
    const double z = zap_lp.lp(sq.next(f), 3500.0) * decay(t, 0.09) * 0.7;
    const double b = sub.next(0.5 * f) * decay(t, 0.12) * 0.35;
    const double c = click_hp.hp(noise.white(), 3000.0) * decay(t, 0.004) * 0.6;
    return z + b + c;
  });
  finish_oneshot(s, 0.002, 0.05, kLoud);
  return s;
}

// Hit on a shield: a bright fizz with a shimmering ring.
Signal hit_shield() {
  Osc r1(Osc::Sine), r2(Osc::Sine, 0.3), r3(Osc::Sine, 0.6), zap(Osc::Sine);
  Noise noise(seed_of("HitShield"));
  Svf fizz_bp;
  Signal s = render(0.7, [&](double t) {
    const double fizz =
        fizz_bp.bp(noise.white(), 2600.0, 2.5) * decay(t, 0.12) * (0.6 + 0.4 * std::sin(kTwoPi * 45.0 * t)) * 1.6;
    const double vib = 1.0 + 0.01 * std::sin(kTwoPi * 18.0 * t);
    const double ring =
        (0.3 * r1.next(690.0 * vib) + 0.2 * r2.next(1037.0 * vib) + 0.15 * r3.next(1533.0 * vib)) * decay(t, 0.16);
    const double z = zap.next(exp_sweep(t, 0.05, 3000.0, 800.0)) * decay(t, 0.03) * 0.4;
    return fizz + ring + z;
  });
  finish_oneshot(s, 0.002, 0.08, kHit);
  return s;
}

// Hit on armour: a metallic clank from a handful of inharmonic ringing modes.
Signal hit_armour() {
  static constexpr std::array<double, 5> kFreq = {410.0, 1093.0, 1687.0, 2390.0, 3240.0};
  static constexpr std::array<double, 5> kTau = {0.17, 0.13, 0.09, 0.065, 0.045};
  static constexpr std::array<double, 5> kAmp = {0.5, 0.35, 0.25, 0.18, 0.12};
  Noise noise(seed_of("HitArmour"));
  std::array<Osc, 5> modes = {Osc(Osc::Sine, noise.uniform()), Osc(Osc::Sine, noise.uniform()),
                              Osc(Osc::Sine, noise.uniform()), Osc(Osc::Sine, noise.uniform()),
                              Osc(Osc::Sine, noise.uniform())};
  Osc thump(Osc::Sine);
  Svf hit_lp;
  Signal s = render(0.6, [&](double t) {
    double ring = 0.0;
    for (size_t m = 0; m < modes.size(); ++m) ring += kAmp[m] * modes[m].next(kFreq[m]) * decay(t, kTau[m]);
    ring *= smoothstep(t / 0.002);
    const double knock = hit_lp.lp(noise.white(), 2500.0) * decay(t, 0.012) * 0.8;
    const double low = thump.next(exp_sweep(t, 0.08, 95.0, 55.0)) * decay(t, 0.07) * 0.6;
    return ring + knock + low;
  });
  finish_oneshot(s, 0.001, 0.06, kHit);
  return s;
}

// Hit on the hull: a heavy thud, a crunch, and debris rattling off.
Signal hit_hull() {
  Osc thud(Osc::Sine);
  Noise noise(seed_of("HitHull"));
  Svf crunch_lp, debris_bp;
  Signal s = render(0.9, [&](double t) {
    const double th = thud.next(exp_sweep(t, 0.2, 75.0, 38.0)) * decay(t, 0.18) * 0.8;
    const double cr =
        std::tanh(2.0 * crunch_lp.lp(noise.white(), exp_sweep(t, 0.4, 1800.0, 300.0), 1.0)) * decay(t, 0.15) * 0.7;
    const double density = 0.006 * decay(t - 0.05, 0.25) * gate(t, 0.05);
    const double debris = debris_bp.bp(noise.dust(density) * 6.0, 2000.0, 2.0) * 0.5;
    return th + cr + debris;
  });
  finish_oneshot(s, 0.001, 0.12, kHit);
  return s;
}

// Ship explosion: a sharp crack, a roaring body of deep noise whose brightness
// falls away, a sinking sub-bass blast, and crackling in the tail.
Signal exploze() {
  Osc sub(Osc::Sine);
  Noise noise(seed_of("Exploze"));
  Svf crack_hp, body_lp, crackle_bp;
  double brown = 0.0;
  Signal s = render(2.8, [&](double t) {
    const double w = noise.white();
    brown = 0.995 * brown + 0.05 * w;
    const double crack = crack_hp.hp(w, 1500.0) * decay(t, 0.015) * 0.5;
    const double wobble = 1.0 + 0.3 * std::sin(kTwoPi * 3.1 * t) * std::sin(kTwoPi * 1.7 * t);
    const double body = body_lp.lp(brown, 2500.0 * std::exp(-t / 0.5) + 150.0, 0.9) * (1.0 - std::exp(-t / 0.01)) *
                        decay(t, 0.7) * wobble * 3.0;
    const double boom = sub.next(exp_sweep(t, 0.6, 55.0, 28.0)) * decay(t, 0.5) * 0.7;
    const double density = 0.003 * decay(t, 0.8) * gate(t, 0.1);
    const double crackle = crackle_bp.bp(noise.dust(density) * 5.0, 1800.0, 1.2) * 0.3;
    return std::tanh(1.5 * (crack + body + boom + crackle));
  });
  finish_oneshot(s, 0.001, 0.4, kLoud);
  return s;
}

// Tractor beam hum, a seamless 2-second loop. Every tonal component completes a
// whole number of cycles in the loop, and the noise layer is crossfaded over its
// own loop point, so the end runs into the start without a seam.
Signal tractor() {
  constexpr double kLoopSeconds = 2.0;
  const size_t len = samples_for(kLoopSeconds);
  const size_t fade = samples_for(0.25);
  Noise noise(seed_of("tractor"));
  Svf band;
  Signal grit(len + fade);
  for (double& v : grit) v = band.bp(noise.white(), 700.0, 3.0);
  const Signal grit_loop = seamless(grit, len, fade);
  Signal s(len);
  for (size_t i = 0; i < len; ++i) {
    const double t = time_of(i);
    auto sine = [t](double f, double phase = 0.0) { return std::sin(kTwoPi * f * t + phase); };
    const double throb = 0.75 + 0.25 * sine(3.0);
    const double hum = 0.5 * sine(55.0) + 0.3 * sine(110.0) + 0.18 * sine(165.5) + 0.12 * sine(220.5);
    const double shimmer = 0.08 * (sine(1320.0, 0.8 * sine(1.0)) + sine(1321.5)) * (0.6 + 0.4 * sine(1.5));
    const double g = 1.6 * grit_loop[i] * (0.7 + 0.3 * sine(1.5, 1.0));
    s[i] = hum * throb + shimmer + g;
  }
  finish_loop(s, kLoop);
  return s;
}

// One interface note: a soft-edged tone with a quick attack and an exponential decay.
Signal note(double freq, double length, double tau, Osc::Shape shape, double bright) {
  Osc o1(shape), o2(Osc::Sine), o3(Osc::Sine);
  Svf soften;
  Signal s = render(length, [&](double t) {
    double v = o1.next(freq) + 0.3 * bright * o2.next(2.0 * freq) + 0.1 * bright * o3.next(3.0 * freq);
    if (shape != Osc::Sine) v = soften.lp(v, 1500.0);
    return v * smoothstep(t / 0.003) * decay(t, tau) * (1.0 - smoothstep((t - (length - 0.006)) / 0.006));
  });
  return s;
}

Signal menu_sound(std::initializer_list<std::pair<double, Signal>> notes, double length) {
  Signal s(samples_for(length), 0.0);
  for (const auto& [at, n] : notes) mix_into(s, n, 1.0, samples_for(at));
  s.resize(samples_for(length));
  finish_oneshot(s, 0.002, 0.01, kMenu);
  return s;
}

Signal beep() { return menu_sound({{0.0, note(1318.5, 0.09, 0.035, Osc::Sine, 0.8)}}, 0.09); }

Signal confirm() {
  return menu_sound({{0.0, note(880.0, 0.095, 0.05, Osc::Sine, 1.0)}, {0.09, note(1318.5, 0.15, 0.07, Osc::Sine, 1.0)}},
                    0.24);
}

Signal back() {
  return menu_sound(
      {{0.0, note(1174.7, 0.09, 0.05, Osc::Sine, 1.0)}, {0.085, note(784.0, 0.135, 0.06, Osc::Sine, 1.0)}}, 0.22);
}

Signal notavailable() {
  return menu_sound({{0.0, note(311.1, 0.15, 0.09, Osc::Square, 0.5)}, {0.16, note(233.1, 0.2, 0.1, Osc::Square, 0.5)}},
                    0.36);
}

// Five detuned partials gliding by the given pitch curve, with a band of noise.
struct Shimmer {
  static constexpr std::array<double, 5> kFreq = {300.0, 451.0, 602.0, 905.0, 1210.0};
  std::array<Osc, 10> osc = {Osc(Osc::Sine, 0.00), Osc(Osc::Sine, 0.13), Osc(Osc::Sine, 0.27), Osc(Osc::Sine, 0.41),
                             Osc(Osc::Sine, 0.55), Osc(Osc::Sine, 0.69), Osc(Osc::Sine, 0.83), Osc(Osc::Sine, 0.97),
                             Osc(Osc::Sine, 0.31), Osc(Osc::Sine, 0.77)};
  double partials(double pitch) {
    double v = 0.0;
    for (size_t k = 0; k < kFreq.size(); ++k) {
      const double a = 1.0 / double(k + 1);
      v += a * (osc[2 * k].next(kFreq[k] * pitch * 0.996) + osc[2 * k + 1].next(kFreq[k] * pitch * 1.004));
    }
    return 0.25 * v;
  }
};

// Heard when a ship drops its cloak and shimmers back into view: the partials
// and the noise band rise and swell, ending in a soft chime.
Signal cloak_engaged() {
  Shimmer sh;
  Osc am(Osc::Sine), chime(Osc::Sine);
  Noise noise(seed_of("CloakEngaged"));
  Svf band;
  Signal s = render(1.4, [&](double t) {
    const double pitch = 0.5 + 0.5 * smoothstep(t / 1.0);
    const double env = smoothstep(t / 0.75) * (t < 0.9 ? 1.0 : decay(t - 0.9, 0.25));
    const double tone = sh.partials(pitch) * (0.8 + 0.2 * am.next(22.0));
    const double air = band.bp(noise.white(), exp_sweep(t, 0.9, 800.0, 5000.0), 3.0) * 1.5;
    const double c = chime.next(2400.0) * smoothstep((t - 0.9) / 0.005) * decay(t - 0.9, 0.3) * 0.25;
    return (tone + air) * env + c;
  });
  finish_oneshot(s, 0.003, 0.1, kLoud);
  return s;
}

// Heard when a ship cloaks and fades from view: a chime, then the partials sink
// and dissolve in a flutter that quickens as the sound dies away.
Signal cloak_disengaged() {
  Shimmer sh;
  Osc flutter(Osc::Sine), chime(Osc::Sine);
  Noise noise(seed_of("CloakDisengaged"));
  Svf band;
  Signal s = render(1.4, [&](double t) {
    const double u = t / 1.4;
    const double pitch = 1.0 - 0.55 * smoothstep(t / 1.2);
    const double env = smoothstep(t / 0.03) * (1.0 - smoothstep(t / 1.3));
    const double fl = 1.0 - (0.3 + 0.5 * u) * (0.5 + 0.5 * flutter.next(8.0 + 22.0 * u));
    const double air = band.bp(noise.white(), exp_sweep(t, 1.2, 5000.0, 600.0), 3.0) * 1.5;
    const double c = chime.next(2400.0) * smoothstep(t / 0.004) * decay(t, 0.15) * 0.25;
    return (sh.partials(pitch) + air) * env * fl + c;
  });
  finish_oneshot(s, 0.003, 0.1, kLoud);
  return s;
}

// Going to warp: the drive charges in a rising whine for about two seconds (the
// ship jumps 59 frames after the sound starts), then a bright flash and a
// falling tone as it leaps away.
Signal warp_in() {
  constexpr double kJump = 1.95;
  Osc saw(Osc::Saw), over(Osc::Sine), fall(Osc::Sine), low(Osc::Sine);
  Noise noise(seed_of("WarpIn"));
  Svf charge_lp, rise_bp, flash_lp;
  Signal s = render(2.5, [&](double t) {
    const double f = 110.0 * std::pow(2.0, 3.2 * std::pow(std::min(t, kJump) / kJump, 1.3));
    const double amp = (0.15 + 0.85 * smoothstep(t / kJump)) * (1.0 - smoothstep((t - kJump) / 0.02));
    const double charge = charge_lp.lp(saw.next(f), 2.5 * f) * 0.35 + over.next(2.0 * f) * 0.2;
    const double rise = rise_bp.bp(noise.white(), 2.0 * f, 4.0) * 0.8;
    const double w = noise.white();
    double flash = 0.0;
    if (t >= kJump) {
      const double d = t - kJump;
      const double a = smoothstep(d / 0.004);
      flash = a * (flash_lp.lp(w, 6000.0) * decay(d, 0.12) +
                   fall.next(exp_sweep(d, 0.25, 1600.0, 200.0)) * decay(d, 0.2) * 0.6 +
                   low.next(60.0) * decay(d, 0.25) * 0.6);
    }
    return (charge + rise) * amp + flash;
  });
  finish_oneshot(s, 0.003, 0.2, kLoud);
  return s;
}

// Leaving warp: a muffled boom as the ship drops out, a tone and a rush of
// noise sweeping down while it slows.
Signal warp_out() {
  Osc thump(Osc::Sine), saw(Osc::Saw);
  Noise noise(seed_of("WarpOut"));
  Svf boom_lp, tone_lp, rush_bp;
  Signal s = render(1.3, [&](double t) {
    const double boom = boom_lp.lp(noise.white(), 3000.0) * decay(t, 0.15) * 0.9 +
                        thump.next(exp_sweep(t, 0.2, 70.0, 40.0)) * decay(t, 0.2) * 0.7;
    const double tone = tone_lp.lp(saw.next(exp_sweep(t, 0.6, 1500.0, 120.0)), 3000.0) * decay(t, 0.35) * 0.4;
    const double rush = rush_bp.bp(noise.white(), exp_sweep(t, 0.8, 6000.0, 400.0), 1.5) * decay(t, 0.4) * 1.4;
    return (boom + tone + rush) * smoothstep(t / 0.005);
  });
  finish_oneshot(s, 0.002, 0.15, kLoud);
  return s;
}

// Tachyon scan: a rising chirp, then a sonar ping that echoes away.
Signal sensor_sweep() {
  Osc chirp(Osc::Sine), ping(Osc::Sine), ping2(Osc::Sine), wobble(Osc::Sine);
  Signal s = render(1.8, [&](double t) {
    const double c = chirp.next(exp_sweep(t, 0.45, 500.0, 2600.0)) * asr(t, 0.02, 0.4, 0.06) * 0.5;
    const double d = t - 0.5;
    const double fm = 1.0 + 0.004 * wobble.next(6.0);
    const double p = (ping.next(1760.0 * fm) + 0.3 * ping2.next(2640.0 * fm)) * smoothstep(d / 0.004) * decay(d, 0.12) *
                     0.7 * gate(t, 0.5);
    return c + p;
  });
  echo(s, 0.19, 0.45, 3000.0);
  finish_oneshot(s, 0.003, 0.1, kLoud);
  return s;
}

static Register reg_beams("sounds-beams", [](const Context& ctx) {
  write_sound(ctx, "Phaser", phaser(), kLoud, false);
  write_sound(ctx, "Kdisruptor", kdisruptor(), kLoud, false);
  write_sound(ctx, "Rdisruptor", rdisruptor(), kLoud, false);
  write_sound(ctx, "Cbeam", cbeam(), kLoud, false);
  write_sound(ctx, "Bbeam", bbeam(), kLoud, false);
  write_sound(ctx, "Dbeam", dbeam(), kLoud, false);
});

static Register reg_weapons("sounds-weapons", [](const Context& ctx) {
  write_sound(ctx, "Photonsnd", photonsnd(), kLoud, false);
  write_sound(ctx, "Pulse", pulse(), kLoud, false);
  write_sound(ctx, "tractor", tractor(), kLoop, true);
});

static Register reg_hits("sounds-hits", [](const Context& ctx) {
  write_sound(ctx, "HitShield", hit_shield(), kHit, false);
  write_sound(ctx, "HitArmour", hit_armour(), kHit, false);
  write_sound(ctx, "HitHull", hit_hull(), kHit, false);
  write_sound(ctx, "Exploze", exploze(), kLoud, false);
});

static Register reg_menu("sounds-menu", [](const Context& ctx) {
  write_sound(ctx, "Beep", beep(), kMenu, false);
  write_sound(ctx, "Confirm", confirm(), kMenu, false);
  write_sound(ctx, "Back", back(), kMenu, false);
  write_sound(ctx, "Notavailable", notavailable(), kMenu, false);
});

static Register reg_ship("sounds-ship", [](const Context& ctx) {
  write_sound(ctx, "CloakEngaged", cloak_engaged(), kLoud, false);
  write_sound(ctx, "CloakDisengaged", cloak_disengaged(), kLoud, false);
  write_sound(ctx, "WarpIn", warp_in(), kLoud, false);
  write_sound(ctx, "WarpOut", warp_out(), kLoud, false);
  write_sound(ctx, "SensorSweep", sensor_sweep(), kLoud, false);
});

}  // namespace
}  // namespace contentgen::snd
