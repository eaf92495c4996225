#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/input.h"
#include "platform/math/geometry.h"
#include "platform/scene/camera.h"
#include "platform/ui/element.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/duel_overlay.h"
#include "session/duel_session.h"
#include "support/driver/driver.h"
#include "wire/actions.h"
#include "wire/catalogue.h"
#include "wire/views.h"

namespace quennath::presentation {

/// Stands in for the duel screen: it writes down what the pointer asks of it, one line a call, and
/// answers as a test sets it up.
class OverlayLog : public IDuelOverlay {
 public:
  explicit OverlayLog(DuelPresenter* board) : board_(board) {}

  DuelPresenter* Board() const override { return board_; }
  CardEntity* TakePressedChoice() override;
  CardEntity* TakeGrip() override;
  bool RaiseTransport(Vec2 at) override;
  DuelSide* DuelistAt(Vec2 at) override;
  CardZone* PileOf(const CardEntity& card) override;
  bool View(CardZone& pile) override;
  void CloseView() override {}
  bool Choice(const CardEntity& card) override { return Answerable.contains(&card); }
  bool AnswerWith(CardEntity* card) override;
  bool AnswerWith(DuelSide& side) override;
  bool AnswerWith(CardZone& slot) override;
  bool Placeable(const CardEntity& card) override { return Walking == &card; }
  void Take(const std::shared_ptr<const PlayAffordance>& affordance, CardZone* zone) override;
  bool Placed(CardEntity& card, CardZone& zone) override;
  void Opened(CardEntity& card) override;
  void Inspect(CardEntity* card) override;
  void InspectChoice(CardEntity& card) override;
  void Pointing(Vec2 at) override { PointedAt = at; }
  void Tell(Vec2 at, CardEntity* card, int sticker) override;
  void Untip() override { Told = "untipped"; }

  /// "take PlayCard #1 into One Army 2", "answer #4", "inspect #3", "view One MainDeck 0"…
  std::vector<std::string> Calls;
  std::set<const CardEntity*> Answerable;
  const CardEntity* Walking = nullptr;
  CardEntity* Pressed = nullptr;
  CardEntity* Grip = nullptr;
  DuelSide* Duelist = nullptr;
  Vec2 PointedAt{0};
  std::string Told;

  static std::string Named(const CardEntity* card);
  static std::string Named(const CardZone* zone);

 private:
  DuelPresenter* board_;
};

/// The duel scene "Staged" in a window of 1344 by 840, its board showing seat One a table laid by
/// hand from the stand-in's card set:
///
/// - One's hand: #1 a creature, #2 a spell, #3 an equipment, #4 a trap, #5 an arena;
/// - One's army: #10 in slot 1; One's nexus deck: #7, an arena; One's Reserve: #30 and #31;
/// - Two's army: #20, frozen, in slot 2 and #21 in slot 0;
/// - the arena: #40; both main decks hold ten.
class StagedBoard : public testing::Test {
 protected:
  /// `laid`: the board shows the table above; otherwise nothing until the test shows it a duel.
  explicit StagedBoard(host::DeviceProfile device = {.ScreenSize = {1344, 840}}, bool laid = true);
  ~StagedBoard() override;

  /// Hands the board an offer of these actions, as the scene behaviour does.
  void Offer(std::vector<wire::DuelAction> actions);
  /// Hands it a question of this kind whose options name these cards, or count these slots.
  void Ask(wire::Asking asks, std::vector<wire::OfferedOption> options);

  CardEntity& Entity(int id) const;
  CardZone& Zone(std::optional<wire::PlayerId> owner, ZoneKind kind, int slot = 0) const;
  /// Where the object's middle is seen, in screen pixels.
  Vec2 Seen(const scene::Object& object) const;
  /// A point of the card that is drawn above every other card there: its middle, or the nearest
  /// point to it along its width that the pointer finds it at.
  Vec2 On(const CardEntity& card) const;
  /// A point of the empty table between the two armies, off every card.
  Vec2 Bare() const;

  /// One frame of the pointer at `at`, through the board pointer as the host runs it.
  /// Its clock steps by a sixty-fourth of a second, which adds up exactly.
  void PointerFrame(Vec2 at, bool down, host::PointerType type = host::PointerType::Mouse,
                    double seconds = 1.0 / 64, bool focused = true);
  /// One frame in which a mouse went down at `from`, moved to `to` and came up again.
  void QuickDrag(Vec2 from, Vec2 to);

  static wire::DuelAction Play(int card);
  static wire::DuelAction Attack(int attacker, std::optional<int> target = std::nullopt);
  static wire::DuelAction Block(int blocker);
  static wire::DuelAction Equip(int equipment);
  static wire::DuelAction SetTrap(int card);

  Driver game;
  DuelPresenter* board = nullptr;
  scene::Camera* eye = nullptr;
  wire::CardCatalogue catalogue;
  std::unique_ptr<OverlayLog> overlay;
  std::shared_ptr<session::IDuelSession> duel;
  std::unique_ptr<class BoardPointer> pointer;
  /// The overlay's interface root that the pointer is routed past; none by default.
  ui::Element* root = nullptr;
  /// An interface control takes the presses.
  bool taken = false;
  double now = 100;
  float dpi = 160;

 private:
  wire::PlayerView Table() const;
  std::string PrintingOf(wire::CardKind kind) const;

  void Frame(const host::PointerState& state, double seconds, bool focused);

  bool wasDown_ = false;
  Vec2 pressedAt_{0};
};

}  // namespace quennath::presentation
