/*
 * Adapts the duel screen to the `IDuelOverlay` interface, so that pointer code written against the
 * interface reaches the screen without including it. A forward declaration of the screen is enough
 * here, since only a reference is stored; its full definition is needed where the calls are made.
 */
#pragma once

#include <memory>

#include "presentation/scene/duel_overlay.h"

namespace quennath::presentation {

class DuelScreen;

/// The duel overlay as the board's pointer reaches it. Main thread; owned by the scene's host
/// beside the screen it speaks for.
class ScreenOverlay final : public IDuelOverlay {
 public:
  explicit ScreenOverlay(DuelScreen& screen) : screen_(screen) {}

  DuelPresenter* Board() const override;
  CardEntity* TakePressedChoice() override;
  CardEntity* TakeGrip() override;
  bool RaiseTransport(Vec2 at) override;
  DuelSide* DuelistAt(Vec2 at) override;
  CardZone* PileOf(const CardEntity& card) override;
  bool View(CardZone& pile) override;
  void CloseView() override;
  bool Choice(const CardEntity& card) override;
  bool AnswerWith(CardEntity* card) override;
  bool AnswerWith(DuelSide& side) override;
  bool AnswerWith(CardZone& slot) override;
  bool Placeable(const CardEntity& card) override;
  void Take(const std::shared_ptr<const PlayAffordance>& affordance, CardZone* zone) override;
  bool Placed(CardEntity& card, CardZone& zone) override;
  void Opened(CardEntity& card) override;
  void Inspect(CardEntity* card) override;
  void InspectChoice(CardEntity& card) override;
  void Pointing(Vec2 at) override;
  void Tell(Vec2 at, CardEntity* card, int sticker) override;
  void Untip() override;

 private:
  // Not owned, and a reference cannot be pointed at another screen, so a new screen needs a new
  // adapter. `DuelUi` declares its screen before its overlay, so member destruction removes this
  // object first.
  DuelScreen& screen_;
};

}  // namespace quennath::presentation
