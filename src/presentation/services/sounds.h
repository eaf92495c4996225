#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string_view>

#include "core/clock.h"
#include "core/task.h"
#include "platform/audio/voice.h"
#include "platform/scene/component.h"
#include "presentation/services/sound_bank.h"
#include "presentation/services/sound_cue.h"

namespace quennath::presentation {

/// Whatever turns cue requests into sound.
class ISoundOutput {
 public:
  virtual ~ISoundOutput() = default;
  virtual void Play(SoundCue cue, float pan, float pitch) = 0;
};

/// The one sound service of the client, menus and duels alike: callers ask for a cue, with a pan
/// and a pitch if they like, and the sound board plays a clip of it from the bank.
///
/// Static, over process state; main thread. The board and its bank are made on the first request
/// that can sound. The menus defer that while they build (`Defer`), and load the bank in the
/// background once they are up (`LoadAhead`), so that no request blocks on a file.
///
/// Sound is made only while the program runs with an open sound output; a process without one,
/// such as a tool, counts requests and stays silent.
class Sounds {
 public:
  static void Play(SoundCue cue) { Play(cue, 0, 1); }
  /// Every request counts in `Asked`, whether or not it sounds. `pan` runs from -1, fully left, to
  /// 1; `pitch` is a factor of the speed.
  static void Play(SoundCue cue, float pan, float pitch);

  /// Replaces the board, for a test or a recorder; null gives the board back.
  static const std::shared_ptr<ISoundOutput>& Output();
  static void SetOutput(std::shared_ptr<ISoundOutput> output);

  /// `Dark` until the settings say otherwise; a change holds from the next request.
  static SoundScheme Scheme();
  static void SetScheme(SoundScheme scheme);

  /// The play requests since start.
  static std::int64_t Asked();

  /// The menus have begun to launch: until the bank has been loaded ahead, requests are silent.
  static void Defer();
  /// The menus are up: starts loading the bank on the pool, only while running, with no output set,
  /// no board and no load begun. An empty task otherwise.
  static Task<std::shared_ptr<const SoundBank>> LoadAhead();
  /// While deferred, until a load ahead exists and has finished.
  static bool StillLoading();

  /// The cues that sound even while the audio output is paused for an unfocused window.
  static bool HeardWhileMuted(SoundCue cue) { return cue == SoundCue::MatchOffered; }

  /// A sound output is open.
  static bool Running();
};

/// Plays cues on twelve voices, round robin, from one bank. A cue never sounds twice within
/// `Together`, and a thirteenth sound takes over the oldest voice.
///
/// Main thread; a component on the lasting object "Sound Board", made by `Played`. When that
/// object goes, the board is forgotten and the next request makes another.
class SoundBoard final : public scene::Component, public ISoundOutput {
 public:
  static constexpr int Voices = 12;
  static constexpr Seconds Together{0.05};
  static constexpr std::string_view ObjectName = "Sound Board";

  /// The board in use; otherwise, while running and not still loading, a new one over the bank.
  /// None while the bank is missing.
  static SoundBoard* Played();
  static bool Made();

  /// Keeps the bank and routes every voice through its effects bus.
  void Use(std::shared_ptr<const SoundBank> bank);
  /// The voice that took the sound; none when the cue has nothing to play just now.
  audio::Voice* Sound(SoundCue cue, float pan, float pitch);
  void Play(SoundCue cue, float pan, float pitch) override { Sound(cue, pan, pitch); }

  const std::shared_ptr<const SoundBank>& Bank() const { return bank_; }
  std::span<const audio::Voice> Sources() const { return voices_; }

 private:
  std::array<audio::Voice, Voices> voices_;
  std::map<SoundCue, Seconds> lastHeard_;
  std::shared_ptr<const SoundBank> bank_;
  int next_ = 0;
  std::minstd_rand random_{std::random_device{}()};
};

}  // namespace quennath::presentation
