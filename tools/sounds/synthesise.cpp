// Synthesises the sound bank: every cue in the light and the dark scheme, as 16-bit mono WAV files
// under <resources>/Audio/<Scheme>/, and the index Audio/SoundBank.json that names them.
//
//   quennath-synthesise-sounds <resources folder>
//
// Each cue is a recipe over a few voices: tones with partials and a glide, filtered noise, and
// envelopes. The families sound apart by their material: interface ticks are short sine blips,
// menus soft chimes, cards paper noise, plays a thud under a tone, mats a cloth or material knock,
// statuses a texture of their element, and outcomes short phrases. The light scheme is brighter
// and higher, glass and bells; the dark one lower and warmer, wood and felt. Every clip is scaled
// to its own peak, well below full scale, and fades in and out so that nothing clicks.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Shared by the synthesis and the WAV header, so a change here alters both alike: times in the
// recipes are given in seconds and become sample counts through this number.
constexpr int kRate = 44100;
constexpr double kTau = 2 * std::numbers::pi;

// Used only in main, to offset the random seed and to pick the key in the index. What a scheme
// does to the sound comes from its Palette.
enum class Scheme { Light, Dark };

/// What a scheme does to every recipe.
struct Palette {
  double Pitch;   // transposes every tone
  double Bright;  // 0 is dull, 1 bright: partial roll-off and the final low-pass
  double Linger;  // stretches every decay
  bool Bells;     // inharmonic bell partials rather than harmonic ones
};

// The neutral palette: pitch and decay are multiplied by 1, so the light scheme plays the recipes'
// notes and times as they are written.
constexpr Palette kLight{1.0, 1.0, 1.0, true};
// A pitch of 0.71 is about six semitones down, so a 440 Hz note sounds at 312.4 Hz. Linger
// stretches decays but not clip lengths, so a dark tone is louder when its clip ends.
constexpr Palette kDark{0.71, 0.35, 1.3, false};

using Samples = std::vector<float>;

// Rounds down to whole samples: 0.035 s is 1543.5 samples and gives 1543. The clamp matters
// because converting a negative double to an unsigned type is undefined.
std::size_t FramesOf(double seconds) {
  return static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
}

/// Adds `sound` into `into` from `at` seconds, growing it as needed.
void Mix(Samples& into, const Samples& sound, double at, double gain = 1) {
  // Samples are summed where clips overlap, with no limit here. Sums may pass 1 while a recipe is
  // being built, because Finish rescales the whole clip afterwards.
  const std::size_t start = FramesOf(at);
  // New samples start at zero, so a sound placed past the current end leaves silence in the gap.
  // The vector only grows; a short sound laid over a long one leaves the rest untouched.
  if (into.size() < start + sound.size()) into.resize(start + sound.size());
  for (std::size_t i = 0; i < sound.size(); ++i)
    into[start + i] += static_cast<float>(gain * sound[i]);
}

/// A quick rise and an exponential fall, reaching silence at the end.
double Envelope(double t, double length, double attack, double decay) {
  // Returning here also keeps the tail below from going negative, which would flip the sign of the
  // wave.
  if (t < 0 || t >= length) return 0;
  // With no attack the sound starts at full level, and the division by zero is avoided.
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1;
  // The exponent counts from the end of the attack, since t - min(t, attack) is 0 during the rise.
  // With an attack of 0.004 and a decay of 0.08, the level at 0.084 s is exp(-1), about 0.37. The
  // decay must be above zero, or the rise would compute 0/0.
  const double fall = std::exp(-(t - std::min(t, attack)) / decay);
  // The exponential never reaches zero by itself, so the last 6 ms are also pulled down in a
  // straight line. This matters most when the decay is long for the clip.
  const double tail = std::min(1.0, (length - t) / 0.006);
  return rise * fall * tail;
}

// A pitched voice, as Sing reads it. Times are in seconds, and Decay is the time in which the
// level falls to about 37%. The recipes fill this with designated initialisers, which must follow
// the order of the fields, so moving a field breaks them.
struct Tone {
  double Hz = 440;
  double Seconds = 0.2;
  double GlideTo = 0;  // the frequency at the end; 0 keeps it
  double Attack = 0.004;
  double Decay = 0.08;
  double Vibrato = 0;  // depth as a fraction of the frequency, at 5.5 Hz
  int Partials = 4;
};

