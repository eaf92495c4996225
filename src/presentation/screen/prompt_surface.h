#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/texture.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/board/affordance.h"
#include "presentation/screen/duel_link.h"
#include "presentation/services/entrance.h"
#include "session/offers.h"
#include "wire/actions.h"
#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/questions.h"

namespace quennath::presentation {

class CardEntity;
class CardZone;
class ChairNames;
class DuelDecisions;
class DuelPresenter;
class PlayVerdict;

/// What the prompt surface reads of the rest of the duel overlay, and asks of it. The duel screen
/// implements it. Main thread.
class SurfaceNeeds {
 public:
  /// The words the duel is halted with, or none.
  virtual std::optional<std::string> Halting() const = 0;
  virtual DuelLink Link() const = 0;
  /// The coin-toss overlay is up.
  virtual bool TossUp() const = 0;
  virtual bool InspectOpen() const = 0;
  /// The player holds the show-options key.
  virtual bool ShowingOptions() const = 0;
  /// The only option may be taken for the player (the setting, never in a tutorial).
  virtual bool AutoChoosing() const = 0;
  virtual bool Tutorial() const = 0;
  /// Closes the leave question, when it is up.
  virtual void StayWatching() = 0;
  /// The leave button.
  virtual void AskToLeave() = 0;
  /// Puts the replay transport in or out of use, with the pace switch.
  virtual void Transporting(bool shown) = 0;
  /// The end-phase button of touch layouts, or null before it is made or where there is none.
  virtual ui::Button* TouchEndPhase() const = 0;

 protected:
  ~SurfaceNeeds() = default;
};

/// What a tile, entry or button of the surface stands for (its user data).
struct SurfaceCarries {
  /// A play's tile, a flip tile, a worded entry, the Pass and end-phase buttons.
  std::shared_ptr<const Affordance> Affordance;
  /// A hand-play tile.
  scene::Handle<CardEntity> Card;
  /// The concede flag.
  std::optional<session::OfferedAction> Concede;
};

/// The docked panel of the duel overlay in which the player sees what is asked of them and what
/// they may do now: one tile for each choice about a card, one worded entry for each other choice,
/// the line saying what is happening, the refusal of the last submission, and the OK, Pass and
/// Cancel buttons; beside it the concede flag, the leave button, the pace switch's place and the
/// end-phase buttons. Every refresh rebuilds it from the board's open offer or question. What a
/// press publishes is the decision model's (`DuelDecisions`); this only shows and routes.
///
/// Tiles and entries are made afresh at each rebuild, and a click may destroy its own tile: the
/// handlers hold what they stand for, never the tile. Owned by the duel screen, which it outlives
/// neither; main thread.
class PromptSurface final {
 public:
  static constexpr std::string_view SurfaceName = "surface";
  static constexpr std::string_view DockName = "surface-dock";
  static constexpr std::string_view PanelName = "surface-panel";
  static constexpr std::string_view LineName = "surface-line";
  static constexpr std::string_view VerdictName = "surface-verdict";
  static constexpr std::string_view ItemsName = "surface-items";
  static constexpr std::string_view ScrollName = "surface-scroll";
  static constexpr std::string_view ChevronName = "surface-chevron";
  static constexpr std::string_view ActionsName = "surface-actions";
  static constexpr std::string_view OkName = "surface-ok";
  static constexpr std::string_view PassName = "surface-pass";
  static constexpr std::string_view CancelName = "surface-cancel";
  static constexpr std::string_view ConcedeName = "surface-concede";
  static constexpr std::string_view LeaveName = "surface-leave";
  static constexpr std::string_view PaceName = "surface-pace";
  static constexpr std::string_view MarkName = "mark";
  static constexpr std::string_view ConcedeIconResource = "Menus/icons/flag";
  static constexpr std::string_view LeaveIconResource = "Menus/icons/cross";
  static constexpr std::string_view IconFolder = "Menus/icons/";

