#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace quennath::presentation {

/// Pumps the card-art store once a frame, on an object that outlives every scene load. Main thread;
/// made by the store itself on its first background read or release, and never destroyed.
class CardArtArrivals : public scene::Component {
 public:
  /// Makes the one pumping object unless it is alive.
  static void Run();

 protected:
  void OnUpdate() override;
};

}  // namespace quennath::presentation