// Additive synthesis: for each sample it works out the gliding pitch, adds up the partials as
// sines, and shapes the sum with Envelope. The result is not normalised. The tone's Hz must be
// above zero, because the glide works with the ratio of its two ends.
Samples Sing(const Tone& tone, const Palette& palette) {
  // Ratios of the partials to the sounding note. They are not whole multiples, which is what makes
  // a tone ring like metal. The first is 1, so the written note remains the base of the sound.
  static constexpr std::array kBellRatios{1.0, 2.01, 2.76, 4.07, 5.4, 6.8};
  const double decay = tone.Decay * palette.Linger;
  // The floor keeps the division by `seconds` below finite for a tone of zero length.
  const double seconds = std::max(tone.Seconds, 0.01);
  Samples out(FramesOf(seconds));
  const double from = tone.Hz * palette.Pitch;
  const double to = (tone.GlideTo > 0 ? tone.GlideTo : tone.Hz) * palette.Pitch;
  // Each partial keeps a running phase from sample to sample. The frequency changes during a glide
  // or vibrato, and computing the sine from frequency times t would bend the pitch wrongly.
  std::vector<double> phase(tone.Partials, 0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double along = t / seconds;
    // The glide is even in musical intervals rather than in hertz: from 880 to 1320 Hz the halfway
    // point is about 1078, not 1100. Without a glide the ratio is 1 and the pitch stays put.
    double hz = from * std::pow(to / from, along);
    hz *= 1 + tone.Vibrato * std::sin(kTau * 5.5 * t);
    double value = 0;
    for (int k = 0; k < tone.Partials; ++k) {
      // The modulo keeps the index inside the table; a seventh partial would reuse the first
      // ratio. Harmonic tones use 1, 2, 3 and so on.
      const double ratio = palette.Bells ? kBellRatios[k % kBellRatios.size()] : k + 1;
      const double partialHz = hz * ratio;
      // Partials above 19845 Hz are left out. Past half the sample rate they would fold back as
      // false lower tones.
      if (partialHz > kRate * 0.45) continue;
      phase[k] += kTau * partialHz / kRate;
      // Higher partials start quieter, and a bright palette lowers them less. The exponent is -1.2
      // for light and -2.11 for dark, so the second partial enters at about 0.44 or 0.23 of the
      // first.
      const double rollOff = std::pow(k + 1, -(2.6 - 1.4 * palette.Bright));
      // Upper partials die sooner, as in a struck thing.
      const double fade = std::exp(-t * k * (palette.Bells ? 9.0 : 16.0));
      // For k = 0 both factors are 1, so the lowest partial is shaped by the envelope alone.
      value += rollOff * fade * std::sin(phase[k]);
    }
    out[i] = static_cast<float>(value * Envelope(t, seconds, tone.Attack, decay));
  }
  return out;
}

// A noise voice, as Rustle reads it: white noise kept between two corner frequencies in hertz. As
// with Tone, the designated initialisers in the recipes depend on the order of the fields.
struct Hiss {
  double Seconds = 0.1;
  double Low = 400;    // high-pass corner
  double High = 4000;  // low-pass corner
  double HighTo = 0;   // the low-pass corner at the end; 0 keeps it
  double Attack = 0.002;
  double Decay = 0.04;
  double Grain = 0;  // crackle: the share of samples that spike
};

// Filters white noise through two one-pole stages and shapes it with Envelope. It draws from the
// caller's generator, so the number and order of calls in a recipe decide what later layers sound
// like.
Samples Rustle(const Hiss& hiss, const Palette& palette, std::mt19937& random) {
  std::uniform_real_distribution<double> white(-1, 1);
  std::uniform_real_distribution<double> chance(0, 1);
  const double decay = hiss.Decay * palette.Linger;
  Samples out(FramesOf(hiss.Seconds));
  double lowState = 0, highState = 0;
  // The upper corner follows the palette's brightness: the factor is 1 for light and 0.7075 for
  // dark, so 4000 Hz becomes 2830. Both ends of the sweep take the same factor, which keeps its
  // width.
  const double highFrom = hiss.High * (0.55 + 0.45 * palette.Bright);
  const double highTo =
      (hiss.HighTo > 0 ? hiss.HighTo : hiss.High) * (0.55 + 0.45 * palette.Bright);
  // The lower corner moves with pitch instead of brightness. It stays fixed through the clip, so
  // its coefficient is computed once.
  const double lowAlpha = std::exp(-kTau * hiss.Low * palette.Pitch / kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Sweeps the corner by equal ratios, like the glide in Sing. A length of zero never reaches
    // this division, because the clip then has no samples.
    const double corner = highFrom * std::pow(highTo / highFrom, t / hiss.Seconds);
    // Recomputed for every sample because the corner may move. The cap keeps the corner below half
    // the sample rate.
    const double alpha = 1 - std::exp(-kTau * std::min(corner, kRate * 0.45) / kRate);
    double x = white(random);
    // With a grain of 0.01, about one sample in a hundred is made four times as loud and the
    // others drop to a quarter, which is heard as crackle. This takes a second random draw per
    // sample, so switching grain on changes the noise itself too.
    if (hiss.Grain > 0) x *= chance(random) < hiss.Grain ? 4.0 : 0.25;
    // Despite its name, highState holds the noise after the low-pass at the High corner. lowState
    // then follows it slowly, and subtracting the two removes what lies below the Low corner.
    highState += alpha * (x - highState);
    lowState = lowAlpha * lowState + (1 - lowAlpha) * highState;
    out[i] =
        static_cast<float>((highState - lowState) * Envelope(t, hiss.Seconds, hiss.Attack, decay));
  }
  return out;
}

/// A soft low knock: a falling sine under a breath of noise.
Samples Thud(double hz, double seconds, const Palette& palette, std::mt19937& random) {
  // The body ends at 60% of its pitch, so 110 Hz falls to 66. It gets its own palette with no
  // brightness and no bells, which makes it dull in both schemes; pitch and linger still follow
  // the scheme.
  Samples out = Sing({.Hz = hz,
                      .Seconds = seconds,
                      .GlideTo = hz * 0.6,
                      .Attack = 0.002,
                      .Decay = seconds / 4,
                      .Partials = 2},
                     Palette{palette.Pitch, 0, palette.Linger, false});
  // The noise takes the full palette, so this part does differ in brightness between the schemes.
  Mix(out, Rustle({.Seconds = 0.05, .Low = 80, .High = 900, .Decay = 0.015}, palette, random), 0,
      0.5);
  return out;
}

/// Notes one after another.
Samples Phrase(const std::vector<double>& notes, double step, Tone tone, const Palette& palette) {
  Samples out;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // Only the pitch changes from note to note, and `tone` is a copy, so the caller's is
    // untouched. A GlideTo set in it would be the same target for all the notes.
    tone.Hz = notes[i];
    // Notes are not cut off when the next begins: with a step of 0.045 s and a length of 0.1 s,
    // two notes ring together and the phrase lasts 0.145 s. With no notes the result is empty.
    Mix(out, Sing(tone, palette), step * i);
  }
  return out;
}

