// SPDX-License-Identifier: MIT
// Writes the game's sound clips: one small mono 22050 Hz 16-bit WAV file per sound kind, named
// after the kind, and two short music loops. Everything is synthesised from tones and filtered
// noise with a fixed random seed per clip, so every run writes the same bytes.
//
//   audio_clip_generator <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/WavFile.h"

namespace {

// Samples per second for every clip. Times in seconds become sample indexes by multiplying by this
// and truncating, so 0.1 s is 2205 samples, and no pitch or cutoff can usefully pass the Nyquist
// limit of 11025 Hz.
constexpr int kRate = 22050;
constexpr float kPi = std::numbers::pi_v<float>;

// A small deterministic generator (xorshift32), the same on every platform.
class Random {
 public:
  // Xorshift never leaves a zero state, so a zero seed is replaced by 1.
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float Uniform() {  // [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dropping the low 8 bits leaves 24, which a float holds exactly. The largest result is
    // 16777215 / 16777216, so rounding never yields 1.
    return static_cast<float>(state_ >> 8) / 16777216.f;
  }
  float Signed() { return Uniform() * 2.f - 1.f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

 private:
  std::uint32_t state_;
};

// Hashes the clip's name into its noise seed. Each character goes through unsigned char so that
// the hash doesn't depend on whether plain char is signed, and the multiplication wraps modulo
// 2^32 by design.
std::uint32_t Seed(const std::string& name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// State-variable filter (trapezoidal form): stable at any cutoff below Nyquist.
class Filter {
 public:
  struct Out {
    float low, band, high;
  };
  // Filters one sample and returns the low, band and high outputs together. Coefficients are
  // worked out afresh on each call, so the cutoff may glide from sample to sample. The integrator
  // state carries over between calls, so one continuous stream needs one Filter of its own. At the
  // cutoff the band output has a gain of q: a higher q is both narrower and louder.
  Out Step(float in, float cutoff, float q = 0.7f) {
    // The tangent grows without bound towards Nyquist, so the cutoff is held between 20 Hz and
    // 9922.5 Hz.
    const float g = std::tan(kPi * std::clamp(cutoff, 20.f, kRate * 0.45f) / kRate);
    const float k = 1.f / q;
    const float a1 = 1.f / (1.f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = in - ic2_;
    const float v1 = a1 * ic1_ + a2 * v3;
    const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.f * v1 - ic1_;
    ic2_ = 2.f * v2 - ic2_;
    return {v2, v1, in - k * v1 - v2};
  }

 private:
  float ic1_ = 0.f, ic2_ = 0.f;
};

enum class Wave { Sine, Square, Saw, Triangle };

// Maps any phase, even one past 1 or below 0, to -1..1 by keeping only its fractional part. Sine
// starts at 0 but saw and triangle start at -1, so callers need a fade-in to avoid a click.
// Triangle: p = 0 gives -1, 0.25 gives 0, 0.5 gives 1.
float Shape(Wave w, float phase) {  // phase in cycles
  const float p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return std::sin(2.f * kPi * p);
    case Wave::Square:
      return p < 0.5f ? 1.f : -1.f;
    case Wave::Saw:
      return 2.f * p - 1.f;
    case Wave::Triangle:
      return p < 0.5f ? 4.f * p - 1.f : 3.f - 4.f * p;
  }
  return 0.f;
}

// A clip being made. A looping clip wraps what runs past its end round to its start, so the
// loop point is seamless.
class Clip {
 public:
  // The length is fixed here and never grows. A looping clip must hold at least one sample,
  // because Add takes a remainder by the length.
  Clip(float seconds, bool loop) : samples_(static_cast<std::size_t>(seconds * kRate)), loop_(loop) {}

  int Length() const { return static_cast<int>(samples_.size()); }
  // Mixes by summing, so layers may overlap and exceed 1 until Finish scales them. In a loop of
  // 22050 samples, index 22060 lands on 10; in a clip that doesn't loop it is dropped. A negative
  // index stays negative after the remainder and is dropped in both.
  void Add(int i, float v) {
    if (loop_) i %= Length();
    if (i >= 0 && i < Length()) samples_[static_cast<std::size_t>(i)] += v;
  }

  // A tone gliding from f0 to f1 (exponentially), with a short attack and an exponential decay
  // (`decay` seconds to fall to 1/e; 0 = hold to the end, then a short release).
  void Tone(float start, float seconds, float f0, float f1, float amp, float decay, Wave wave = Wave::Sine) {
    const int first = static_cast<int>(start * kRate);
    const int n = static_cast<int>(seconds * kRate);
    float phase = 0.f;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float s = static_cast<float>(i) / static_cast<float>(n);
      const float f = f0 * std::pow(f1 / f0, s);
      // Phase is summed step by step because the frequency changes; multiplying the current
      // frequency by the time would give the wrong pitch during a glide.
      phase += f / kRate;
      // A 2 ms fade-in, about 44 samples, and below it a 10 ms fade-out measured from the layer's
      // own end, not the clip's.
      const float attack = std::min(1.f, t / 0.002f);
      const float release = std::min(1.f, (seconds - t) / 0.01f);
      const float env = attack * release * (decay > 0.f ? std::exp(-t / decay) : 1.f);
      Add(first + i, amp * env * Shape(wave, phase));
    }
  }

  // Noise through a band-pass or low-pass filter whose cutoff glides from c0 to c1.
  enum class Band { Low, Band, High };
  // Draws one random value per sample, even for samples that Add then drops. Changing a noise
  // layer's length, or adding one, therefore changes every random value used after it in the same
  // clip. Cutoffs must be above zero, as with the frequencies of Tone.
  void Noise(Random& rng, float start, float seconds, float c0, float c1, float amp, float decay, Band band,
             float q = 0.7f) {
    const int first = static_cast<int>(start * kRate);
    const int n = static_cast<int>(seconds * kRate);
    Filter filter;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float s = static_cast<float>(i) / static_cast<float>(n);
      const auto out = filter.Step(rng.Signed(), c0 * std::pow(c1 / c0, s), q);
      const float v = band == Band::Low ? out.low : band == Band::Band ? out.band : out.high;
      const float attack = std::min(1.f, t / 0.002f);
      const float release = std::min(1.f, (seconds - t) / 0.01f);
      Add(first + i, amp * attack * release * (decay > 0.f ? std::exp(-t / decay) : 1.f) * v);
    }
  }

