#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/scene/handle.h"
#include "platform/ui/element.h"
#include "presentation/board/zone_address.h"
#include "wire/identities.h"
#include "words/phrase.h"

namespace quennath::ui {
class Button;
class Label;
class LayoutDocument;
class ScrollView;
}  // namespace quennath::ui

namespace quennath::presentation {

class CardEntity;
class CardZone;
class DuelDecisions;
class DuelPresenter;
class Entrance;

/// What the pile viewer needs of the rest of the duel overlay.
class PileNeeds {
 public:
  /// Shows the card's face in a tile's holder, or the card back for none.
  virtual void Face(ui::Element& mark, const CardEntity* card) = 0;
  /// A seat's name, for the title of its reserve.
  virtual std::string Account(wire::PlayerId seat) const = 0;
  /// Every card of a seat's reserve, in order.
  virtual std::vector<CardEntity*> ReserveCards(wire::PlayerId seat) const = 0;
  virtual bool InspectOpen() const = 0;
  /// Opens the inspect panel; `unguarded` lets the click that asked open it at once.
  virtual void Inspect(CardEntity& card, bool unguarded) = 0;

 protected:
  ~PileNeeds() = default;
};

/// The overlay's panel that lays cards out as tiles: a discard or exile pile, the player's own
/// nexus deck, a seat's reserve, the cards just looked at, or the found and revealed cards being
/// taken or ordered. Cards are taken, dragged out, numbered or inspected from it; in a replay it
/// draws concealed cards by their backs and lets the watcher peek. Owned by the duel screen; main
/// thread.
class PileViewer {
 public:
  static constexpr std::string_view PileName = "pile";
  static constexpr std::string_view PilePanelName = "pile-panel";
  static constexpr std::string_view PileTitleName = "pile-title";
  static constexpr std::string_view PileCardsName = "pile-cards";
  static constexpr std::string_view PileRowsName = "pile-rows";
  static constexpr std::string_view PileCloseName = "pile-close";
  static constexpr std::string_view PileConfirmName = "pile-confirm";
  static constexpr std::string_view PileConfirmLabelName = "pile-confirm-label";
  static constexpr std::string_view MenuItemComponent = "assets/UI/components/DuelMenuItem.xml";

  /// Binds its elements under `root`; throws `InvalidOperationError` for a missing one.
  PileViewer(ui::Element& root, DuelPresenter* board, DuelDecisions& decisions, PileNeeds& needs,
             std::shared_ptr<const ui::LayoutDocument> menuItem);
  ~PileViewer();
  PileViewer(const PileViewer&) = delete;
  PileViewer& operator=(const PileViewer&) = delete;

  /// Its entrance, made by the screen over "pile" and "pile-panel".
  void Enters(Entrance& entrance) { entrance_ = &entrance; }

  /// The first pile zone, in drawing order, that holds the card; null for none.
  CardZone* PileOf(const CardEntity* card) const;
  /// False, changing nothing, for a pile that cannot be viewed or holds only blanks.
  bool View(CardZone* pile);
  bool Viewable(const ZoneAddress& address) const;
  static bool Identifiable(const CardZone& pile);
  void CloseView();
  /// Opens the viewer on a seat's reserve, or closes it when that reserve is already shown.
  bool ViewReserve(wire::PlayerId owner);
  /// Shows the cards the viewer was just shown.
  void LookAt(std::vector<wire::CardInstanceId> cards);
  void Viewed();
  /// Once a frame: a card taken in hand closes what is looked at.
  void Carrying(bool carrying);
  CardEntity* TakeGrip();
  void ForgetTheFrame() { gripping_ = nullptr; }
  void Unrowed();
  /// The short word of a pile, as its zone label says it; none for other kinds.
  static std::optional<words::Phrase> WordFor(ZoneKind kind);

  /// Looking at a pile, a reserve or cards looked at, rather than at found cards.
  bool Looking() const;
  /// Whether the panel is open on anything.
  bool Open() const;
  /// One of the tiles stands for the card.
  bool Shows(const CardEntity& card) const;
  /// The tiles show their places in an ordered pick.
  void Renumber();
  CardZone* Viewing() const { return viewing_.Get(); }
  std::optional<wire::PlayerId> ViewingReserve() const { return viewingReserve_; }
  const std::vector<wire::CardInstanceId>& LookedAt() const { return lookedAt_; }
  const std::vector<ui::Ref<ui::Button>>& PileItems() const { return pileItems_; }
  const ui::Ref<>& Pile() const { return pile_; }
  const ui::Ref<>& PilePanel() const { return panel_; }
  const ui::Ref<ui::Label>& PileTitle() const { return title_; }
  const ui::Ref<ui::ScrollView>& PileCards() const { return cards_; }
  const ui::Ref<>& PileRows() const { return rows_; }
  const ui::Ref<ui::Button>& PileClose() const { return close_; }
  const ui::Ref<ui::Button>& PileConfirm() const { return confirm_; }

  // What the tiles do.

  bool CarriedOff(const CardEntity& card) const;
  void Gripped(CardEntity* card);
  void Pressed(CardEntity& card);
  bool Hides(const CardEntity& card) const;

 private:
  std::vector<CardEntity*> FoundCards() const;
  std::string FoundTitle() const;
  std::string Titled(const ZoneAddress& address) const;
  void PileItem(CardEntity& card);
  void Peekable(ui::Button& tile, const ui::Ref<>& face, CardEntity& card);
  void Repaint(ui::Element& face, const CardEntity& card);
  void Numbered(ui::Button& tile);
  void Enter(bool shown);

  enum class Mode { Closed, Reserve, LookedAt, Pile, Found };

  DuelPresenter* board_;
  DuelDecisions& decisions_;
  PileNeeds& needs_;
  std::shared_ptr<const ui::LayoutDocument> menuItem_;
  Entrance* entrance_ = nullptr;

  ui::Ref<> pile_;
  ui::Ref<> panel_;
  ui::Ref<ui::Label> title_;
  ui::Ref<ui::ScrollView> cards_;
  ui::Ref<> rows_;
  ui::Ref<ui::Button> close_;
  ui::Ref<ui::Button> confirm_;
  ui::Ref<ui::Label> confirmLabel_;

  scene::Handle<CardZone> viewing_;
  std::optional<wire::PlayerId> viewingReserve_;
  std::vector<wire::CardInstanceId> lookedAt_;
  std::vector<ui::Ref<ui::Button>> pileItems_;
  Mode mode_ = Mode::Closed;
  bool carrying_ = false;
  scene::Handle<CardEntity> gripping_;
  scene::Handle<CardEntity> pointedTile_;
  scene::Handle<CardEntity> heldPeek_;
  /// The handlers on the document's buttons, which it may outlive; tiles go with the rows.
  Connections connections_;
};

}  // namespace quennath::presentation
