// The board presenter's offers: handed in, narrowed, read and submitted by a seated board.

#include <sstream>
#include <utility>

#include "core/errors.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/play_placement.h"
#include "words/duel/play_words.h"

namespace quennath::presentation {

// Both checks throw before `offers_` is touched, so a refused call leaves what was held and laid
// out as it was. `Hand` marks the presenter as handed, and from then on `Refresh` and the
// submitting methods throw.
void DuelPresenter::Offered(std::shared_ptr<const session::ActionOffer> offered) {
  if (!offered) throw ArgumentError("offered", "an offer to hand in is needed, and none was given");
  RefuseWhileSeated();
  offers_.Hand();
  offers_.Open(std::move(offered));
  PlayPlacement::Distribute(*this, *offers_.Offer());
  Distributed();
}

void DuelPresenter::Questioned(std::shared_ptr<const session::QuestionOffer> offered) {
  if (!offered) {
    throw ArgumentError("offered", "a question to hand in is needed, and none was given");
  }
  RefuseWhileSeated();
  offers_.Hand();
  offers_.Ask(std::move(offered));
  PlayPlacement::Distribute(*this, *offers_.Question());
  Distributed();
}

// There is no offer left to lay out, so the entries are cleared rather than distributed, and
// listeners are told as after any other hand-in.
void DuelPresenter::Settled() {
  RefuseWhileSeated();
  offers_.Hand();
  offers_.Settle();
  PlayPlacement::Clear(*this);
  Distributed();
}

// Leaves the offer and its entries as they stand: only the walk is let go and `Changed` emitted.
void DuelPresenter::Announce() {
  RefuseWhileSeated();
  offers_.Hand();
  Distributed();
}

// Entries are laid out again, and `Changed` emitted, only when `offers_` reports that the
// narrowing took effect; otherwise the call is silent.
void DuelPresenter::Narrow(std::span<const session::OfferedAction> actions,
                           std::span<const session::OfferedAnswer> answers,
                           std::optional<int> placing) {
  if (offers_.Narrow(actions, answers, placing)) Redistributed();
}

void DuelPresenter::Widen() {
  if (offers_.Widen()) Redistributed();
}

std::optional<std::string> DuelPresenter::Expected() const {
  if (!offers_.Offer()) return std::nullopt;
  return words::PlayWords::Expected(*offers_.Offer(), *this);
}

std::optional<std::string> DuelPresenter::Asked() const {
  if (!offers_.Question()) return std::nullopt;
  return words::PlayWords::Asked(offers_.Question()->Question());
}

// Null when the action names no card, so callers must test the result.
CardEntity* DuelPresenter::CardNamedBy(const wire::DuelAction& action) const {
  const auto card = PlayPlacement::Names(action);
  return card ? EntityFor(*card) : nullptr;
}

CardEntity* DuelPresenter::CardNamedBy(const wire::OfferedOption& option) const {
  const auto* named = option.As<wire::OfferedOption::NamedCard>();
  return named ? EntityFor(named->Card) : nullptr;
}

void DuelPresenter::Refresh(std::shared_ptr<session::IDuelSession> session, wire::PlayerId reader,
                            const wire::CardCatalogue& printed) {
  if (!session) throw ArgumentError("session", "a session to sit at is needed, and none was given");
  if (offers_.Handed()) {
    throw InvalidOperationError(
        "this presenter has been handed an offer, so somebody else is holding the duel and reading "
        "it. One board reads its own offers or is handed them, and not both: two readers of one "
        "duel would each publish an offer the other had not seen");
  }
  // Worked out before `Sit`, which replaces the seat being compared and moves `session` away. The
  // order of the tests matters too: `Differs` is asked only of a seat already taken. The same
  // session, card set and reader on a bound board give false, and `Read` may then stop early; a
  // change of reader alone gives true.
  const bool regardless =
      !seat_.Seated() || seat_.Differs(*session, printed) || !board_.Bound() || reader != Viewer();
  seat_.Sit(std::move(session), reader, printed);
  Read(regardless);
}

void DuelPresenter::Refresh() {
  RequireADuel();
  Read(false);
}

void DuelPresenter::Take(const session::OfferedAction& action) {
  RequireADuel();
  if (!offers_.Offer()) {
    throw InvalidOperationError(
        "this presenter has read no offer, so there is no action of one to take");
  }
  if (offers_.Question()) {
    throw InvalidOperationError(
        "this presenter is part-way through an action and the duel is waiting on the decision it "
        "asked for. Answer that question or drop the walk with Cancel");
  }
  // This compares which offer it is, not what it lists: an action kept from before the last read
  // is refused even if the new offer reads the same.
  if (action.Offer() != offers_.Offer()) {
    throw ArgumentError("action",
                        "an action is taken on the offer that minted it. This one came from "
                        "another offer, so the ordinal it carries indexes a list the engine is not "
                        "about to recompute");
  }
  // Recorded before `Put`, since an accepted submission ends in `Read`, which opens a new offer in
  // place of this one.
  offers_.Took();
  Put(action.Choose());
}

void DuelPresenter::Answer(const session::OfferedAnswer& answer) {
  RequireADuel();
  if (!offers_.Question()) {
    throw InvalidOperationError(
        "no question is open on this presenter, so there is nothing for an answer to answer");
  }
  // Noted while the question is still open: `Put` may replace it with the next one or drop it.
  offers_.Answering(answer);
  Put(offers_.Question()->Answer(answer));
}

void DuelPresenter::AnswerAll(std::span<const session::OfferedAnswer> picks) {
  RequireADuel();
  if (!offers_.Question()) {
    throw InvalidOperationError(
        "no question is open on this presenter, so there is nothing to answer");
  }
  Put(offers_.Question()->AnswerAll(picks));
}

// Nothing is submitted. The read is forced because the session may still be waiting on the same
// act, and an unforced one would then return early with the question's entries still laid out.
void DuelPresenter::Cancel() {
  RequireADuel();
  if (!offers_.Question()) {
    throw InvalidOperationError(
        "this presenter is part-way through nothing, so there is no walk to drop");
  }
  offers_.Cancelled();
  Read(true);
}

void DuelPresenter::RefuseWhileSeated() const {
  if (!seat_.Seated()) return;
  throw InvalidOperationError(
      "this presenter is seated at a session and reads its own offers, so it is not one an offer "
      "is handed to. Refresh is how a seated board moves");
}

// The handed case is tested first: a handed presenter has no seat either, so the other order would
// answer it with the advice to refresh.
void DuelPresenter::RequireADuel() const {
  if (offers_.Handed()) {
    throw InvalidOperationError(
        "this presenter was handed its offer and holds no duel, so it can submit nothing. A click "
        "on one of its entries is reported through DuelScreen.Chosen, DuelScreen.Answered and "
        "DuelScreen.Cancelled, and whoever handed the offer in plays it");
  }
  if (!seat_.Seated()) {
    throw InvalidOperationError(
        "this presenter is at no duel: the first refresh is the one that names the session, the "
        "seat and the card set, and the play surface is answered against those");
  }
}

// During a walk an offer and a question can both be held, and the question wins. With neither, it
// returns without emitting `Changed`.
void DuelPresenter::Redistributed() {
  if (offers_.Question()) {
    PlayPlacement::Distribute(*this, *offers_.Question());
  } else if (offers_.Offer()) {
    PlayPlacement::Distribute(*this, *offers_.Offer());
  } else {
    return;
  }
  Distributed();
}

// The walk is let go before the signal, so listeners that look back at the presenter find it
// already ended.
void DuelPresenter::Distributed() {
  LetTheWalkGo();
  Changed.emit();
}

void DuelPresenter::DropKeptCards() {
  handling_.LetKeptGo();
  TurnUp();
}

void DuelPresenter::Read(bool regardless) {
  session::IDuelSession& session = *seat_.Session();
  session::Acting acting = session.ToAct();
  // Skips the whole read only when an offer is already held and the seat still stands at what the
  // session asks; a first read has no offer and goes on.
  if (!regardless && offers_.Offer() && seat_.Stands(acting)) return;
  // Copied out first, because `acting` is moved into the seat on the next line and `Recount` still
  // needs the number.
  const int revision = acting.Revision;
  seat_.Stand(std::move(acting));
  // The recount stands in the history once: it is remembered here, and the drawing is told what
  // came with it without remembering it again, before it draws, so that whoever takes the cards
  // it gives up reads the events that moved them.
  auto recounted = seat_.Recount(revision);
  if (recounted) {
    history_.HeardRecently(*recounted);
    history_.Remember(*recounted);
  }
  const wire::PlayerId reader = seat_.Reader();
  // The view first, then what it reveals to the reader alone, as the session's reads go.
  const wire::PlayerView view = session.View(reader);
  const std::optional<wire::ControllerReveal> revealed = session.Revealed(reader);
  // `recounted` is moved here, so the history has to take its copies above. Showing comes before
  // the offer is distributed, so that entries are laid on the board as now drawn.
  ShowTold(view, revealed, seat_.Catalogue(), std::move(recounted));
  offers_.Open(session.Actions(reader));
  PlayPlacement::Distribute(*this, *offers_.Offer());
  Distributed();
}

void DuelPresenter::Put(const session::Submission& submission) {
  // Wipes the last verdict, so one found after this call belongs to this submission.
  offers_.Judge(nullptr);
  const session::Submitted answer = seat_.Session()->Submit(submission);
  using Submitted = session::Submitted;
  // An `Asks` that carries no question fails this test and matches no later branch, so it ends in
  // the throw at the bottom.
  if (const auto* asks = answer.As<Submitted::Asks>(); asks && asks->Question) {
    offers_.Ask(asks->Question);
    PlayPlacement::Distribute(*this, *asks->Question);
    Distributed();
  } else if (answer.Is<Submitted::Accepted>()) {
    // A question left behind would be laid out again by the next `Redistributed` and would make
    // `Take` refuse.
    offers_.DropQuestion();
    Read(true);
  } else if (const auto* refused = answer.As<Submitted::Refused>()) {
    // Judged before `Read`, whose `Changed` then finds the verdict in place.
    offers_.Judge(PlayVerdict::OfRefusal(refused->Rule, refused->Detail));
    // Any other rule ends the walk: the question goes and the session is read afresh.
    if (refused->Rule != wire::ProtocolRule::NoSuchSet) {
      offers_.DropQuestion();
      Read(true);
      return;
    }
    // The set was wrong, not the question: it is asked again, with nothing kept to pay.
    DropKeptCards();
    Redistributed();
  } else if (const auto* illegal = answer.As<Submitted::Illegal>()) {
    offers_.Judge(PlayVerdict::OfIllegal(illegal->Rule, illegal->Detail));
    // With the question gone, `Redistributed` falls back to the offer already held, without
    // reading the session again.
    offers_.DropQuestion();
    Redistributed();
  } else {
    std::ostringstream printed;
    printed << answer;
    throw InvalidOperationError("the session answered " + printed.str() +
                                ", which is none of the four things submitting can come to");
  }
}

}  // namespace quennath::presentation