  // Scales the clip so that its loudest sample is `peak`.
  std::vector<float> Finish(float peak) {
    float max = 0.f;
    for (float v : samples_) max = std::max(max, std::abs(v));
    if (max > 0.f)
      for (float& v : samples_) v *= peak / max;
    return samples_;
  }

 private:
  std::vector<float> samples_;
  bool loop_;
};

// Equal temperament: 12 semitones double the frequency, so 3 gives about 523 Hz and -24 gives 110
// Hz.
float Note(int semitonesFromA4) { return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f); }

// A thump: a low tone falling in pitch with a burst of dull noise.
void Thud(Clip& c, Random& rng, float at, float f0, float amp) {
  c.Tone(at, 0.25f, f0, f0 * 0.45f, amp, 0.07f);
  c.Noise(rng, at, 0.08f, 900.f, 300.f, amp * 0.9f, 0.02f, Clip::Band::Low);
}

// An explosion: a burst of low-passed noise with a long tail and a sub-bass drop.
void Boom(Clip& c, Random& rng, float at, float seconds, float amp) {
  c.Noise(rng, at, seconds, 3000.f, 150.f, amp * 2.2f, seconds * 0.3f, Clip::Band::Low);
  c.Noise(rng, at, 0.05f, 6000.f, 2000.f, amp * 0.6f, 0.015f, Clip::Band::Band);
  c.Tone(at, seconds * 0.8f, 70.f, 30.f, amp * 0.8f, seconds * 0.25f);
}

// Glass: a crash of bright noise and many short high pings.
void Shatter(Clip& c, Random& rng, float at, float seconds, int pings, float amp) {
  c.Noise(rng, at, seconds * 0.7f, 7000.f, 4000.f, amp * 0.8f, seconds * 0.15f, Clip::Band::High);
  for (int i = 0; i < pings; ++i) {
    // The product of two uniform values averages a quarter, so pings crowd towards the start and
    // thin out. Over 0.6 s they begin within the first 0.36 s, at 0.09 s on average.
    const float when = at + seconds * 0.6f * rng.Uniform() * rng.Uniform();
    const float f = rng.Range(2500.f, 7500.f);
    c.Tone(when, 0.12f, f, f * 0.98f, amp * rng.Range(0.15f, 0.4f), 0.03f);
  }
}