/// Scales the clip so that its peak is `peak`, and darkens it by the palette.
void Finish(Samples& out, double peak, const Palette& palette) {
  // An empty clip becomes 20 ms of silence, so the steps below and the written file have samples
  // to work with.
  if (out.empty()) out.assign(FramesOf(0.02), 0);
  // A gentle one-pole low-pass for the dark scheme; the light one is left as it is.
  if (palette.Bright < 1) {
    // For the dark scheme this gives 2500 + 9000 * 0.35 = 5650 Hz. It runs over the finished mix,
    // on top of the darkening already done in Sing and Rustle.
    const double corner = 2500 + 9000 * palette.Bright;
    const double alpha = 1 - std::exp(-kTau * corner / kRate);
    double state = 0;
    for (float& sample : out) sample = static_cast<float>(state += alpha * (sample - state));
  }
  // A short fade at both ends, so that no clip starts or stops on a step.
  const std::size_t fade = std::min(out.size() / 2, FramesOf(0.003));
  // The fade is 132 samples, or half of a very short clip so that the two ends don't overlap. If
  // it is zero the loop doesn't run, so nothing is divided by it.
  for (std::size_t i = 0; i < fade; ++i) {
    const double gain = static_cast<double>(i) / fade;
    out[i] *= static_cast<float>(gain);
    out[out.size() - 1 - i] *= static_cast<float>(gain);
  }
  // The peak is measured after the filter and the fades, since both can lower it; measured
  // earlier, the clip would come out quieter than asked.
  float highest = 0;
  for (const float sample : out) highest = std::max(highest, std::abs(sample));
  // A silent clip has no peak to scale by and is left as it is.
  if (highest > 0)
    for (float& sample : out) sample = static_cast<float>(sample * peak / highest);
}

// One cue of the bank. Volume and PitchJitter are only written to the index and don't touch the
// samples, while Peak scales the samples and isn't written. Make is called once per variant and
// scheme with a freshly seeded generator.
struct Recipe {
  // Also used as the file name and put into the JSON without escaping, so it must suit both.
  const char* Cue;
  double Volume;       // the entry's level in the bank
  double PitchJitter;  // the entry's random pitch spread
  int Variants;
  double Peak;  // the clip's own peak, as a share of full scale
  std::function<Samples(const Palette&, std::mt19937&)> Make;
};

using Make = std::function<Samples(const Palette&, std::mt19937&)>;

// Returns a recipe rather than samples; the sound is made when the result is called with a palette
// and a generator. The lambda copies its arguments because it runs after this function has
// returned. The other builders below work the same way.
Make Blip(double hz, double seconds, double glideTo = 0, int partials = 3) {
  return [=](const Palette& p, std::mt19937&) {
    return Sing({.Hz = hz,
                 .Seconds = seconds,
                 .GlideTo = glideTo,
                 .Attack = 0.002,
                 .Decay = seconds / 3,
                 .Partials = partials},
                p);
  };
}

// A note lasts four decays, so at a linger of 1 it has sunk to about 2% when it is cut. A decay of
// 0.025 gives notes of 0.1 s.
Make Chime(std::vector<double> notes, double step, double decay, int partials = 4) {
  return [=](const Palette& p, std::mt19937&) {
    return Phrase(notes, step,
                  {.Seconds = decay * 4, .Attack = 0.004, .Decay = decay, .Partials = partials}, p);
  };
}

// The attack takes a third of the length, so the noise swells before it dies away. A highTo above
// `high` opens the sound up, and one below closes it.
Make Swish(double seconds, double low, double high, double highTo, double decay) {
  return [=](const Palette& p, std::mt19937& r) {
    return Rustle({.Seconds = seconds,
                   .Low = low,
                   .High = high,
                   .HighTo = highTo,
                   .Attack = seconds / 3,
                   .Decay = decay},
                  p, r);
  };
}

/// A card against felt: a flick of paper noise.
Make Paper(double seconds, double high, double decay, double attack = 0.002) {
  return [=](const Palette& p, std::mt19937& r) {
    // Brightness and decay vary by up to 15% either way, so variants differ in more than their
    // noise: 7000 Hz lands between 5950 and 8050. Braced initialisers are evaluated in order, so
    // the corner takes the first draw and the decay the second.
    std::uniform_real_distribution<double> spread(0.85, 1.15);
    return Rustle({.Seconds = seconds,
                   .Low = 900,
                   .High = high * spread(r),
                   .Attack = attack,
                   .Decay = decay * spread(r)},
                  p, r);
  };
}

/// A play: a thud under a tone or a chord.
Make Impact(double thudHz, std::vector<double> notes, double decay, double gain = 0.6) {
  return [=](const Palette& p, std::mt19937& r) {
    // Three layers: the thud and a flick of paper start together, and the notes enter from 20 ms
    // on, 30 ms apart, so that a chord is slightly strummed.
    Samples out = Thud(thudHz, 0.35, p, r);
    Mix(out, Paper(0.06, 5000, 0.02)(p, r), 0, 0.6);
    // The gain is shared among the notes, so a chord adds up to the same total as a single tone:
    // at 0.6, one note gets 0.9 and four get 0.225 each. With no notes the loop, and its division,
    // is skipped.
    for (std::size_t i = 0; i < notes.size(); ++i)
      Mix(out, Sing({.Hz = notes[i], .Seconds = decay * 4, .Attack = 0.01, .Decay = decay}, p),
          0.02 + 0.03 * i, gain / notes.size() * 1.5);
    return out;
  };
}

