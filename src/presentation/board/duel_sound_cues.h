#pragma once

#include <optional>

#include "platform/scene/component.h"
#include "presentation/services/duel_sounds.h"

namespace quennath::presentation {

class DuelPresenter;

/// Sounds the duel that the presenter on its object shows: at each drawing after the first, the
/// cues of the events heard since the last and of the statuses that newly stand, the statuses
/// spaced out over the next frames. A seek takes the history as it stands and sounds none of it.
///
/// Main thread; a component beside the duel scene's `DuelPresenter`, which the duel scene adds.
class DuelSoundCues final : public scene::Component {
 public:
  DuelSoundCues();

 private:
  void OnUpdate() override;

  DuelSoundTrack track_;
  std::optional<int> drawnAt_;
};

}  // namespace quennath::presentation