// A swish: band-passed noise whose centre sweeps through the stroke.
void Swish(Clip& c, Random& rng, float at, float seconds, float c0, float c1, float amp) {
  const int first = static_cast<int>(at * kRate);
  const int n = static_cast<int>(seconds * kRate);
  Filter filter;
  for (int i = 0; i < n; ++i) {
    const float s = static_cast<float>(i) / static_cast<float>(n);
    const float env = std::sin(kPi * s) * std::sin(kPi * s);
    c.Add(first + i, amp * env * filter.Step(rng.Signed(), c0 * std::pow(c1 / c0, s), 2.f).band);
  }
}

// The recipe for one clip. `name` gives both the file name and the noise seed, so renaming a clip
// also changes its noise. `seconds` sets the clip length that the layers in `make` have to fit,
// unless `loop` wraps them, and `peak` is the final level.
struct Spec {
  const char* name;
  float seconds;
  bool loop;
  float peak;
  std::function<void(Clip&, Random&)> make;
};

// One bar pattern of a music loop: a beat length, a bass line and lead notes (semitones from A4;
// 99 = rest), drums.
void MusicLoop(Clip& c, Random& rng, float beat, const std::vector<int>& bass, const std::vector<int>& lead,
               Wave bassWave, Wave leadWave, bool heavy) {
  // Each entry of bass and lead lasts one step, and the number of bass entries sets the number of
  // drum beats. The clip must last exactly that many steps or the wrapped notes miss the beat: 16
  // entries at 0.2 s make 3.2 s.
  const float step = beat / 2.f;  // eighth notes
  for (std::size_t i = 0; i < bass.size(); ++i)
    if (bass[i] != 99)
      c.Tone(static_cast<float>(i) * step, step * 0.95f, Note(bass[i]), Note(bass[i]), 0.35f, 0.f, bassWave);
  // Lead notes last 1.6 steps and ring into the next one. One on the last step runs past the end
  // and wraps onto the loop's start.
  for (std::size_t i = 0; i < lead.size(); ++i)
    if (lead[i] != 99)
      c.Tone(static_cast<float>(i) * step, step * 1.6f, Note(lead[i]), Note(lead[i]), 0.16f, step * 0.7f, leadWave);
  const int beats = static_cast<int>(bass.size() / 2);
  for (int b = 0; b < beats; ++b) {
    const float t = static_cast<float>(b) * beat;
    c.Tone(t, 0.18f, heavy ? 110.f : 140.f, 45.f, heavy ? 0.7f : 0.55f, 0.06f);                             // kick
    c.Noise(rng, t + step, 0.05f, 8000.f, 8000.f, 0.25f, 0.012f, Clip::Band::High);                         // hi-hat
    if (b % 2 == 1) c.Noise(rng, t, 0.15f, 1800.f, 1200.f, heavy ? 0.8f : 0.55f, 0.05f, Clip::Band::Band);  // snare
    if (heavy) c.Noise(rng, t + step * 0.5f, 0.03f, 9000.f, 9000.f, 0.15f, 0.008f, Clip::Band::High);
  }
}