/// A mat's knock: a material's body under a touch of its texture.
Make Knock(double hz, double decay, double hissHigh, double ring = 0, double grain = 0) {
  return [=](const Palette& p, std::mt19937& r) {
    Samples out = Thud(hz, 0.25, p, r);
    Mix(out,
        Rustle({.Seconds = 0.12, .Low = 300, .High = hissHigh, .Decay = decay, .Grain = grain}, p,
               r),
        0, 0.5);
    // A ring of 0 means that the material has no tone of its own. Otherwise a quiet tone at that
    // pitch enters 5 ms after the knock.
    if (ring > 0)
      Mix(out, Sing({.Hz = ring, .Seconds = 0.6, .Attack = 0.003, .Decay = 0.15, .Partials = 5}, p),
          0.005, 0.35);
    return out;
  };
}

// The table of cues. The place of an entry is its cue number in the index and also goes into its
// random seed, so inserting or moving one renumbers the cues behind it and changes their noise.
std::vector<Recipe> Recipes() {
  // Pitches, from a low A.
  constexpr double A3 = 220, C4 = 261.63, D4 = 293.66, E4 = 329.63, F4 = 349.23, G4 = 392, A4 = 440,
                   B4 = 493.88, C5 = 523.25, D5 = 587.33, E5 = 659.25, G5 = 783.99, A5 = 880,
                   C6 = 1046.5, E6 = 1318.5;
  return {
      // The interface: short, quiet sine ticks.
      {"UiHover", 0.35, 0.04, 1, 0.5, Blip(1900, 0.035, 2100, 2)},
      {"UiClick", 0.6, 0.03, 1, 0.6,
       [](const Palette& p, std::mt19937& r) {
         Samples out = Blip(1100, 0.06, 900)(p, r);
         Mix(out, Paper(0.012, 7000, 0.004)(p, r), 0, 0.4);
         return out;
       }},
      {"UiClickBack", 0.6, 0.03, 1, 0.6, Chime({900, 640}, 0.045, 0.025, 3)},
      {"UiToggle", 0.55, 0.02, 1, 0.55, Chime({760, 1140}, 0.035, 0.02, 3)},
      {"UiSliderTick", 0.4, 0.05, 1, 0.45, Blip(2400, 0.018, 0, 2)},
      // The menus: soft air and chimes.
      {"ScreenTransition", 0.45, 0.03, 1, 0.5, Swish(0.32, 300, 900, 5000, 0.12)},
      {"DialogOpen", 0.55, 0, 1, 0.55, Chime({E5, A5}, 0.05, 0.09)},
      {"DialogClose", 0.55, 0, 1, 0.55, Chime({A5, E5}, 0.05, 0.07)},
      {"Error", 0.6, 0, 1, 0.55,
       [=](const Palette& p, std::mt19937&) {
         // Hz is left unset because Phrase fills it in. The two notes are 330 and about 310 Hz, a
         // fall of roughly a semitone.
         Tone buzz{.Seconds = 0.14, .Attack = 0.006, .Decay = 0.06, .Partials = 6};
         return Phrase({A3 * 1.5, A3 * 1.41}, 0.13, buzz,
                       Palette{p.Pitch, p.Bright * 0.5, p.Linger, false});
       }},
      {"LoginSuccess", 0.65, 0, 1, 0.6, Chime({C5, E5, G5, C6}, 0.07, 0.12)},
      {"DeckCardAdd", 0.55, 0.04, 2, 0.55,
       [](const Palette& p, std::mt19937& r) {
         Samples out = Paper(0.05, 6000, 0.015)(p, r);
         Mix(out, Blip(880, 0.09, 1320)(p, r), 0.01, 0.7);
         return out;
       }},
      {"DeckCardRemove", 0.55, 0.04, 2, 0.55,
       [](const Palette& p, std::mt19937& r) {
         Samples out = Paper(0.05, 5000, 0.015)(p, r);
         // The mirror of DeckCardAdd: the blip starts at the same 880 Hz but falls to 590 instead
         // of rising to 1320.
         Mix(out, Blip(880, 0.09, 590)(p, r), 0.01, 0.7);
         return out;
       }},
      {"DeckSaved", 0.6, 0, 1, 0.6, Chime({G4, D5, G5}, 0.06, 0.14)},
      // Matchmaking: rising air, bright chords, a wooden count.
      {"QueueStart", 0.55, 0, 1, 0.55,
       [=](const Palette& p, std::mt19937& r) {
         Samples out = Swish(0.5, 200, 600, 3000, 0.3)(p, r);
         Mix(out, Sing({.Hz = C4, .Seconds = 0.6, .GlideTo = G4, .Attack = 0.08, .Decay = 0.25}, p),
             0, 0.8);
         return out;
       }},
      {"MatchFound", 0.75, 0, 1, 0.65, Chime({C5, E5, G5, C6, E6}, 0.05, 0.2)},
      {"CountdownTick", 0.55, 0, 1, 0.55,
       [](const Palette& p, std::mt19937& r) {
         // This palette only switches the bells off, so the tick has plain harmonic partials in
         // both schemes. Several recipes below do the same, and others switch the bells on in the
         // same way.
         Samples out = Blip(1250, 0.05, 0, 2)(Palette{p.Pitch, p.Bright, p.Linger, false}, r);
         Mix(out, Paper(0.01, 4000, 0.003)(p, r), 0, 0.5);
         return out;
       }},
      {"DuelLoad", 0.65, 0, 1, 0.6,
       [=](const Palette& p, std::mt19937& r) {
         Samples out = Thud(70, 1.0, p, r);
         Mix(out, Swish(0.7, 150, 500, 4000, 0.4)(p, r), 0, 0.7);
         Mix(out, Sing({.Hz = A3, .Seconds = 1.1, .Attack = 0.2, .Decay = 0.4, .Partials = 5}, p),
             0.1, 0.4);
         return out;
       }},
      // The duel's interface: crisp marks.
      {"TargetLock", 0.6, 0.02, 1, 0.55,
       [](const Palette& p, std::mt19937& r) {
         Samples out = Blip(700, 0.07, 1500)(p, r);
         // Starts as the first blip ends, at 0.07 s, and on the 1500 Hz its glide was heading for,
         // so the two join into one mark.
         Mix(out, Blip(1500, 0.05)(p, r), 0.07, 0.8);
         return out;
       }},
      {"PriorityMine", 0.55, 0, 1, 0.55, Chime({D5, A5}, 0.09, 0.18, 5)},
      {"OptionPick", 0.5, 0.03, 1, 0.5, Blip(1320, 0.05, 1500)},
      {"ConfirmOk", 0.6, 0, 1, 0.6, Chime({G4 * 2, D5 * 2}, 0.06, 0.07)},
      {"PanelFold", 0.45, 0.04, 1, 0.5, Swish(0.14, 500, 2000, 5000, 0.05)},
      {"InspectOpen", 0.5, 0, 1, 0.5, Swish(0.2, 400, 1200, 6000, 0.07)},
      {"InspectClose", 0.5, 0, 1, 0.5, Swish(0.18, 400, 6000, 1200, 0.06)},
      {"RopeTick", 0.5, 0, 1, 0.5,
       [](const Palette& p, std::mt19937& r) {
         return Blip(1600, 0.04, 0, 2)(Palette{p.Pitch, p.Bright, p.Linger, false}, r);
       }},
      {"ConnectionLost", 0.6, 0, 1, 0.55,
       [=](const Palette& p, std::mt19937&) {
         Samples out =
             Sing({.Hz = E5, .Seconds = 0.6, .GlideTo = A4, .Attack = 0.01, .Decay = 0.25}, p);
         // The second voice starts 3% above the first and ends 3% below it, so they cross on the
         // way down and beat against each other.
         Mix(out,
             Sing({.Hz = E5 * 1.03,
                   .Seconds = 0.6,
                   .GlideTo = A4 * 0.97,
                   .Attack = 0.01,
                   .Decay = 0.25},
                  p),
             0, 0.7);
         return out;
       }},
      {"Concede", 0.6, 0, 1, 0.55, Chime({E4, C4, A3}, 0.16, 0.2)},
      // Outcomes: short phrases.
      {"Victory", 0.8, 0, 1, 0.7,
       [=](const Palette& p, std::mt19937&) {
         Samples out =
             Phrase({C5, E5, G5}, 0.12, {.Seconds = 0.5, .Attack = 0.01, .Decay = 0.15}, p);
         // The chord's notes all start at 0.38 s, after the three phrase notes have entered at 0,
         // 0.12 and 0.24 s. The clip lasts 1.78 s in all.
         for (const double note : {C5, E5, G5, C6})
           Mix(out,
               Sing({.Hz = note, .Seconds = 1.4, .Attack = 0.02, .Decay = 0.5, .Vibrato = 0.004},
                    p),
               0.38, 0.45);
         return out;
       }},
      {"Defeat", 0.75, 0, 1, 0.65,
       [=](const Palette& p, std::mt19937&) {
         Samples out = Phrase({E5, C5, A4}, 0.2, {.Seconds = 0.6, .Attack = 0.02, .Decay = 0.2}, p);
         for (const double note : {A3, C4, E4})
           Mix(out, Sing({.Hz = note, .Seconds = 1.4, .Attack = 0.05, .Decay = 0.5}, p), 0.6, 0.5);
         return out;
       }},
      {"Draw", 0.7, 0, 1, 0.6,
       [=](const Palette& p, std::mt19937&) {
         Samples out = Phrase({D5, G4}, 0.2, {.Seconds = 0.6, .Attack = 0.02, .Decay = 0.2}, p);
         for (const double note : {D4, G4, A4})
           Mix(out, Sing({.Hz = note, .Seconds = 1.2, .Attack = 0.05, .Decay = 0.45}, p), 0.4, 0.5);
         return out;
       }},
      {"RatingUp", 0.65, 0, 1, 0.6, Chime({E5, G5, C6, E6}, 0.05, 0.1)},
      {"RatingDown", 0.65, 0, 1, 0.6, Chime({C5, A4, F4, D4}, 0.07, 0.12)},
      // Cards: paper on felt.
      {"CoinFlip", 0.6, 0.03, 1, 0.6,
       [=](const Palette& p, std::mt19937& r) {
         Samples out;
         // Five pings, 70 ms apart, each 120 Hz higher and a little quieter than the last: from
         // 2900 Hz at a gain of 0.6 to 3380 Hz at 0.28. A longer ring follows at 0.4 s.
         for (int ping = 0; ping < 5; ++ping)
           Mix(out,
               Sing({.Hz = 2900.0 + 120 * ping,
                     .Seconds = 0.1,
                     .Attack = 0.001,
                     .Decay = 0.03,
                     .Partials = 3},
                    Palette{p.Pitch, p.Bright, p.Linger, true}),
               0.07 * ping, 0.6 - 0.08 * ping);
         Mix(out,
             Sing({.Hz = 2400, .Seconds = 0.5, .Attack = 0.001, .Decay = 0.15, .Partials = 5},
                  Palette{p.Pitch, p.Bright, p.Linger, true}),
             0.4, 0.6);
         (void)r;
         return out;
       }},
      {"DeckShuffle", 0.55, 0.03, 2, 0.55,
       [](const Palette& p, std::mt19937& r) {
         Samples out;
         std::uniform_real_distribution<double> gap(0.012, 0.022);
         double at = 0;
         // The gap is drawn after each card, so the cards fall unevenly, 12 to 22 ms apart. The
         // gain swells from 0.4 at the first card to 1 at the twelfth step and sinks again.
         for (int card = 0; card < 24; ++card, at += gap(r))
           Mix(out, Paper(0.02, 6000, 0.006)(p, r), at,
               0.4 + 0.6 * std::sin(std::numbers::pi * card / 24));
         return out;
       }},
      {"CardDeal", 0.55, 0.05, 3, 0.55, Paper(0.05, 7000, 0.012)},
      {"CardDraw", 0.55, 0.05, 2, 0.55, Paper(0.12, 5000, 0.05, 0.04)},
      {"CardFlip", 0.5, 0.05, 2, 0.5,
       [](const Palette& p, std::mt19937& r) {
         Samples out = Paper(0.03, 6500, 0.008)(p, r);
         // The first flick lasts 30 ms and this one starts at 45 ms, so a short silence separates
         // the two sides of the flip.
         Mix(out, Paper(0.03, 4000, 0.01)(p, r), 0.045, 0.7);
         return out;
       }},
      {"CardSlide", 0.5, 0.05, 2, 0.5, Paper(0.2, 3500, 0.08, 0.06)},
      {"CardToReserve", 0.5, 0.04, 2, 0.5,
       [](const Palette& p, std::mt19937& r) {
         Samples out = Paper(0.14, 3500, 0.05, 0.03)(p, r);
         Mix(out, Thud(140, 0.15, p, r), 0.1, 0.5);
         return out;
       }},
      {"CardToDiscard", 0.5, 0.04, 2, 0.5,
       [](const Palette& p, std::mt19937& r) {
         Samples out = Paper(0.16, 3000, 0.06, 0.02)(p, r);
         Mix(out, Thud(95, 0.2, p, r), 0.12, 0.6);
         return out;
       }},
      {"CardRevealed", 0.5, 0, 1, 0.5,
       [=](const Palette& p, std::mt19937& r) {
         Samples out = Paper(0.04, 6000, 0.01)(p, r);
         Mix(out, Chime({A5, E6}, 0.04, 0.08, 5)(p, r), 0.02, 0.5);
         return out;
       }},
      // Plays: a thud under a tone.
      {"PlayCreature", 0.65, 0.03, 2, 0.6, Impact(110, {A3}, 0.12)},
      {"PlayLegend", 0.7, 0, 1, 0.65, Impact(80, {A3, E4, A4, C5 * 1.0595}, 0.25)},
      {"PlaySpell", 0.6, 0.03, 1, 0.6,
       [=](const Palette& p, std::mt19937& r) {
         Samples out = Swish(0.3, 800, 2000, 9000, 0.1)(p, r);
         Mix(out,
             Phrase({E5, A5, E6}, 0.04,
                    {.Seconds = 0.3, .Attack = 0.003, .Decay = 0.07, .Partials = 5}, p),
             0.05, 0.6);
         return out;
       }},
      {"PlayWish", 0.65, 0, 1, 0.6,
       [=](const Palette& p, std::mt19937& r) {
         Samples out = Swish(0.6, 1500, 3000, 10000, 0.25)(p, r);
         Mix(out,
             Phrase({G5, A5, C6, E6}, 0.06,
                    {.Seconds = 0.5, .Attack = 0.003, .Decay = 0.12, .Partials = 6}, p),
             0.02, 0.7);
         return out;
       }},
      {"PlayArena", 0.7, 0, 1, 0.65,
       [=](const Palette& p, std::mt19937& r) {
         Samples out = Thud(55, 1.0, p, r);
         // Halving a note lowers it by an octave. The chord has a root, a fifth and an octave but
         // no third, so it is neither major nor minor.
         for (const double note : {A3 / 2, E4 / 2, A3})
           Mix(out,
               Sing({.Hz = note, .Seconds = 1.2, .Attack = 0.05, .Decay = 0.45, .Partials = 5}, p),
               0.02, 0.35);
         return out;
       }},
      {"TrapSet", 0.55, 0.03, 1, 0.55,
       [](const Palette& p, std::mt19937& r) {
         Samples out = Paper(0.04, 5000, 0.01)(p, r);
         Mix(out, Blip(520, 0.05, 0, 2)(Palette{p.Pitch, p.Bright, p.Linger, false}, r), 0.06, 0.7);
         Mix(out, Blip(390, 0.06, 0, 2)(Palette{p.Pitch, p.Bright, p.Linger, false}, r), 0.12, 0.7);
         return out;
       }},
      {"TrapSpring", 0.7, 0, 1, 0.65,
       [](const Palette& p, std::mt19937& r) {
         Samples out = Paper(0.02, 9000, 0.006)(p, r);
         // Rises two octaves, from 330 to 1320 Hz, within a quarter of a second.
         Mix(out, Blip(330, 0.25, 1320, 5)(p, r), 0.01, 0.8);
         Mix(out, Thud(90, 0.2, p, r), 0, 0.6);
         return out;
       }},
      {"EquipAttach", 0.6, 0.03, 1, 0.55,
       [](const Palette& p, std::mt19937&) {
         Samples out =
             Sing({.Hz = 1700, .Seconds = 0.3, .Attack = 0.001, .Decay = 0.07, .Partials = 6},
                  Palette{p.Pitch, p.Bright, p.Linger, true});
         Mix(out,
             Sing({.Hz = 2300, .Seconds = 0.25, .Attack = 0.001, .Decay = 0.05, .Partials = 6},
                  Palette{p.Pitch, p.Bright, p.Linger, true}),
             0.05, 0.6);
         return out;
       }},
      {"ReserveFlip", 0.55, 0.03, 1, 0.55,
       [=](const Palette& p, std::mt19937& r) {
         Samples out = Paper(0.04, 6000, 0.01)(p, r);
         Mix(out, Blip(G4 * 2, 0.12, D5 * 2)(p, r), 0.02, 0.6);
         return out;
       }},
      {"ReserveTurnDown", 0.55, 0.03, 1, 0.55,
       [=](const Palette& p, std::mt19937& r) {
         Samples out = Paper(0.04, 4500, 0.012)(p, r);
         Mix(out, Blip(D5 * 2, 0.12, G4 * 2)(p, r), 0.02, 0.5);
         return out;
       }},
      {"Sacrifice", 0.65, 0, 1, 0.6,
       [=](const Palette& p, std::mt19937& r) {
         Samples out = Thud(85, 0.5, p, r);
         Mix(out,
             Sing({.Hz = A3,
                   .Seconds = 0.8,
                   .GlideTo = A3 / 2,
                   .Attack = 0.02,
                   .Decay = 0.3,
                   .Partials = 5},
                  p),
             0, 0.6);
         Mix(out, Swish(0.5, 200, 3000, 600, 0.2)(p, r), 0.05, 0.4);
         return out;
       }},
      {"EffectTrigger", 0.55, 0.04, 1, 0.55,
       [=](const Palette& p, std::mt19937& r) {
         // A factor of 1.0595 is one semitone up, here from C to C sharp, which makes a major
         // third above the A.
         Samples out = Chime({A5, C6 * 1.0595}, 0.03, 0.06, 5)(p, r);
         Mix(out, Swish(0.12, 2000, 6000, 9000, 0.04)(p, r), 0, 0.4);
         return out;
       }},
      {"TurnStartMine", 0.6, 0, 1, 0.6,
       [=](const Palette& p, std::mt19937&) {
         return Phrase(
             {D4, A4}, 0.12,
             {.Seconds = 0.6, .Attack = 0.03, .Decay = 0.2, .Vibrato = 0.003, .Partials = 5},
             Palette{p.Pitch, p.Bright, p.Linger, false});
       }},
      {"TurnStartTheirs", 0.55, 0, 1, 0.55,
       [=](const Palette& p, std::mt19937&) {
         return Phrase({A3, D4}, 0.12,
                       {.Seconds = 0.5, .Attack = 0.03, .Decay = 0.16, .Partials = 4},
                       Palette{p.Pitch, p.Bright * 0.6, p.Linger, false});
       }},
      {"CardPickup", 0.45, 0.06, 2, 0.45, Paper(0.07, 4500, 0.025, 0.03)},
      // Mats: a knock of each material.
      {"MatTap", 0.5, 0.06, 2, 0.5, Knock(120, 0.02, 1500)},
      {"StatusIgnite", 0.6, 0.04, 1, 0.55,
       [](const Palette& p, std::mt19937& r) {
         Samples out = Rustle({.Seconds = 0.5,
                               .Low = 300,
                               .High = 1500,
                               .HighTo = 6000,
                               .Attack = 0.1,
                               .Decay = 0.2},
                              p, r);
         // A crackling layer over the opening noise: at a grain of 0.01, half a second holds about
         // 220 spikes.
         Mix(out,
             Rustle({.Seconds = 0.5,
                     .Low = 1500,
                     .High = 8000,
                     .Attack = 0.05,
                     .Decay = 0.2,
                     .Grain = 0.01},
                    p, r),
             0.03, 0.7);
         return out;
       }},
      {"StatusGolden", 0.6, 0, 1, 0.55, Chime({E5 * 2, B4 * 2, G5 * 2, E6}, 0.035, 0.12, 6)},
      {"MatTapTempleOfThePhoenix", 0.5, 0.05, 2, 0.5, Knock(130, 0.05, 4000, 0, 0.02)},
      {"MatTapTheColosseum", 0.5, 0.05, 2, 0.5, Knock(95, 0.015, 2500)},
      {"StatusFrozen", 0.6, 0, 1, 0.55,
       [=](const Palette& p, std::mt19937& r) {
         Samples out;
         // The pitches are random, but the generator's seed is fixed, so a rebuild with the same
         // standard library gives the same pings.
         std::uniform_real_distribution<double> note(2600, 4200);
         for (int ping = 0; ping < 6; ++ping)
           Mix(out,
               Sing({.Hz = note(r), .Seconds = 0.4, .Attack = 0.001, .Decay = 0.09, .Partials = 3},
                    Palette{p.Pitch, p.Bright, p.Linger, true}),
               0.04 * ping, 0.5);
         return out;
       }},
      {"StatusFrostbite", 0.6, 0.04, 1, 0.55,
       [](const Palette& p, std::mt19937& r) {
         Samples out = Rustle({.Seconds = 0.35,
                               .Low = 3000,
                               .High = 11000,
                               .Attack = 0.01,
                               .Decay = 0.1,
                               .Grain = 0.03},
                              p, r);
         Mix(out, Blip(3100, 0.15, 2500, 3)(p, r), 0, 0.5);
         return out;
       }},
      {"StatusPoison", 0.6, 0.04, 1, 0.55,
       [=](const Palette& p, std::mt19937& r) {
         Samples out;
         std::uniform_real_distribution<double> note(300, 520);
         for (int bubble = 0; bubble < 5; ++bubble) {
           // Drawn once and kept, because both the start and the end of the glide depend on it;
           // two draws would not give a steady rise of 1.8 times.
           const double hz = note(r);
           Mix(out,
               Sing({.Hz = hz,
                     .Seconds = 0.09,
                     .GlideTo = hz * 1.8,
                     .Attack = 0.005,
                     .Decay = 0.03,
                     .Partials = 1},
                    Palette{p.Pitch, p.Bright, p.Linger, false}),
               0.06 * bubble, 0.6);
         }
         return out;
       }},
      {"MatchOffered", 0.85, 0, 1, 0.7,
       [=](const Palette& p, std::mt19937& r) {
         Samples out = Chime({E5, A5, E6}, 0.08, 0.2, 5)(p, r);
         // The same chime again after half a second, slightly quieter, while the first is still
         // ringing.
         Mix(out, Chime({E5, A5, E6}, 0.08, 0.2, 5)(p, r), 0.5, 0.8);
         return out;
       }},
      {"MatTapSkyPalace", 0.5, 0.05, 2, 0.5, Knock(160, 0.02, 3000, 1760)},
      {"MatTapTheDarkWoods", 0.5, 0.05, 2, 0.5, Knock(180, 0.01, 1200, 560)},
      {"MatTapSuperfactory", 0.5, 0.05, 2, 0.5, Knock(110, 0.015, 5000, 1240)},
      {"MatTapGraveyard", 0.5, 0.05, 2, 0.5, Knock(75, 0.03, 900, 190)},
  };
}

