/*
 * Keeps the player's unfinished selections and turns a finished one into a play or an answer.
 * There are four kinds: a single affordance, a set of hand cards, a set of payments that must add
 * up to what is owed, and an ordered list of cards. Each press toggles one entry, and `Confirm` or
 * a completed set sends the selection through `publisher_` or `notifications_`. Payments belong to
 * one question object and are dropped when the board shows another. An order is published step by
 * step by `Ordered`, which remembers the offer, question and verdict it last acted on so that it
 * never repeats itself.
 */
#include "presentation/screen/duel_picks.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "presentation/board/card_entity.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/decision_screen.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/sounds.h"

namespace quennath::presentation {
namespace {

using wire::DuelAction;

bool Holds(std::span<const wire::CardInstanceId> cards, wire::CardInstanceId card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

/// Both lists hold the same cards, whatever their order.
bool Same(std::span<const wire::CardInstanceId> one, std::span<const wire::CardInstanceId> other) {
  // Equal length and a one-way check are enough only while `one` repeats no card: {A, A} against
  // {A, B} would pass.
  return one.size() == other.size() &&
         std::all_of(one.begin(), one.end(), [&](auto card) { return Holds(other, card); });
}

const DuelAction::ChooseHandPlays* HandSet(const PlayAffordance& play) {
  return play.Action().As<DuelAction::ChooseHandPlays>();
}

/// The number of "total cost is N or less" in `text`; digits past what fits saturate.
std::optional<std::int64_t> BudgetIn(std::string_view text) {
  constexpr std::string_view lead = "total cost is ";
  constexpr std::string_view tail = " or less";
  for (std::size_t at = text.find(lead); at != std::string_view::npos;
       at = text.find(lead, at + 1)) {
    std::size_t end = at + lead.size();
    std::int64_t value = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
      const int digit = text[end] - '0';
      constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
      // Tests before multiplying, as signed overflow is undefined. Once `value` is `most` the test
      // holds for every further digit, so it stays there while the remaining digits are still
      // consumed.
      value = value > (most - digit) / 10 ? most : value * 10 + digit;
      ++end;
    }
    if (end > at + lead.size() && text.substr(end, tail.size()) == tail) return value;
  }
  return std::nullopt;
}

// Matches by instance id and answers with the option's index in the question. Null when the card
// has no id or no option names it.
std::optional<session::OfferedAnswer> Naming(const session::QuestionOffer& question,
                                             const CardEntity& card) {
  const std::optional<wire::CardInstanceId> id = card.InstanceId();
  if (!id) return std::nullopt;
  const auto& options = question.Question().Options;
  for (std::size_t i = 0; i < options.size(); ++i)
    if (const auto* named = options[i].As<wire::OfferedOption::NamedCard>();
        named && named->Card == *id)
      return question.At(static_cast<int>(i));
  return std::nullopt;
}

}  // namespace

const session::QuestionOffer* DuelPicks::Question() const {
  return board_ ? board_->Question().get() : nullptr;
}

// Compared by object: picking the standing affordance again takes it back. Hand picks are cleared
// here and `PickHandPlay` clears `picked_`, so the two kinds never stand together.
void DuelPicks::Pick(std::shared_ptr<const Affordance> affordance) {
  picked_ = picked_ == affordance ? nullptr : std::move(affordance);
  handPicks_.clear();
  Sounds::Play(SoundCue::OptionPick);
  screen_.Marks();
}

void DuelPicks::Emptied() {
  picked_ = nullptr;
  handPicks_.clear();
}

// Not a plain query: it first drops payments made for another question object, so anything that
// reads or adds to `paying_` on behalf of the open question calls it beforehand. Null when the
// question does not take several answers.
std::optional<wire::Asking> DuelPicks::OpenSet() {
  std::shared_ptr<const session::QuestionOffer> question = board_ ? board_->Question() : nullptr;
  if (question != payingFor_) {
    paying_.clear();
    payingFor_ = std::move(question);
  }
  if (payingFor_ && payingFor_->TakesSeveral()) return payingFor_->Question().Asks;
  return std::nullopt;
}

// Zero for any other kind of set, which makes `PickToFlip` refuse every option worth more than 0.
int DuelPicks::Owed(const wire::Asking& set) {
  if (const auto* refund = set.As<wire::Asking::RefundedCard>()) return refund->Count;
  if (const auto* payment = set.As<wire::Asking::ResourcePayment>()) return payment->Owed;
  return 0;
}

// Options that are not flips count as 1, so a refund is measured in cards and a payment in worth.
int DuelPicks::WorthOf(const wire::OfferedOption& option) {
  const auto* flip = option.As<wire::OfferedOption::Flip>();
  return flip ? flip->Worth : 1;
}

int DuelPicks::PickedSoFar() {
  OpenSet();
  int worth = 0;
  for (const auto& answer : paying_) worth += WorthOf(answer->Option());
  return worth;
}

// Links an answer to the card on the board that `PickToFlip` keeps or unkeeps with it. An answer
// without a link can still be picked.
void DuelPicks::StandsFor(const std::shared_ptr<const AnswerAffordance>& candidate,
                          CardEntity& card) {
  payingWith_[candidate] = scene::Handle<CardEntity>(card);
}

bool DuelPicks::PickToFlip(const std::shared_ptr<const AnswerAffordance>& candidate) {
  if (!candidate) return false;
  const std::optional<wire::Asking> set = OpenSet();
  if (!set) return false;
  const auto standsFor = payingWith_.find(candidate);
  CardEntity* card = standsFor == payingWith_.end() ? nullptr : standsFor->second.Get();
  // By the answer it stands for: a narrowing that places the question again makes new tiles of the
  // same answers, which must not count twice.
  if (const auto picked =
          std::find_if(paying_.begin(), paying_.end(),
                       [&](const auto& paid) { return paid->Offered() == candidate->Offered(); });
      picked != paying_.end()) {
    paying_.erase(picked);
    if (card && board_) board_->Unkeep(*card);
  } else {
    // The sum may never pass what is owed. With 3 owed and 2 picked, an option worth 1 completes
    // the set, while one worth 2 would make 4 and is refused with nothing changed.
    if (PickedSoFar() + WorthOf(candidate->Option()) > Owed(*set)) {
      Sounds::Play(SoundCue::Error);
      return false;
    }
    paying_.push_back(candidate);
    if (card && board_) board_->Keep(*card);
  }
  Sounds::Play(SoundCue::OptionPick);
  screen_.Marks();
  screen_.Reworded();
  if (PickedSoFar() == Owed(*set) && !DuelPreferences::ConfirmMultipleChoice()) FlipPicked();
  return true;
}

// The answers are copied and `paying_` emptied before anything is raised, so a listener that comes
// back here finds no old picks. A lone answer goes out as `Answered`, after `Noted`; several go
// out together as `AnsweredAll`.
void DuelPicks::FlipPicked() {
  if (paying_.empty()) return;
  std::vector<session::OfferedAnswer> answers;
  for (const auto& answer : paying_) answers.push_back(answer->Offered());
  paying_.clear();
  screen_.Marks();
  if (answers.size() == 1) {
    if (notifications_.Answered.empty()) return;
    publisher_.Noted(answers.front());
    notifications_.Answered.emit(answers.front());
  } else if (!notifications_.AnsweredAll.empty()) {
    notifications_.AnsweredAll.emit(answers);
  }
}

bool DuelPicks::HandSetOpen() const {
  return board_ && std::any_of(board_->Plays().begin(), board_->Plays().end(),
                               [](const auto& play) { return HandSet(*play) != nullptr; });
}

// Zero when the board has no entity for the card or its printing is unknown, so `HandPicksCost`
// may come out below the real sum.
std::int64_t DuelPicks::PrintedCost(wire::CardInstanceId card) const {
  const CardEntity* entity = board_ ? board_->EntityFor(card) : nullptr;
  return entity && entity->Printing() ? entity->Printing()->ResourceValue : 0;
}

std::int64_t DuelPicks::HandPicksCost() const {
  std::int64_t cost = 0;
  for (const wire::CardInstanceId card : handPicks_) cost += PrintedCost(card);
  return cost;
}

std::optional<std::int64_t> DuelPicks::BudgetOf(wire::CardInstanceId card) const {
  const CardEntity* entity = board_ ? board_->EntityFor(card) : nullptr;
  if (!entity || !entity->Printing()) return std::nullopt;
  return BudgetIn(entity->Printing()->RulesText);
}

// Searches the stack from its end for a pending effect whose card text names a budget, then falls
// back to the latest such effect pushed in the history, which covers one no longer on the stack.
std::optional<std::int64_t> DuelPicks::HandSetBudget() const {
  if (!board_ || !board_->HasView()) return std::nullopt;
  const auto& stack = board_->Stack();
  for (std::size_t i = stack.size(); i-- > 0;)
    if (const auto* pending = stack[i].As<wire::Resolvable::PendingEffect>())
      if (auto budget = BudgetOf(pending->Card)) return budget;
  const auto history = board_->History();
  for (auto event = history.rbegin(); event != history.rend(); ++event) {
    const auto* disclosed = event->As<wire::EventView::Disclosed>();
    if (!disclosed) continue;
    const auto* pushed = disclosed->Event.As<wire::DisclosedEvent::StackPushed>();
    if (!pushed) continue;
    if (const auto* pending = pushed->Entry.As<wire::Resolvable::PendingEffect>())
      if (auto budget = BudgetOf(pending->Card)) return budget;
  }
  return std::nullopt;
}

// True while the picks can still grow into an offered set. With {A, B} and {A, C} offered, {A}
// passes and {B, C} does not, since no single play holds both. No picks at all fit any hand-set
// play.
bool DuelPicks::HandSetWithin(std::span<const wire::CardInstanceId> picks) const {
  if (!board_) return false;
  for (const auto& play : board_->Plays()) {
    const auto* set = HandSet(*play);
    if (!set || set->Cards.size() < picks.size()) continue;
    if (std::all_of(picks.begin(), picks.end(), [&](auto card) { return Holds(set->Cards, card); }))
      return true;
  }
  return false;
}

// Needs the whole set: with only {A, B} offered, {A} is within it but gives null.
std::shared_ptr<const PlayAffordance> DuelPicks::HandSetPicked() const {
  if (!board_ || handPicks_.empty()) return nullptr;
  for (const auto& play : board_->Plays()) {
    const auto* set = HandSet(*play);
    if (set && set->Cards.size() == handPicks_.size() && HandSetWithin(handPicks_) &&
        Same(set->Cards, handPicks_))
      return play;
  }
  return nullptr;
}

// The change is tried on a copy, so a refused card leaves the earlier picks and marks as they
// were.
bool DuelPicks::PickHandPlay(wire::CardInstanceId card) {
  std::vector<wire::CardInstanceId> picks = handPicks_;
  if (const auto at = std::find(picks.begin(), picks.end(), card); at != picks.end())
    picks.erase(at);
  else
    picks.push_back(card);
  // An empty selection skips the check, so the last card can be taken back even if no hand set is
  // offered any more.
  if (!picks.empty() && !HandSetWithin(picks)) {
    Sounds::Play(SoundCue::Error);
    return false;
  }
  handPicks_ = std::move(picks);
  picked_ = nullptr;
  Sounds::Play(SoundCue::OptionPick);
  screen_.Marks();
  if (board_) screen_.Reworded();
  return true;
}

std::shared_ptr<const PlayAffordance> DuelPicks::Picks(const PlayAffordances& plays) {
  for (const auto& play : plays)
    if (play->Action().Is<DuelAction::PickCardsInOrder>()) return play;
  return nullptr;
}

// An open question takes precedence over the plays: if it asks for something else the result is
// null, even when a play would want an order.
std::optional<int> DuelPicks::OrderedPick() const {
  if (!board_) return std::nullopt;
  if (const session::QuestionOffer* question = Question()) {
    if (const auto* picked = question->Question().Asks.As<wire::Asking::PickedCard>())
      return picked->Of;
    return std::nullopt;
  }
  if (const auto play = Picks(board_->Plays()))
    return play->Action().Get<DuelAction::PickCardsInOrder>().Picks;
  return std::nullopt;
}

// Toggles a card in the order; removing one moves the later ones up, so A, B, C without B leaves C
// second. Once the order is confirmed, `ordered_` locks it until it is started over.
bool DuelPicks::PickInOrder(CardEntity* card) {
  const std::optional<int> owed = OrderedPick();
  if (!card || !owed || ordered_ || !screen_.Shows(*card)) return false;
  const scene::Handle<CardEntity> picked(*card);
  if (const auto at = std::find(ordering_.begin(), ordering_.end(), picked);
      at != ordering_.end()) {
    ordering_.erase(at);
  } else if (static_cast<int>(ordering_.size()) >= *owed) {
    Sounds::Play(SoundCue::Error);
    return false;
  } else {
    ordering_.push_back(picked);
  }
  Sounds::Play(SoundCue::OptionPick);
  screen_.Renumbered();
  screen_.Marks();
  screen_.Reworded();
  if (static_cast<int>(ordering_.size()) == *owed && !DuelPreferences::ConfirmMultipleChoice())
    Confirmed();
  return true;
}

// Counts from 0, with -1 for a card outside the order or while the screen is looking. The cast
// only serves to build a handle for the comparison.
int DuelPicks::PositionOf(const CardEntity& card) const {
  if (screen_.Looking()) return -1;
  const auto at = std::find(ordering_.begin(), ordering_.end(),
                            scene::Handle<CardEntity>(const_cast<CardEntity&>(card)));
  return at == ordering_.end() ? -1 : static_cast<int>(at - ordering_.begin());
}

std::vector<CardEntity*> DuelPicks::PickedInOrder() const {
  std::vector<CardEntity*> cards;
  for (const auto& card : ordering_) cards.push_back(card.Get());
  return cards;
}

// The verdict standing now is stored before anything is published, so that `OrderRefused` can tell
// a later one from it.
void DuelPicks::Confirmed() {
  ordered_ = true;
  verdictBeforeOrder_ = board_ ? board_->Verdict() : nullptr;
  Ordered();
}

// Verdicts are compared by object: one already there when the last step was published does not
// count, and any other one that is not null does.
bool DuelPicks::OrderRefused() const {
  if (!ordered_ || !board_) return false;
  const std::shared_ptr<const PlayVerdict>& verdict = board_->Verdict();
  return verdict && verdict != verdictBeforeOrder_;
}

void DuelPicks::StartOver() {
  const bool numbered = !ordering_.empty() || ordered_;
  ordering_.clear();
  ordered_ = false;
  orderedFrom_ = nullptr;
  orderAnswered_ = nullptr;
  verdictBeforeOrder_ = nullptr;
  if (!numbered) return;
  screen_.Renumbered();
  screen_.Marks();
  screen_.Reworded();
}

// `StartOver` clears `orderedFrom_`, so it is saved and put back. Keeping it stops `Ordered` from
// playing the same offer twice; with no question open it stays null and the offer can be played
// again.
void DuelPicks::OrderAgain() {
  // A question still open follows the play, which stands: only the answers are made again.
  std::shared_ptr<const session::ActionOffer> played =
      board_ && board_->Question() ? orderedFrom_ : nullptr;
  StartOver();
  orderedFrom_ = std::move(played);
}

// Each round publishes one play or one answer and then reads the board again, since the listener
// may already have brought the next question. For three cards that is the play, then positions 1,
// 2 and 3 answered from entries 0, 1 and 2. It returns when the board shows nothing new, leaving
// `ordered_` set.
void DuelPicks::Ordered() {
  while (ordered_ && board_) {
    // A refused answer is no answer, and a refused play no play: the player orders again, where
    // waiting on the same question or offer would leave the order nothing to do.
    if (OrderRefused()) {
      OrderAgain();
      return;
    }
    if (const std::shared_ptr<const session::QuestionOffer> question = board_->Question()) {
      const auto* asks = question->Question().Asks.As<wire::Asking::PickedCard>();
      if (!asks || notifications_.Answered.empty() || question == orderAnswered_) return;
      // A position counts from 1; one below that names no card of the order.
      if (asks->Position < 1 || static_cast<int>(ordering_.size()) < asks->Position) return;
      const CardEntity* card = ordering_[static_cast<std::size_t>(asks->Position - 1)].Get();
      if (!card) return;
      const std::optional<session::OfferedAnswer> answer = Naming(*question, *card);
      if (!answer) return;
      // Both marks are set before the answer is raised: a verdict arriving during the call must
      // count as new, and a question still open afterwards must not be answered again.
      orderAnswered_ = question;
      verdictBeforeOrder_ = board_->Verdict();
      publisher_.Noted(*answer);
      notifications_.Answered.emit(*answer);
    } else {
      const std::shared_ptr<const PlayAffordance> play = Picks(board_->Plays());
      if (!play || board_->Offer() == orderedFrom_) return;
      orderedFrom_ = board_->Offer();
      verdictBeforeOrder_ = board_->Verdict();
      publisher_.Play(play);
    }
  }
}

// The number of cards is not checked: with two ordered out of three, `Ordered` answers positions 1
// and 2 and returns at 3.
void DuelPicks::Order() { Confirmed(); }

// Drops an order that nothing asks for any more. With neither an offer nor a question on the board
// the order is kept, as the next step may still be on its way.
void DuelPicks::Unordered() {
  if (board_ && !board_->Offer() && !board_->Question()) return;
  if (OrderRefused()) {
    OrderAgain();
    return;
  }
  // An order already played belongs to its offer: a new offer that asks for an order again is
  // numbered afresh.
  const bool played =
      ordered_ && board_ && !board_->Question() && orderedFrom_ && board_->Offer() != orderedFrom_;
  if (OrderedPick() && !played) return;
  StartOver();
}

// Checks in the same precedence as `Confirm`: an order first, then a payment set, then hand picks,
// then the single pick. A payment must match what is owed exactly.
bool DuelPicks::Confirmable() {
  if (const std::optional<int> owed = OrderedPick())
    return !ordered_ && static_cast<int>(ordering_.size()) == *owed;
  const std::optional<wire::Asking> set = OpenSet();
  if (!set) return handPicks_.empty() ? picked_ != nullptr : HandSetPicked() != nullptr;
  return !paying_.empty() && PickedSoFar() == Owed(*set);
}

void DuelPicks::Confirm() {
  if (OrderedPick()) {
    if (!Confirmable()) return;
    Sounds::Play(SoundCue::ConfirmOk);
    Confirmed();
    return;
  }
  if (!OpenSet()) {
    std::shared_ptr<const Affordance> chosen;
    if (std::shared_ptr<const PlayAffordance> set = HandSetPicked()) {
      handPicks_.clear();
      chosen = std::move(set);
    } else {
      // The pick is emptied before it is played, so whatever the play sets off does not find it
      // still standing.
      chosen = std::exchange(picked_, nullptr);
    }
    screen_.Marks();
    Sounds::Play(SoundCue::ConfirmOk);
    publisher_.Play(chosen);
    return;
  }
  if (Confirmable()) {
    Sounds::Play(SoundCue::ConfirmOk);
    FlipPicked();
  }
}

// The single pick is matched by object, payments by the answer they offer, so a tile rebuilt for
// the same answer keeps its mark.
bool DuelPicks::Marked(const Affordance& affordance) const {
  if (&affordance == picked_.get()) return true;
  const auto* answer = dynamic_cast<const AnswerAffordance*>(&affordance);
  return answer && std::any_of(paying_.begin(), paying_.end(), [&](const auto& paid) {
           return paid->Offered() == answer->Offered();
         });
}

// Covers hand picks only; cards in an order show their number through `PositionOf`.
bool DuelPicks::Marked(const CardEntity& card) const {
  const std::optional<wire::CardInstanceId> id = card.InstanceId();
  return id && Holds(handPicks_, *id);
}

}  // namespace quennath::presentation