  static constexpr std::string_view MenuItemComponent = "assets/UI/components/DuelMenuItem.xml";
  static constexpr std::string_view TrayEntryComponent = "assets/UI/components/DuelTrayEntry.xml";
  static constexpr std::string_view MenuItemName = "duel-menu-item";
  static constexpr std::string_view TrayEntryName = "duel-tray-entry";
  static constexpr std::string_view TriggerName = "trigger";
  static constexpr std::string_view FaceName = "face";
  static constexpr std::string_view PlaceName = "place";
  static constexpr std::string_view WorthName = "worth";
  static constexpr std::string_view BadgeName = "badge";
  static constexpr std::string_view EntryLabelName = "label";
  static constexpr std::string_view EntryDetailName = "detail";

  static constexpr std::string_view PickedClass = "duel-tile--picked";
  static constexpr std::string_view CollapsedClass = "duel-surface__panel--collapsed";
  static constexpr std::string_view Separator = "  \u00b7  ";
  /// The entrance's offset, and its seconds in and out.
  static constexpr Vec2 FromAbove{0, -28};
  static constexpr double EnteringSeconds = 0.26;
  static constexpr double LeavingSeconds = 0.18;
  static constexpr Color InkStrong = Color::White();

  /// Binds the surface's elements beneath `root` and hooks the chevron and the leave button; the
  /// other buttons wait for `HookButtons`. `board` and `chairs` may be null, and so may the
  /// templates (no tile or entry of that kind is made) and the turn strip's end-phase button and
  /// label, which it hooks. Throws `InvalidOperationError` for a missing element.
  PromptSurface(ui::Element& root, DuelPresenter* board, ChairNames* chairs,
                DuelDecisions& decisions, SurfaceNeeds& needs,
                std::shared_ptr<const ui::LayoutDocument> menuItem,
                std::shared_ptr<const ui::LayoutDocument> trayEntry,
                ui::Ref<ui::Button> endPhase = nullptr,
                ui::Ref<ui::TextElement> endPhaseLabel = nullptr);
  ~PromptSurface();
  PromptSurface(const PromptSurface&) = delete;
  PromptSurface& operator=(const PromptSurface&) = delete;

  /// Words OK, Pass and Cancel, hooks them and the concede flag, and marks the flag and the leave
  /// button. Throws `InvalidOperationError` for a button without its label or its mark.
  void HookButtons();

  // Refreshing.

  /// Rebuilds the surface from the open question or offer, or takes it away.
  void Proposal();
  /// Shows the halt words instead of any proposal.
  void Halted();
  /// Takes the surface away; what it showed stays until the panel has gone.
  void NoProposal();
  /// The panel has gone.
  void Unproposed();
  /// The chevron.
  void Fold();
  /// The concede flag, the leave button and the pace switch.
  void Flagged();
  /// The picked marks, and whether OK may be pressed.
  void Marks();
  /// The line, after a pick.
  void Reworded();
  /// What the line says now.
  std::string Happening();

  /// The end-phase buttons: the confirmation cue, then the play the button carries.
  void EndThePhase(const ui::Element& button);

  // Readings.

  /// The display name of a seat.
  std::string Account(wire::PlayerId chair) const;
  /// Whether the play becomes a tile on the board as it stands.
  bool Paneled(const wire::DuelAction& action) const;
  const std::vector<ui::Ref<ui::Button>>& CardItems() const { return cardItems_; }
  const std::vector<ui::Ref<ui::Button>>& WordItems() const { return wordItems_; }
  bool Collapsed() const { return collapsed_; }
  Entrance& SurfaceEntrance() { return entrance_; }
  /// What an element of the surface stands for, or null.
  static const SurfaceCarries* Carried(const ui::Element& element);

  const ui::Ref<>& Proposed() const { return proposed_; }
  const ui::Ref<>& SurfaceDock() const { return dock_; }
  const ui::Ref<>& SurfacePanel() const { return panel_; }
  const ui::Ref<ui::TextElement>& SurfaceLine() const { return line_; }
  const ui::Ref<ui::TextElement>& SurfaceVerdict() const { return verdict_; }
  const ui::Ref<>& SurfaceItems() const { return items_; }
  const ui::Ref<ui::ScrollView>& SurfaceScroll() const { return scroll_; }
  const ui::Ref<ui::Button>& SurfaceChevron() const { return chevron_; }
  const ui::Ref<>& SurfaceActions() const { return actions_; }
  const ui::Ref<ui::Button>& SurfaceOk() const { return ok_; }
  const ui::Ref<ui::Button>& SurfacePass() const { return pass_; }
  const ui::Ref<ui::Button>& SurfaceCancel() const { return cancel_; }
  const ui::Ref<ui::Button>& SurfaceConcede() const { return concede_; }
  const ui::Ref<ui::Button>& SurfaceLeave() const { return leave_; }
  const ui::Ref<>& SurfacePace() const { return pace_; }

