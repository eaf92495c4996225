#pragma once

#include <vector>

#include "core/clock.h"
#include "platform/ui/detail/cascade.h"
#include "platform/ui/style_properties.h"

namespace quennath::ui::detail {

/// The properties of one element that are on their way to the values that its style asks for.
class RunningTransitions {
 public:
  struct Change {
    const SharedStyle& Shown;
    const SharedStyle& OldTarget;
    const ComputedStyle& Target;
    /// The parent's style while that is itself in transition: what comes from it just follows.
    const ComputedStyle* Leader;
  };

  bool IsEmpty() const { return running_.empty(); }

  /// Starts, reverses and cancels as a new target requires. Gives the properties cancelled.
  std::vector<PropertyId> Retarget(const Change& change, Seconds now);
  std::vector<PropertyId> RemoveFinished(Seconds now);
  std::vector<PropertyId> RemoveAll();
  /// `target`, with the running properties as far as they have come.
  SharedStyle Sample(const SharedStyle& target, Seconds now) const;

 private:
  struct Running {
    float Progress(Seconds now) const;

    PropertyId Property;
    SharedStyle From;
    /// A return to this style's value is a reversal, which takes only as long as the way was.
    SharedStyle Origin;
    float Shortening;
    Seconds Start;
    Seconds Duration;
    ui::Easing Easing;
  };

  void Start(PropertyId property, const Change& change, const Running* replaced, Seconds now);

  std::vector<Running> running_;
};

}  // namespace quennath::ui::detail
