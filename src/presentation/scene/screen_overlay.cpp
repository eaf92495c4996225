/*
 * Hands the board pointer's calls on to the duel screen, one to one. Each method forwards its
 * arguments to the `DuelScreen` method of the same name and returns whatever that gives back. The
 * adapter keeps no state and adds no checks, so a change in behaviour belongs in the screen. The
 * one conversion is from the interface's references to the addresses the screen takes.
 */
#include "presentation/scene/screen_overlay.h"

#include "presentation/screen/duel_screen.h"

namespace quennath::presentation {

DuelPresenter* ScreenOverlay::Board() const { return screen_.Board(); }
CardEntity* ScreenOverlay::TakePressedChoice() { return screen_.TakePressedChoice(); }
CardEntity* ScreenOverlay::TakeGrip() { return screen_.TakeGrip(); }
bool ScreenOverlay::RaiseTransport(Vec2 at) { return screen_.RaiseTransport(at); }
DuelSide* ScreenOverlay::DuelistAt(Vec2 at) { return screen_.DuelistAt(at); }
CardZone* ScreenOverlay::PileOf(const CardEntity& card) { return screen_.PileOf(&card); }
bool ScreenOverlay::View(CardZone& pile) { return screen_.View(&pile); }
void ScreenOverlay::CloseView() { screen_.CloseView(); }
bool ScreenOverlay::Choice(const CardEntity& card) { return screen_.Choice(&card); }
// The card passes through as the pointer it came in, null included. The other two overloads take
// references, so they hand the screen an address that is not null.
bool ScreenOverlay::AnswerWith(CardEntity* card) { return screen_.AnswerWith(card); }
bool ScreenOverlay::AnswerWith(DuelSide& side) { return screen_.AnswerWith(&side); }
bool ScreenOverlay::AnswerWith(CardZone& slot) { return screen_.AnswerWith(&slot); }
bool ScreenOverlay::Placeable(const CardEntity& card) { return screen_.Placeable(&card); }
void ScreenOverlay::Take(const std::shared_ptr<const PlayAffordance>& affordance, CardZone* zone) {
  screen_.Take(affordance, zone);
}
bool ScreenOverlay::Placed(CardEntity& card, CardZone& zone) {
  return screen_.Placed(&card, &zone);
}
void ScreenOverlay::Opened(CardEntity& card) { screen_.Opened(&card); }
void ScreenOverlay::Inspect(CardEntity* card) { screen_.Inspect(card); }
void ScreenOverlay::InspectChoice(CardEntity& card) { screen_.InspectChoice(&card); }
void ScreenOverlay::Pointing(Vec2 at) { screen_.Pointing(at); }
void ScreenOverlay::Tell(Vec2 at, CardEntity* card, int sticker) {
  screen_.Tell(at, card, sticker);
}
void ScreenOverlay::Untip() { screen_.Untip(); }

}  // namespace quennath::presentation
