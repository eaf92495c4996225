#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quennath::audio {

/// The level at and below which a bus is silent.
inline constexpr float kSilenceDecibels = -80;

/// The buses that voices play through, and the listener that hears them all. Changes reach the
/// sounds that are already playing. Main thread.
class Mixer {
 public:
  /// Declares the bus `name`, at 0 decibels, whose level is set through `parameter`. Declaring it
  /// again keeps its level.
  static void AddBus(std::string name, std::string parameter);
  /// False when no bus has that parameter.
  static bool Set(std::string_view parameter, float decibels);
  static std::optional<float> Get(std::string_view parameter);

  /// From 0 to 1.
  static void SetListenerVolume(float volume);
  static float ListenerVolume();

  /// The factor by which `bus` and the listener together scale a voice.
  static float Gain(std::string_view bus);

  /// Holds every voice where it is, except those that ignore the pause.
  static void SetPaused(bool paused);
  static bool IsPaused();
};

}  // namespace quennath::audio
