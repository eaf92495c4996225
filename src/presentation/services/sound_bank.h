#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"
#include "presentation/services/sound_cue.h"

namespace quennath::presentation {

/// The clips of every cue in both schemes, with their levels: the built-in resource
/// "Audio/SoundBank", an index of cues by number that names each clip as a resource. Immutable once
/// loaded; loaded on any thread, used on the main one.
class SoundBank {
 public:
  static constexpr std::string_view ResourceName = "Audio/SoundBank";

  /// The mixer bus that every voice plays through, and the parameter that sets its level.
  struct Group {
    std::string Bus;
    std::string Parameter;
  };

  struct Entry {
    SoundCue Cue{};
    /// A slot may be empty: a clip that was named but could not be had.
    std::vector<std::shared_ptr<const audio::Clip>> Light;
    std::vector<std::shared_ptr<const audio::Clip>> Dark;
    float Volume = 0.8f;
    float PitchJitter = 0;

    const std::vector<std::shared_ptr<const audio::Clip>>& For(SoundScheme scheme) const {
      return scheme == SoundScheme::Light ? Light : Dark;
    }
  };

  /// The built-in bank; none when the resource is missing or unreadable, which is logged. A clip
  /// that cannot be read is logged and leaves its slot empty.
  static std::shared_ptr<const SoundBank> Load();
  /// From the text of an index. Throws `JsonError` or `ArgumentError` for one that is malformed.
  static SoundBank Read(std::string_view index);

  const std::optional<Group>& Effects() const { return effects_; }
  std::span<const Entry> Entries() const { return entries_; }
  /// The first entry of that cue; null when there is none.
  const Entry* Find(SoundCue cue) const;

  /// Builds a bank by hand.
  void Fill(std::optional<Group> effects, std::vector<Entry> entries);

 private:
  std::optional<Group> effects_;
  std::vector<Entry> entries_;
};

}  // namespace quennath::presentation
