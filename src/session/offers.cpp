/*
 * Turns the engine's lists into entries that know their position, and a picked entry into a
 * submission made of ordinals. `Choose` starts a submission without answers, and each answered
 * question copies the one it interrupts and adds a list to it. `ForcedChoice` reads the same
 * entries to see whether there is a real choice. Offers must live in a shared pointer, because
 * `At` hands each entry a share through `shared_from_this`.
 */
#include "session/offers.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/errors.h"

namespace quennath::session {
namespace {

void RequireInside(int index, std::size_t count) {
  // `std::cmp_less` compares true values, so -1 is less than any count and needs its own test.
  // With 3 entries, 0 to 2 pass and 3 throws.
  if (index >= 0 && std::cmp_less(index, count)) return;
  throw ArgumentOutOfRangeError("index", std::to_string(index),
                                fmt::format("entry {} is not among the {} offered", index, count));
}

template <class Offer>
auto EntriesOf(const Offer& offer) {
  // `decltype` names the entry type without calling `At`, so an empty offer gives an empty vector
  // and does not throw.
  std::vector<decltype(offer.At(0))> entries;
  entries.reserve(offer.Count());
  for (int index = 0; std::cmp_less(index, offer.Count()); ++index)
    entries.push_back(offer.At(index));
  return entries;
}

}  // namespace

// Works on a copy, so the question keeps its own submission unchanged and can be answered again.
// Answers [[2]] with ordinals [0, 3] become [[2], [0, 3]].
Submission Submission::With(wire::List<int> ordinals) const {
  auto answers = answers_.ToVector();
  answers.push_back(std::move(ordinals));
  return {revision_, player_, action_, std::move(answers)};
}

// The index needs no check here: entries are made by `At`, which has checked it, and the list
// never changes.
const wire::DuelAction& OfferedAction::Action() const { return offer_->actions_[ordinal_]; }

Submission OfferedAction::Choose() const {
  return {offer_->Revision(), offer_->Player(), ordinal_, {}};
}

std::shared_ptr<const ActionOffer> ActionOffer::Make(int revision, wire::PlayerId player,
                                                     wire::List<wire::DuelAction> actions) {
  // The constructor is private, out of reach of `std::make_shared`, hence the plain `new`.
  return std::shared_ptr<const ActionOffer>(new ActionOffer(revision, player, std::move(actions)));
}

std::vector<OfferedAction> ActionOffer::Actions() const { return EntriesOf(*this); }

OfferedAction ActionOffer::At(int index) const {
  RequireInside(index, Count());
  return {shared_from_this(), index};
}

const wire::OfferedOption& OfferedAnswer::Option() const {
  return offer_->Question().Options[ordinal_];
}

std::shared_ptr<const QuestionOffer> QuestionOffer::Make(int revision,
                                                         wire::OfferedQuestion question,
                                                         Submission asked) {
  return std::shared_ptr<const QuestionOffer>(
      new QuestionOffer(revision, std::move(question), std::move(asked)));
}

bool QuestionOffer::TakesSeveral() const {
  return question_.Asks.Is<wire::Asking::ResourcePayment, wire::Asking::RefundedCard>();
}

std::vector<OfferedAnswer> QuestionOffer::Options() const { return EntriesOf(*this); }

OfferedAnswer QuestionOffer::At(int index) const {
  RequireInside(index, Count());
  return {shared_from_this(), index};
}

Submission QuestionOffer::Answer(const OfferedAnswer& answer) const {
  // Compares identity, not content: an equal-looking question from a later exchange is still
  // another question.
  if (answer.Offer().get() != this) {
    throw ArgumentError(
        "answer",
        "an answer is one of the options this very question offered. This one came from another "
        "question, so the ordinal it carries indexes a list the engine is not about to recompute");
  }
  return asked_.With({answer.Ordinal()});
}

Submission QuestionOffer::AnswerAll(std::span<const OfferedAnswer> picks) const {
  if (!TakesSeveral()) {
    throw ArgumentError(
        "picks",
        fmt::format(
            "only a Reserve payment or a refund takes several answers, and this question asks {}",
            question_.Asks));
  }
  const auto isOurs = [this](const OfferedAnswer& pick) { return pick.Offer().get() == this; };
  // `all_of` is true for an empty range, so the empty set has to be refused separately.
  if (picks.empty() || !std::ranges::all_of(picks, isOurs))
    throw ArgumentError("picks",
                        "a set names one or more of the options this very question offered");

  std::vector<int> ordinals;
  for (const OfferedAnswer& pick : picks) ordinals.push_back(pick.Ordinal());
  return asked_.With(std::move(ordinals));
}

std::optional<OfferedAction> ForcedChoice::Of(const ActionOffer& offer) {
  std::optional<OfferedAction> only;
  for (OfferedAction& entry : offer.Actions()) {
    if (entry.Action().Is<wire::DuelAction::Concede>()) continue;
    // A second entry that is not a concession settles that there is a choice. Pass and Concede
    // give Pass; Pass, PlayCard and Concede give none, and so does Concede alone.
    if (only) return std::nullopt;
    only = std::move(entry);
  }
  return only;
}

std::optional<OfferedAnswer> ForcedChoice::Of(const QuestionOffer& question) {
  if (question.Count() != 1) return std::nullopt;
  return question.At(0);
}

bool ForcedChoice::IsWindowPass(const ActionOffer& offer, std::optional<wire::PromptSort> prompt) {
  // An empty `prompt` is unequal to `Window` and so gives false as well.
  if (prompt != wire::PromptSort::Window) return false;
  const auto only = Of(offer);
  return only && only->Action().Is<wire::DuelAction::Pass>();
}

}  // namespace quennath::session
