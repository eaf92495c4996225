/*
 * Drives a duel by finding the seat to act, letting an agent pick from its offer, and submitting
 * the pick through any follow-up questions. `Play` repeats `Advance` until the duel is decided and
 * then collects both seats' logs; each `Advance` runs one `Command`. A refusal usually means that
 * the offer is out of date, so the command reads a new one. Rereads, commands and board reads all
 * have limits, and passing one throws.
 */
#include "session/runner/duel_runner.h"

#include <memory>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/errors.h"
#include "session/runner/duel_board.h"

namespace quennath::session {
namespace {

using wire::PlayerId;

/// One command of one seat, from reading its offer to the engine's last word on it.
class Command {
 public:
  // Holds references to its session, agent and screen, so it must not outlive the call that made
  // it. `Advance` builds and runs it in one expression.
  Command(IDuelSession& session, IDuelChoices& choices, const DuelRunner::Screen& screen,
          PlayerId player)
      : session_(session), choices_(choices), screen_(screen), player_(player) {}

  void Run() {
    // The limit is tested after a stale attempt, so a limit of 3 allows three rereads, and the
    // fourth stale attempt throws.
    for (int rereads = 0; TakeAction() == Attempt::Stale; ++rereads) {
      if (rereads == DuelRunner::StaleRereadLimit) {
        throw InvalidOperationError(fmt::format(
            "this duel moved on under {} more than {} times in a row without taking a command from "
            "them, which is a seat that cannot get a word in rather than a duel being played "
            "quickly",
            player_, DuelRunner::StaleRereadLimit));
      }
      // The duel may have moved on to the other seat or ended. This seat then has nothing left to
      // decide, and the command ends quietly.
      if (!WaitsOn(session_.ToAct(), player_)) return;
    }
  }

 private:
  // `Taken` means that there is nothing to retry. It also covers an agent that stops and a seat
  // that is no longer awaited.
  enum class Attempt { Taken, Stale };

  Attempt TakeAction() {
    // The board is read before the offer but shown after the check below, so nothing is printed
    // for a seat that is no longer asked. Without a screen the view is not read at all.
    const std::string board = screen_ ? BoardText() : std::string();
    const auto offer = session_.Actions(player_);
    if (offer->Count() == 0 && !WaitsOn(session_.ToAct(), player_)) return Attempt::Taken;
    if (screen_) {
      screen_(board);
      screen_(DuelBoard::Render(*offer));
    }

    const int chosen = choices_.ChooseAction(player_, offer->Actions());
    // Tested before the value is used as an index in `At`.
    if (chosen == DuelRunner::Abandon) return Attempt::Taken;
    return SubmitThroughQuestions(offer->At(chosen).Choose());
  }

  std::string BoardText() {
    const wire::PlayerView view = session_.View(player_);
    return DuelBoard::Render(view, session_.Revealed(player_));
  }

  Attempt SubmitThroughQuestions(Submission first) {
    std::shared_ptr<const QuestionOffer> open;
    // `open` is set before `AnswerTo` can read it: the loop goes on either after a question, which
    // sets it, or after a refused set, which requires it. An empty `next` means that the agent
    // stopped.
    for (std::optional next = std::move(first); next; next = AnswerTo(*open)) {
      const Submitted answer = session_.Submit(*next);
      if (answer.Is<Submitted::Accepted>()) break;
      if (const auto* asks = answer.As<Submitted::Asks>()) {
        open = asks->Question;
        if (screen_) screen_(DuelBoard::Render(*open));
      } else if (const auto* refused = answer.As<Submitted::Refused>()) {
        // A refused set leaves `open` as it was, so the same question is put again. If picks 0 and
        // 1 are refused as `NoSuchSet`, the agent picks anew; a refusal under another rule gives
        // up the submission and rereads the offer.
        const bool askAgain = open && refused->Rule == wire::ProtocolRule::NoSuchSet;
        if (!askAgain) return Attempt::Stale;
      } else {
        throw InvalidOperationError(
            fmt::format("the surface offered this action and then answered {}", answer));
      }
    }
    return Attempt::Taken;
  }