// Builds the whole file in memory, a 44-byte header and then the samples, and writes it in one go.
void WriteWav(const fs::path& file, const Samples& samples) {
  std::string bytes;
  // Appends the lowest `count` bytes of the value, low byte first, as WAV requires, whatever the
  // byte order of the machine. 44100 in four bytes becomes 44 AC 00 00.
  const auto put = [&bytes](std::uint32_t value, int count) {
    for (; count > 0; --count, value >>= 8) bytes += static_cast<char>(value & 0xff);
  };
  // Two bytes per sample. The header stores this in 32 bits, so a clip must stay below 4 GiB.
  const std::uint32_t data = samples.size() * 2;
  bytes += "RIFF";
  // The RIFF size covers what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8
  // for the data chunk's header, then the samples.
  put(36 + data, 4);
  bytes += "WAVEfmt ";
  // The size of the format chunk, which is the sum of the six fields below: format 1 for plain
  // PCM, one channel, sample rate, bytes per second, bytes per frame and bits per sample.
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(kRate, 4);
  put(kRate * 2, 4);
  put(2, 2);
  put(16, 2);
  bytes += "data";
  put(data, 4);
  // Clamping comes before the conversion, because a value beyond 16 bits would wrap round to the
  // opposite sign. A sample of -1 becomes -32767, stored as the bytes 01 80.
  for (const float sample : samples)
    put(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767))),
        2);
  // Replaced whole, so that a reader never sees half a file.
  const fs::path partial = fs::path(file).concat(".partial");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the rename.
  std::ofstream(partial, std::ios::binary).write(bytes.data(), bytes.size());
  fs::rename(partial, file);
}