// Builds the table in the order the files are written. That order doesn't affect the sound, since
// each clip gets its own generator, but the order of noise calls inside one recipe does.
std::vector<Spec> Specs() {
  using B = Clip::Band;
  return {
      {"ButtonClick", 0.06f, false, 0.8f,
       [](Clip& c, Random& r) {
         c.Noise(r, 0.f, 0.012f, 4000.f, 2000.f, 1.f, 0.003f, B::Band, 1.5f);
         c.Tone(0.f, 0.05f, 2200.f, 1800.f, 0.5f, 0.012f);
       }},
      {"PlayerHit", 0.3f, false, 0.95f, [](Clip& c, Random& r) { Thud(c, r, 0.f, 150.f, 1.f); }},
      {"ShieldHit", 0.45f, false, 0.85f,
       [](Clip& c, Random& r) {
         // The partials are not whole multiples of the lowest one, which makes the ring metallic
         // instead of a clear note.
         for (float f : {523.f, 1381.f, 2213.f, 3170.f}) c.Tone(0.f, 0.45f, f, f * 0.995f, 0.3f, 0.12f);
         c.Noise(r, 0.f, 0.03f, 5000.f, 3000.f, 0.8f, 0.008f, B::Band);
       }},
      {"DieWithExplosion", 0.6f, false, 0.95f,
       [](Clip& c, Random& r) {
         Thud(c, r, 0.f, 130.f, 0.7f);
         Boom(c, r, 0.02f, 0.55f, 0.9f);
       }},
      {"PropCollide", 0.25f, false, 0.9f,
       [](Clip& c, Random& r) {
         c.Tone(0.f, 0.2f, 190.f, 170.f, 0.6f, 0.04f, Wave::Triangle);
         c.Tone(0.f, 0.15f, 430.f, 400.f, 0.35f, 0.03f);
         c.Noise(r, 0.f, 0.04f, 1500.f, 700.f, 0.7f, 0.01f, B::Band);
       }},
      {"RocketFly", 0.6f, false, 0.85f,
       [](Clip& c, Random& r) {
         c.Noise(r, 0.f, 0.6f, 400.f, 2500.f, 1.f, 0.f, B::Band, 1.2f);
         c.Tone(0.f, 0.6f, 300.f, 600.f, 0.12f, 0.f, Wave::Saw);
       }},
      {"RocketExplosion", 0.7f, false, 0.95f, [](Clip& c, Random& r) { Boom(c, r, 0.f, 0.7f, 1.f); }},
      {"BreakingGlass", 0.6f, false, 0.9f, [](Clip& c, Random& r) { Shatter(c, r, 0.f, 0.6f, 28, 1.f); }},
      {"CollideGlass", 0.3f, false, 0.8f,
       [](Clip& c, Random&) {
         c.Tone(0.f, 0.3f, 3150.f, 3150.f, 0.5f, 0.08f);
         c.Tone(0.05f, 0.25f, 4420.f, 4420.f, 0.35f, 0.06f);
       }},
      {"HitCar", 0.35f, false, 0.9f,
       [](Clip& c, Random& r) {
         Thud(c, r, 0.f, 110.f, 0.8f);
         for (float f : {310.f, 740.f, 1190.f}) c.Tone(0.f, 0.35f, f, f * 0.97f, 0.2f, 0.09f, Wave::Triangle);
       }},
      {"SignalingOfCar", 0.6f, false, 0.45f,
       [](Clip& c, Random&) {
         // Beeps start every 0.15 s and last 0.14 s, leaving a 10 ms gap; the last ends at 0.59 s,
         // inside the clip.
         for (int i = 0; i < 4; ++i)
           c.Tone(0.15f * static_cast<float>(i), 0.14f, i % 2 ? 1050.f : 800.f, i % 2 ? 1050.f : 800.f, 0.5f, 0.f,
                  Wave::Square);
       }},
      {"FillingSkinProgress", 0.5f, false, 0.7f,
       [](Clip& c, Random&) {
         // A rising C major arpeggio from C5 to E6.
         const int notes[] = {3, 7, 10, 15, 19};
         for (int i = 0; i < 5; ++i)
           c.Tone(0.08f * static_cast<float>(i), 0.15f, Note(notes[i]), Note(notes[i]), 0.4f, 0.06f, Wave::Triangle);
       }},
      {"AvailableItem", 0.5f, false, 0.75f,
       [](Clip& c, Random&) {
         c.Tone(0.f, 0.3f, Note(14), Note(14), 0.4f, 0.12f);
         c.Tone(0.1f, 0.4f, Note(21), Note(21), 0.4f, 0.15f);
         c.Tone(0.1f, 0.4f, Note(33), Note(33), 0.12f, 0.08f);
       }},
      {"BreakingWalls", 0.6f, false, 0.95f,
       [](Clip& c, Random& r) {
         c.Noise(r, 0.f, 0.6f, 1200.f, 200.f, 1.6f, 0.2f, B::Low);
         for (int i = 0; i < 14; ++i) {
           // Drawn before the cutoff and the noise itself, so each piece of debris depends on all
           // the draws before it.
           const float at = 0.45f * r.Uniform();
           c.Noise(r, at, 0.04f, r.Range(600.f, 2000.f), 400.f, 0.5f, 0.01f, B::Band);
         }
         Thud(c, r, 0.f, 90.f, 0.6f);
       }},
      {"OpenInGameShop", 0.45f, false, 0.75f,
       [](Clip& c, Random& r) {
         Swish(c, r, 0.f, 0.25f, 500.f, 3000.f, 0.6f);
         c.Tone(0.2f, 0.25f, Note(19), Note(19), 0.4f, 0.1f);
       }},
      {"CloseInGameShop", 0.4f, false, 0.75f,
       [](Clip& c, Random& r) {
         Swish(c, r, 0.f, 0.25f, 3000.f, 500.f, 0.6f);
         c.Tone(0.15f, 0.25f, Note(7), Note(7), 0.35f, 0.08f);
       }},
      {"BuyButtonClick", 0.4f, false, 0.8f,
       [](Clip& c, Random&) {  // a coin: two bright bell tones
         c.Tone(0.f, 0.12f, 988.f, 988.f, 0.4f, 0.05f);
         c.Tone(0.f, 0.12f, 2 * 988.f, 2 * 988.f, 0.12f, 0.03f);
         c.Tone(0.08f, 0.32f, 1319.f, 1319.f, 0.45f, 0.12f);
         c.Tone(0.08f, 0.32f, 2 * 1319.f, 2 * 1319.f, 0.12f, 0.06f);
       }},
      {"EndLevel", 0.8f, false, 0.75f,
       [](Clip& c, Random&) {
         // The last note is held: it starts at 0.36 s and lasts 0.44 s, ending exactly with the
         // clip.
         const int notes[] = {3, 7, 10, 15};
         for (int i = 0; i < 4; ++i)
           c.Tone(0.12f * static_cast<float>(i), i == 3 ? 0.44f : 0.2f, Note(notes[i]), Note(notes[i]), 0.35f,
                  i == 3 ? 0.25f : 0.1f, Wave::Square);
       }},
      {"GetLevelItem", 0.3f, false, 0.75f,
       [](Clip& c, Random&) {
         c.Tone(0.f, 0.12f, Note(10), Note(17), 0.4f, 0.f, Wave::Triangle);
         c.Tone(0.1f, 0.2f, Note(22), Note(22), 0.4f, 0.07f, Wave::Triangle);
       }},
      {"BossFightTitleShowing", 0.8f, false, 0.9f,
       [](Clip& c, Random& r) {
         // Root, fifth and octave on A (110, 165 and 220 Hz), all sagging by 3 percent.
         for (int n : {-24, -17, -12}) c.Tone(0.f, 0.8f, Note(n), Note(n) * 0.97f, 0.3f, 0.35f, Wave::Saw);
         Thud(c, r, 0.f, 80.f, 0.9f);
         c.Noise(r, 0.f, 0.5f, 2500.f, 600.f, 0.6f, 0.15f, B::Band);
       }},
      {"HelicopterFlying", 1.f, true, 0.8f,
       [](Clip& c, Random& r) {  // rotor chop: 12 blade passes a second
         for (int i = 0; i < 12; ++i) {
           const float at = static_cast<float>(i) / 12.f;
           c.Noise(r, at, 0.07f, 700.f, 250.f, 1.f, 0.02f, B::Low);
           c.Tone(at, 0.06f, 75.f, 55.f, 0.4f, 0.02f);
         }
         c.Noise(r, 0.f, 1.f, 1800.f, 1800.f, 0.08f, 0.f, B::Band);
       }},
      {"ExplosionHelicopter", 0.9f, false, 0.95f,
       [](Clip& c, Random& r) {
         Boom(c, r, 0.f, 0.9f, 1.f);
         Boom(c, r, 0.18f, 0.7f, 0.6f);
         for (int i = 0; i < 6; ++i)
           c.Tone(0.2f + 0.05f * static_cast<float>(i), 0.2f, r.Range(300.f, 900.f), 200.f, 0.1f, 0.05f,
                  Wave::Triangle);
       }},
      {"SpawnUnitInPortal", 0.4f, false, 0.75f,
       [](Clip& c, Random&) {  // a warbling zap
         // Written out by hand because Tone can only glide. The pitch climbs from 300 to 1200 Hz
         // with a wobble of 120 Hz either way, 18 times a second, under a half-sine envelope that
         // is silent at both ends.
         const int n = static_cast<int>(0.4f * kRate);
         float phase = 0.f;
         for (int i = 0; i < n; ++i) {
           const float t = static_cast<float>(i) / kRate;
           const float f = 300.f + 900.f * t / 0.4f + 120.f * std::sin(2.f * kPi * 18.f * t);
           phase += f / kRate;
           c.Add(i, 0.4f * std::sin(kPi * t / 0.4f) * Shape(Wave::Triangle, phase));
         }
       }},
      {"PlayerHitRocket", 0.3f, false, 0.9f,
       [](Clip& c, Random& r) {  // the swing's swish, then the bat's knock
         Swish(c, r, 0.f, 0.18f, 600.f, 3500.f, 0.7f);
         c.Tone(0.12f, 0.16f, 520.f, 420.f, 0.6f, 0.04f, Wave::Triangle);
         c.Noise(r, 0.12f, 0.03f, 3000.f, 1500.f, 0.6f, 0.008f, B::Band);
       }},
      {"Jump", 0.3f, false, 0.75f,
       [](Clip& c, Random& r) {
         Swish(c, r, 0.f, 0.3f, 300.f, 1800.f, 0.7f);
         c.Tone(0.f, 0.2f, 180.f, 360.f, 0.25f, 0.08f);
       }},
      {"JumpEnd", 0.25f, false, 0.9f,
       [](Clip& c, Random& r) {
         Thud(c, r, 0.f, 100.f, 1.f);
         c.Noise(r, 0.f, 0.12f, 1500.f, 500.f, 0.5f, 0.03f, B::Band);
       }},
      {"Wind", 1.f, true, 0.6f,
       [](Clip& c, Random& r) {  // soft filtered noise, its level and pitch breathing once a second
         // Two clip lengths of one continuous stream, cross-faded over each other: the end of the
         // first runs straight on into the start of the second, so the loop point is seamless.
         const int n = c.Length();
         // Must live across both passes: sample n follows n - 1 in the same filter state, which is
         // what joins the loop's end to its start.
         Filter filter;
         for (int k = 0; k < 2 * n; ++k) {
           const int i = k % n;
           const float s = static_cast<float>(i) / static_cast<float>(n);
           // Cutoff (150 to 850 Hz) and level (0.2 to 1) each complete one whole cycle per clip,
           // so they match where the loop meets.
           const float cutoff = 500.f + 350.f * std::sin(2.f * kPi * s);
           const float level = 0.6f + 0.4f * std::sin(2.f * kPi * s + 1.f);
           // The first pass fades in while the second fades out. The squares of sine and cosine
           // add up to 1, so the mixed noise keeps an even loudness through the cross-fade.
           const float fade = k < n ? std::sin(0.5f * kPi * s) : std::cos(0.5f * kPi * s);
           c.Add(i, 0.5f * level * fade * filter.Step(r.Signed(), cutoff, 1.5f).band);
         }
       }},
      {"LevelMusic", 3.2f, true, 0.7f,
       [](Clip& c, Random& r) {  // 150 bpm, 8 beats in C major
         MusicLoop(c, r, 0.4f, {-21, -21, -9, -21, -16, -16, -4, -16, -19, -19, -7, -19, -14, -14, -2, -14},
                   {3, 99, 7, 10, 99, 7, 12, 99, 5, 99, 8, 12, 99, 15, 12, 10}, Wave::Triangle, Wave::Square, false);
       }},
      {"BossFightLevelMusic", 2.8f, true, 0.75f,
       [](Clip& c, Random& r) {  // about 171 bpm, 8 beats in A minor, heavier drums
         MusicLoop(c, r, 0.35f, {-36, -36, -24, -36, -36, -24, -28, -29, -31, -31, -19, -31, -29, -29, -17, -29},
                   {0, 3, 99, 7, 6, 99, 3, 0, -2, 99, 3, 7, 99, 8, 7, 3}, Wave::Saw, Wave::Saw, true);
       }},
  };
}

}  // namespace

// Renders each recipe into a fresh Clip with a generator seeded from its name, scales it and
// writes it as mono. Returns 2 for wrong usage and 1 when an exception stops the run; files
// written before that stay in the folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: audio_clip_generator <output folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  // This overload reports through `ec` instead of throwing, and a folder that already exists is no
  // error.
  std::filesystem::create_directories(folder, ec);
  std::size_t total = 0;
  try {
    for (const Spec& spec : Specs()) {
      Clip clip(spec.seconds, spec.loop);
      Random rng(Seed(spec.name));
      spec.make(clip, rng);
      platform::WavData wav{1, kRate, clip.Finish(spec.peak)};
      const auto path = folder / (std::string(spec.name) + ".wav");
      platform::WavFile::Write16(path, wav);
      // Read back from disk, so the report shows real file sizes; it throws if the file isn't
      // there, which ends the run through the handler below.
      const auto bytes = std::filesystem::file_size(path);
      total += bytes;
      std::printf("%-24s %5.2f s %7zu bytes\n", spec.name, static_cast<double>(spec.seconds),
                  static_cast<std::size_t>(bytes));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "audio_clip_generator: %s\n", e.what());
    return 1;
  }
  std::printf("total %zu bytes\n", total);
  return 0;
}
