#pragma once

#include <string_view>

#include "core/signal.h"
#include "platform/ui/element.h"

namespace quennath::ui {
class Label;
}

namespace quennath::menus {

/// Keeps the deck builder's title clear of what stands at the head's right end (the deck's name,
/// its status and the SHARE and SAVE DECK buttons). Where a language's title would run under them,
/// the head takes `CrowdedClass`, whose sheet sets the title smaller; it gives the class back once
/// the title at its full size fits again.
///
/// Main thread; owned by `DeckBuilderScreen` over the layout's "head" element.
class DeckHeadFit {
 public:
  static constexpr std::string_view CrowdedClass = "db__head--crowded";
  /// The least room left between the end of the title and the first thing beside it.
  static constexpr float Clearance = 24;

  DeckHeadFit(ui::Element& head, ui::Label& title, ui::Element& standing);
  DeckHeadFit(const DeckHeadFit&) = delete;
  DeckHeadFit& operator=(const DeckHeadFit&) = delete;

  /// Whether a title `width` wide at its full size, starting at `left`, comes nearer than
  /// `Clearance` to `standingLeft`.
  static bool Crowded(float left, float width, float standingLeft);

  /// Measures again and wears or drops the class; it runs by itself whenever the title or the
  /// right end changes geometry.
  void Fit();

 private:
  ui::Element& head_;
  ui::Label& title_;
  ui::Element& standing_;
  /// The title's font size while it is not crowded, by which a smaller title's width is scaled up.
  float fullSize_ = 0;
  Connections connections_;
};

}  // namespace quennath::menus