  // Drawing, shared with the pile viewer.

  /// Writes a refusal into a label and shows it, or empties and hides it.
  static void Said(ui::TextElement& label, const PlayVerdict* verdict);
  /// Paints the card's live face into a holder, or the card back for none or a card without a
  /// printing.
  static void Face(ui::Element& mark, const CardEntity* card);
  /// Sets a holder's background picture, or clears it for none; whether one was set.
  static bool Pictured(ui::Element& mark, std::shared_ptr<render::Texture> picture);
  /// The newest event wording about one of the cards, else the newest with a wording.
  static std::optional<std::string> Happened(const DuelPresenter* board,
                                             std::span<const wire::CardInstanceId> about);
  static bool Up(DuelLink state) { return presentation::Up(state); }

 private:
  void Distributed(bool asking);
  void Emptied();
  void Dealt(CardEntity& card, CardZone& zone);
  void Item(const std::shared_ptr<const PlayAffordance>& play, const CardEntity* card,
            const CardZone* zone);
  void HandPlayable(wire::CardInstanceId id);
  void Flippable(CardEntity& card, const CardZone& zone,
                 const std::shared_ptr<const AnswerAffordance>& candidate, const wire::Asking& set);
  void Worded(const std::shared_ptr<const Affordance>& affordance);
  void Controls(const std::shared_ptr<const PlayAffordance>& pass, bool asking);
  void Ending(const std::shared_ptr<const PlayAffordance>& ending);
  void Folded();

  /// A new tile from the menu-item template, or null without one.
  ui::Ref<ui::Button> Tile();
  /// Shows the picture of the zone in a tile's "place", or hides it.
  static void Placed(ui::Element& tile, const CardZone* zone);
  /// The tile's press and click, for tiles that may be held to inspect their card.
  void Held(ui::Button& tile, CardEntity& card, std::function<void()> picked);
  /// The cards whose waiting triggers are tiles, in tile order.
  std::vector<wire::CardInstanceId> Asking() const;
  std::string Waiting() const;
  bool Touch() const;

  ui::Element& root_;
  DuelPresenter* board_;
  scene::Handle<ChairNames> chairs_;
  DuelDecisions& decisions_;
  SurfaceNeeds& needs_;
  std::shared_ptr<const ui::LayoutDocument> menuTemplate_;
  std::shared_ptr<const ui::LayoutDocument> trayTemplate_;

  ui::Ref<> proposed_;
  ui::Ref<> dock_;
  ui::Ref<> panel_;
  ui::Ref<ui::TextElement> line_;
  ui::Ref<ui::TextElement> verdict_;
  ui::Ref<> items_;
  ui::Ref<ui::ScrollView> scroll_;
  ui::Ref<ui::Button> chevron_;
  ui::Ref<> actions_;
  ui::Ref<ui::Button> ok_;
  ui::Ref<ui::Button> pass_;
  ui::Ref<ui::Button> cancel_;
  ui::Ref<ui::Button> concede_;
  ui::Ref<ui::Button> leave_;
  ui::Ref<> pace_;
  ui::Ref<ui::Button> endPhase_;
  ui::Ref<ui::TextElement> endPhaseLabel_;
  Entrance entrance_;

  std::vector<ui::Ref<ui::Button>> cardItems_;
  std::vector<ui::Ref<ui::Button>> wordItems_;
  /// The template instances that hold them, as they go into the items.
  std::vector<ui::Ref<>> cardHolders_;
  std::vector<ui::Ref<>> wordHolders_;
  bool collapsed_ = false;
  bool emptying_ = false;
  std::shared_ptr<const PlayVerdict> refusalHeard_;
  bool flagged_ = false;

  Connections connections_;
};

}  // namespace quennath::presentation
