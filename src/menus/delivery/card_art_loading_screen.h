#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "menus/delivery/card_art_progress.h"
#include "menus/kit/card_art_stage.h"
#include "platform/math/geometry.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"
#include "wire/catalogue.h"

namespace quennath::menus {

/// The overlay over the menus while card art downloads: a title, a bar with the count of faces
/// done, a leave button, and card faces flying behind them. It follows one pass: it opens once the
/// pass really downloads faces, closes when the pass is ready, and after a failure says so for
/// `FailureSeconds` and closes. Leaving it leaves the download running behind the menus.
///
/// Main thread; made by the shell's "overlays" step over the overlay "CardArtLoading", advanced
/// each frame, dismissed by the back action and disposed when the menus are taken down.
class CardArtLoadingScreen {
 public:
  using Printings = std::function<std::vector<wire::CatalogueEntry>()>;

  static constexpr std::string_view Title = "DOWNLOADING CARD ART";
  static constexpr std::string_view FailureSentence =
      "The card art could not be downloaded. Your cards are drawn as they were.";
  static constexpr double FailureSeconds = 4;
  /// The root's class while no cards fly, as on a low-tier device.
  static constexpr std::string_view StillClass = "art-loading--still";

  /// Throws `ArgumentError` naming "root" without one, and `InvalidOperationError` when the layout
  /// lacks one of its named elements. Starts closed.
  CardArtLoadingScreen(ui::Ref<> root, Printings printings);
  CardArtLoadingScreen(const CardArtLoadingScreen&) = delete;
  CardArtLoadingScreen& operator=(const CardArtLoadingScreen&) = delete;
  ~CardArtLoadingScreen();

  /// Follows `progress` (none stops following) and takes its state at once.
  void Watch(ICardArtProgress* progress);
  bool Withheld() const { return withheld_; }
  /// Releasing it takes the pass's state at once, so a download under way opens the overlay then.
  void SetWithheld(bool withheld);
  void Advance(double seconds);
  /// The player leaves: closed for the rest of this pass.
  void Dismiss();
  void Dispose();

  bool Open() const { return open_; }
  float Filled() const { return filled_; }
  CardArtStage* Scene() const { return stage_.get(); }
  const ui::Ref<>& Root() const { return root_; }
  ui::TextElement& Count() const { return *count_; }
  ui::TextElement& Failure() const { return *failure_; }
  ui::Button& Leave() const { return *leave_; }

  /// For every stage it builds; seeded from the time by default.
  CardArtStage::Randomness Random;
  /// The stage's picture in pixels; by default the window's.
  std::optional<Int2> PictureSize;

 private:
  void Moved();
  void Show();
  void Close();
  void Draw();

  Printings printings_;
  ICardArtProgress* progress_ = nullptr;
  bool dismissed_ = false;
  bool withheld_ = false;
  double failingFor_ = -1;
  double moved_ = 0;
  bool open_ = false;
  float filled_ = 0;
  ui::Ref<> root_;
  ui::Ref<> stageElement_;
  ui::Ref<> fill_;
  ui::Ref<> indicator_;
  ui::Ref<> spot_;
  ui::Ref<ui::TextElement> count_;
  ui::Ref<ui::TextElement> failure_;
  ui::Ref<ui::Button> leave_;
  std::unique_ptr<CardArtStage> stage_;
  sigc::connection following_;
  Connections connections_;
};

}  // namespace quennath::menus
