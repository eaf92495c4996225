/*
 * Builds cards on the shared table, hangs offers on them and moves time on in steps that the test
 * chooses. Offer, Ask and AskToFlip each wrap one action or option in a session offer and append
 * an entry for its first item, so repeated calls add up on a card. Frame advances clock_ before it
 * runs the scene frame, and Frames repeats it.
 */
#include "card_marks.h"

#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_model.h"
#include "session/offers.h"

namespace quennath::presentation {

CardMarks::CardMarks() {
  scene::BeginFrame();
  scene::UpdateComponents();
}

CardEntity& CardMarks::BoardCard(const wire::CardView& view, ZoneKind zone,
                                 std::optional<wire::CatalogueEntry> printing) {
  scene::Object& made = scene::Scenes::Add("card " + std::to_string(view.Id.Value));
  made.SetLayer(6);
  CardEntity& entity = CardEntity::Make(made, *board_);
  // Printed runs only when no printing was passed.
  entity.Show(view, printing ? std::move(printing) : Printed("boar"), std::nullopt);
  entity.StandsOn(view.Owner);
  entity.StandsIn(zone);
  // The repaint comes last so that it takes in the view, the owner and the zone together.
  entity.Model()->Repaint();
  return entity;
}

void CardMarks::Offer(CardEntity& card, wire::DuelAction action) {
  const auto offer = session::ActionOffer::Make(1, wire::PlayerId::One,
                                                wire::List<wire::DuelAction>{std::move(action)});
  card.PlayEntries().push_back(std::make_shared<const PlayAffordance>(offer->At(0), "Go", ""));
}

void CardMarks::Ask(CardEntity& card) {
  wire::OfferedQuestion question;
  // The option needs the card's instance id, so the card must have one before this is called.
  question.Options = {wire::OfferedOption::NamedCard{*card.InstanceId()}};
  const auto asked =
      session::QuestionOffer::Make(1, question, session::Submission(1, wire::PlayerId::One, 0, {}));
  card.AnswerEntries().push_back(
      std::make_shared<const AnswerAffordance>(asked->At(0), "Choose", ""));
}

void CardMarks::AskToFlip(CardEntity& card) {
  wire::OfferedQuestion question;
  question.Asks = wire::Asking::ResourcePayment{.Owed = 1};
  // One card worth 1 stands against an Owed of 1, so flipping it alone covers the payment.
  question.Options = {wire::OfferedOption::Flip{{*card.InstanceId()}, 1}};
  const auto asked =
      session::QuestionOffer::Make(1, question, session::Submission(1, wire::PlayerId::One, 0, {}));
  card.AnswerEntries().push_back(
      std::make_shared<const AnswerAffordance>(asked->At(0), "Flip", ""));
}

void CardMarks::Frame(double seconds) {
  clock_.Advance(Seconds(seconds));
  scene::BeginFrame();
  scene::UpdateComponents();
}

void CardMarks::Frames(double seconds, double step) {
  // The 1e-9 absorbs rounding in the sum, which could otherwise end just short of `seconds` and
  // run one frame too many. The last step may overshoot: 0.15 seconds in steps of 1/30 takes five
  // frames, about 0.167 seconds.
  for (double passed = 0; passed < seconds - 1e-9; passed += step) Frame(step);
}

wire::DuelAction CardMarks::Attack(int attacker, std::optional<int> target) {
  wire::DuelAction::Attack attack;
  attack.Attacker = {attacker};
  if (target) attack.Target = wire::CardInstanceId{*target};
  return attack;
}

wire::DuelAction CardMarks::Block(int blocker) {
  wire::DuelAction::Block block;
  block.Blocker = {blocker};
  return block;
}

wire::DuelAction CardMarks::Play(int card) {
  wire::DuelAction::PlayCard play;
  play.Card = {card};
  return play;
}

}  // namespace quennath::presentation