void WriteText(const fs::path& file, const std::string& text) {
  const fs::path partial = fs::path(file).concat(".partial");
  // Binary mode keeps the line ends as they are in the text on every platform.
  std::ofstream(partial, std::ios::binary) << text;
  fs::rename(partial, file);
}

}  // namespace

// Renders all recipes in both schemes and gathers the index as it goes. It returns 2 for a wrong
// call and 1 when the table has the wrong length.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
    return 2;
  }
  const fs::path audio = fs::path(argv[1]) / "Audio";
  const std::vector<Recipe> recipes = Recipes();
  // The index stores cues by their number, which is their place here.
  if (recipes.size() != 69) {
    std::fprintf(stderr, "There are %zu recipes for the 69 cues.\n", recipes.size());
    return 1;
  }
  std::string index =
      "{\"effects\": {\"bus\": \"Effects\", \"parameter\": \"SfxVol\"},\n \"entries\": [";
  for (std::size_t cue = 0; cue < recipes.size(); ++cue) {
    const Recipe& recipe = recipes[cue];
    char level[96];
    // The program never sets a locale, so the numbers are printed with a decimal point, as JSON
    // needs.
    std::snprintf(level, sizeof level, "\"volume\": %.2f, \"pitchJitter\": %.3f", recipe.Volume,
                  recipe.PitchJitter);
    // The separator goes in front of an entry, and the first has none, because JSON allows no
    // comma after the last one.
    index += (cue ? ",\n  " : "\n  ") + std::string("{\"cue\": ") + std::to_string(cue) +
             ", \"name\": \"" + recipe.Cue + "\", " + level;
    for (const auto& [scheme, palette, name] :
         {std::tuple{Scheme::Light, kLight, "Light"}, std::tuple{Scheme::Dark, kDark, "Dark"}}) {
      fs::create_directories(audio / name);
      std::string clips;
      for (int variant = 1; variant <= recipe.Variants; ++variant) {
        // The seed depends on cue, variant and scheme, so a clip doesn't change when others are
        // added behind it. Cue 2, variant 1 gets 262 + 7 = 269 in light and 5269 in dark.
        std::mt19937 random(static_cast<std::uint32_t>(cue * 131 + variant * 7 +
                                                       (scheme == Scheme::Dark ? 5000 : 0)));
        Samples samples = recipe.Make(palette, random);
        Finish(samples, recipe.Peak, palette);
        // Variants count from 1 in the file names, such as CardDeal-1 to CardDeal-3, and the index
        // must list the same names.
        const std::string clip = std::string(recipe.Cue) + "-" + std::to_string(variant);
        WriteWav(audio / name / (clip + ".wav"), samples);
        clips += (variant > 1 ? ", \"" : "\"") + std::string("Audio/") + name + "/" + clip + "\"";
      }
      index += std::string(", \"") + (scheme == Scheme::Light ? "light" : "dark") + "\": [" +
               clips + "]";
    }
    index += "}";
  }
  index += "\n]}\n";
  // Written last, once the clips it names are in place. A file system error above throws and ends
  // the program before the old index is replaced.
  WriteText(audio / "SoundBank.json", index);
  return 0;
}
