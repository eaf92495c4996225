#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "presentation/services/sounds.h"

namespace quennath::presentation {

/// Hears what `Sounds` is asked to play, in place of the board.
class HeardSounds : public ISoundOutput {
 public:
  struct Request {
    SoundCue Cue;
    float Pan;
    float Pitch;
    bool operator==(const Request&) const = default;
  };

  void Play(SoundCue cue, float pan, float pitch) override {
    requests.push_back({cue, pan, pitch});
  }

  std::vector<SoundCue> Cues() const {
    std::vector<SoundCue> cues;
    for (const Request& request : requests) cues.push_back(request.Cue);
    return cues;
  }

  std::vector<Request> requests;
};

/// Puts a `HeardSounds` in place of the board, for as long as the test runs.
inline std::shared_ptr<HeardSounds> ListenToSounds() {
  auto heard = std::make_shared<HeardSounds>();
  Sounds::SetOutput(heard);
  return heard;
}

}  // namespace quennath::presentation