  /// None when the agent stops.
  std::optional<Submission> AnswerTo(const QuestionOffer& question) {
    const std::vector<int> indices = Pick(question);
    // The empty test comes first, because `front` on an empty vector is undefined.
    if (indices.empty() || indices.front() == DuelRunner::Abandon) return std::nullopt;
    // One index goes through `Answer`, which takes any question. `AnswerAll` would throw for a
    // question that does not take several.
    if (indices.size() == 1) return question.Answer(question.At(indices.front()));

    std::vector<OfferedAnswer> picks;
    for (const int index : indices) picks.push_back(question.At(index));
    return question.AnswerAll(picks);
  }

  std::vector<int> Pick(const QuestionOffer& question) {
    // Null when the agent does not implement `IDuelSets`. Such an agent is asked for a single
    // option even where a set is allowed.
    auto* const sets = dynamic_cast<IDuelSets*>(&choices_);
    if (sets && question.TakesSeveral()) return sets->ChooseSeveral(player_, question.Options());
    return {choices_.Choose(player_, question.Options())};
  }

  IDuelSession& session_;
  IDuelChoices& choices_;
  const DuelRunner::Screen& screen_;
  const PlayerId player_;
};

/// None when the duel is decided.
std::optional<PlayerId> SeatToAct(const Acting& acting) {
  if (!IsOngoing(acting)) return std::nullopt;
  if (!acting.ToAct) throw InvalidOperationError("an ongoing duel waits on somebody");
  return acting.ToAct;
}

wire::List<wire::EventView> WholeLog(IDuelSession& session, PlayerId seat) {
  const Recount recount = session.EventsSince(0, seat);
  if (const auto* since = recount.As<Recount::Since>()) return since->Events;
  throw InvalidOperationError(
      fmt::format("the whole log is always recountable from revision 0 for {}", seat));
}

}  // namespace

bool DuelRunner::Advance(IDuelSession& session, IDuelChoices& choices, const Screen& screen) {
  const auto seat = SeatToAct(session.ToAct());
  if (!seat) return false;
  Command(session, choices, screen, *seat).Run();
  return true;
}

bool DuelRunner::Advance(IDuelSession& session, IDuelChoices& choices, const Screen& screen,
                         PlayerId seat, const Acting& acting) {
  // A decided duel gives no seat, which is unequal to `seat`, so it returns false too. The
  // caller's `acting` is used as it stands, without asking the session again.
  if (SeatToAct(acting) != seat) return false;
  Command(session, choices, screen, seat).Run();
  return true;
}

DuelOutcome DuelRunner::Play(IDuelSession& session, IDuelChoices& choices, const Screen& screen) {
  int commands = 0;
  while (Advance(session, choices, screen)) {
    // Counted after the command has run: with a limit of 5, the sixth one throws.
    if (++commands > MoveLimit) {
      throw InvalidOperationError(fmt::format(
          "this duel has taken the whole budget of {} commands without reaching a decided result. "
          "The bound is a detector and not a proof: it says this duel did not decide in far more "
          "moves than one needs, not that it could not have",
          MoveLimit));
    }
  }
  const Acting last = session.ToAct();
  return {.Revision = last.Revision,
          .Result = last.Result,
          .Commands = commands,
          .EventsForOne = WholeLog(session, PlayerId::One),
          .EventsForTwo = WholeLog(session, PlayerId::Two)};
}

SeatBoard DuelRunner::BoardAsOf(IDuelSession& session, PlayerId seat, const Acting& acting) {
  int revision = acting.Revision;
  for (int attempt = 0; attempt < SteadyReads; ++attempt) {
    SeatBoard board{
        .Revision = revision, .View = session.View(seat), .Reveal = session.Revealed(seat)};
    // Reading the revision again after both reads shows whether the duel moved between them.
    // Starting from 7, a reread of 8 drops the board and tries again labelled 8; if it then still
    // stands at 8, that board is returned.
    revision = session.ToAct().Revision;
    if (revision == board.Revision) return board;
  }
  throw InvalidOperationError(fmt::format(
      "this seat could not read a view and the reveal beside it from one revision in {} attempts: "
      "the duel moved under every one of them, and stands at revision {}. The bound is a detector "
      "and not a proof — it says this duel is moving faster than one seat can read a board, not "
      "that the read could not have settled",
      SteadyReads, revision));
}

}  // namespace quennath::session
