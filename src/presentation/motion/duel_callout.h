#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "platform/math/geometry.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "presentation/motion/guide_look.h"

namespace quennath::presentation {

class CardEntity;
class CardZoneGroup;

/// The duel screen as the tutorial callout sees it: whether a card is being inspected, and where a
/// card or a zone group stands on the panel. Each may be left empty, which reads as "no" and
/// "nowhere".
struct CalloutScreen {
  /// True while the screen's inspect panel shows a card.
  std::function<bool()> Inspecting;
  /// The card's rectangle on the panel, none when it cannot be projected.
  std::function<std::optional<Rect>(const CardEntity&)> ProjectedCard;
  /// The rectangle of the whole group and its cards on the panel, likewise.
  std::function<std::optional<Rect>(const CardZoneGroup&)> ProjectedGroup;
};

/// Which edge of the callout the pointer stands on, facing what it points at.
enum class PointerEdge { Right, Left, Bottom, Top };

/// Where the callout's pointer stands: the middle of its mark, on the callout's edge.
struct CalloutPointer {
  PointerEdge Edge;
  Vec2 At;

  bool operator==(const CalloutPointer&) const = default;
};

/// The pointer of a callout placed beside `cut`: on the edge that faces it, level with the cut's
/// middle but `inset` inside the callout's corners. None when the two overlap.
std::optional<CalloutPointer> PointerBeside(const Rect& callout, const Rect& cut, float inset);

/// The words a scripted tutorial says to the player over the duel: a guide that veils the screen
/// but for a hole around a card, a zone group or an element, with a pulsing ring and, while the
/// script waits, a Next button; and the sheet that closes the tutorial with Continue and, when
/// another tutorial follows, Next tutorial.
///
/// The duel screen makes it in its constructor and calls `Follow` every frame; the tutorial
/// behaviour says, quiets and completes, and listens to the three presses. Main thread.
class DuelCallout {
 public:
  static constexpr std::string_view CalloutName = "tutorial-callout";
  static constexpr std::string_view FieldName = "tutorial-callout-field";
  static constexpr std::string_view SheetName = "tutorial-complete";
  static constexpr std::string_view SheetVeilName = "tutorial-complete-veil";
  static constexpr std::string_view FieldClass = "guide__veil";
  static constexpr std::string_view NextClass = "guide__next";
  static constexpr std::string_view DialogsName = "dialogs";
  static constexpr float Still = 0.5f;
  static constexpr std::string_view PointerName = "tutorial-callout-pointer";
  static constexpr std::string_view PointerClass = "guide__pointer";
  /// How far inside the callout's corners the pointer keeps.
  static constexpr float PointerInset = 22;

  /// Puts the callout and the sheet beside the document's "dialogs", or at the end of `root`.
  /// Throws `ArgumentError` on "root" without one.
  DuelCallout(CalloutScreen screen, ui::Element* root);
  DuelCallout(const DuelCallout&) = delete;
  DuelCallout& operator=(const DuelCallout&) = delete;

  /// Shows `said` (or `touchSaid` on a touch layout, when given) pointing at the card, else the
  /// group, else the element; `waits` shows the Next button.
  void Say(std::optional<std::string_view> said, std::optional<std::string_view> touchSaid,
           bool waits, CardEntity* card = nullptr, CardZoneGroup* group = nullptr,
           ui::Element* element = nullptr);
  void Quiet();
  /// Quiets the callout and shows the closing sheet; `followed` when another tutorial follows.
  void Complete(bool followed);
  /// Once per frame: stands aside while a card is inspected, and keeps both placed.
  void Follow();

  bool Showing() const { return showing_; }
  bool Waits() const { return waits_; }
  bool Completing() const { return completing_; }
  bool OffersNextTutorial() const { return completing_ && following_; }
  bool StandingAside() const { return standingAside_; }
  const std::string& Text() const { return text_; }
  CardEntity* Card() const { return card_.Get(); }
  CardZoneGroup* Group() const { return group_.Get(); }
  ui::Ref<> Element() const { return element_.lock(); }
  /// The hole in the veil while showing.
  std::optional<Rect> CutOut() const;

  Signal<>& NextPressed() { return nextPressed_; }
  Signal<>& ContinuePressed() { return continuePressed_; }
  Signal<>& NextTutorialPressed() { return nextTutorialPressed_; }

  GuideLook& Look() { return look_; }
  const ui::Ref<>& Root() const { return look_.Root(); }
  const ui::Ref<>& Ring() const { return look_.Ring(); }
  const ui::Ref<>& Panel() const { return look_.Callout(); }
  /// The mark on the callout's edge that points at the hole, its left and top at the point it
  /// stands on; hidden while there is none.
  const ui::Ref<>& Pointer() const { return pointer_; }
  const ui::Ref<ui::Label>& Body() const { return look_.Body(); }
  const ui::Ref<ui::Button>& NextButton() const { return nextButton_; }
  bool Placed() const { return look_.Placed(); }
  const ui::Ref<>& Sheet() const { return sheet_.Root(); }
  const ui::Ref<>& SheetPanel() const { return sheet_.Callout(); }
  const ui::Ref<ui::Label>& SheetTitle() const { return sheet_.Title(); }
  const ui::Ref<ui::Button>& ContinueButton() const { return continueButton_; }
  const ui::Ref<ui::Button>& NextTutorialButton() const { return nextTutorialButton_; }
  bool SheetPlaced() const { return sheet_.Placed(); }

 private:
  void Words();
  /// Stands the pointer on the placed callout's edge that faces the hole.
  void Point();
  /// The element's box in the units of the callout's panel.
  Rect InOwnPanel(const ui::Element& element) const;

  CalloutScreen screen_;
  bool showing_ = false;
  bool completing_ = false;
  GuideLook look_;
  GuideLook sheet_;
  ui::Ref<> pointer_;
  std::optional<PointerEdge> pointed_;
  ui::Ref<ui::Button> nextButton_;
  ui::Ref<ui::Button> continueButton_;
  ui::Ref<ui::Button> nextTutorialButton_;

  std::string text_;
  std::optional<std::string> touch_;
  bool waits_ = false;
  bool saidTouch_ = false;
  bool following_ = false;
  bool standingAside_ = false;
  bool opened_ = false;
  scene::Handle<CardEntity> card_;
  scene::Handle<CardZoneGroup> group_;
  std::weak_ptr<ui::Element> element_;

  Signal<> nextPressed_;
  Signal<> continuePressed_;
  Signal<> nextTutorialPressed_;
  Connections connections_;
};

}  // namespace quennath::presentation
