/*
 * Turns each session operation into one encoded request, sends it over the channel, and narrows
 * the one answer to the type its caller takes. `Ask` is the single way to the channel: `AskFor`
 * serves the operations with one fitting answer, `AskForRecount` those that may also be refused,
 * and `Submit` sorts its four outcomes itself. What is shown to a seat then passes through
 * `SeenFrom` before it is returned. An answer that no branch takes ends in an exception, so a
 * caller never gets a default value in its place.
 */
#include "session/duel_protocol.h"

#include <string>

#include <fmt/format.h>

#include "core/unicode.h"

namespace quennath::session {
namespace {

using wire::BoundaryAnswer;
using wire::PlayerId;
using wire::ProtocolJson;
using wire::SessionCall;
using wire::SessionResponse;

// Peeks at the kind alone, because the text must be decoded as one of two vocabularies and this
// decides which. Just these two kinds count as the embedding layer's; a text of any other kind
// goes on to be decoded as a `SessionResponse`.
bool IsFromEmbeddingLayer(std::string_view answer) {
  // A bare null has no kind to peek at, and decoding it has a sentence of its own.
  if (unicode::Trim(answer) == "null") return false;
  const std::string kind = ProtocolJson::DiscriminatorOf(answer);
  return kind == wire::DuelOpenedToken || kind == wire::FailedToken;
}

}  // namespace

// Builds the exception and leaves the throwing to the caller, so `ReadBoundaryAnswer` and the
// replay can use it too. A `Failed` answer brings its own detail; any other arm is reported by its
// kind, such as a `DuelOpened` that arrives in reply to a request.
wire::QuennathBoundaryException DuelProtocol::BoundaryFailure(const BoundaryAnswer& answer) {
  if (const auto* failed = answer.As<BoundaryAnswer::Failed>()) {
    return wire::QuennathBoundaryException(fmt::format(
        "the engine's embedding boundary could not do what was asked: {}", failed->Detail));
  }
  return wire::QuennathBoundaryException(fmt::format(
      "the engine's embedding boundary answered {} where the session's own vocabulary was expected",
      answer.KindName()));
}

wire::QuennathProtocolException DuelProtocol::Unexpected(const SessionResponse& answered,
                                                         std::string_view call) {
  // `Unreadable` is about the request that was sent, not about a wrong kind of answer, so it gets
  // its own sentence with the engine's detail.
  if (const auto* unreadable = answered.As<SessionResponse::Unreadable>()) {
    return wire::QuennathProtocolException(fmt::format(
        "the engine could not read this client's {} request: {}", call, unreadable->Detail));
  }
  return wire::QuennathProtocolException(
      fmt::format("the engine answered {} to a {} call, which is not one of the arms that call "
                  "has. This client and the engine disagree about the surface",
                  answered.KindName(), call));
}

SessionResponse DuelProtocol::Ask(const SessionCall& call) {
  const std::string text = channel_.Exchange(
      ProtocolJson::Encode(wire::SessionRequest{.Version = ProtocolJson::Version, .Call = call}));
  // Both kinds that pass the test end in a throw, `DuelOpened` included, since a duel that is
  // already running has no use for it.
  if (IsFromEmbeddingLayer(text)) throw BoundaryFailure(ProtocolJson::Decode<BoundaryAnswer>(text));
  return ProtocolJson::Decode<SessionResponse>(text);
}

// `Expected` is an arm of `SessionResponse`. The arm is returned as a copy because `answer` is a
// local that ends with this call. A `Refused` that arrives here throws like any other arm that was
// not asked for.
template <class Expected>
Expected DuelProtocol::AskFor(const SessionCall& call) {
  const SessionResponse answer = Ask(call);
  if (const auto* expected = answer.As<Expected>()) return *expected;
  throw Unexpected(answer, call.KindName());
}

// Differs from `AskFor` in that a refusal is a result here: the caller gets the rule and the
// detail as a value and can react to them.
Recount DuelProtocol::AskForRecount(const SessionCall& call) {
  const SessionResponse answer = Ask(call);
  if (const auto* recounted = answer.As<SessionResponse::Recounted>())
    return Recount::Since{.Revision = recounted->Revision, .Events = recounted->Events};
  if (const auto* refused = answer.As<SessionResponse::Refused>())
    return Recount::Refused{.Rule = refused->Rule, .Detail = refused->Detail};
  throw Unexpected(answer, call.KindName());
}

Acting DuelProtocol::ToAct() {
  const auto acting = AskFor<SessionResponse::Acting>(SessionCall::ToAct{});
  return {.Revision = acting.Revision, .ToAct = acting.ToAct, .Result = acting.Result};
}

wire::DuelClock DuelProtocol::Clock() {
  return AskFor<SessionResponse::Clocked>(SessionCall::Clock{}).Clock;
}

// A view is cut for the seat it is seen from. One of another seat than the call asked for would be
// drawn as this seat's board, that seat's hand as this one's own, and answered as if it were: it is
// refused where it arrives, as an answer that does not fit its call.
void DuelProtocol::SeenFrom(PlayerId asked, PlayerId seen, std::string_view call) {
  if (seen == asked) return;
  throw wire::QuennathProtocolException(
      fmt::format("the engine answered a {} call for seat {} with what seat {} is shown, which is "
                  "for that seat alone",
                  call, wire::Name(asked), wire::Name(seen)));
}

wire::PlayerView DuelProtocol::View(PlayerId viewer) {
  wire::PlayerView view = AskFor<SessionResponse::Viewed>(SessionCall::View{.Player = viewer}).View;
  SeenFrom(viewer, view.Viewer, "View");
  return view;
}

std::optional<wire::ControllerReveal> DuelProtocol::Revealed(PlayerId viewer) {
  std::optional<wire::ControllerReveal> reveal =
      AskFor<SessionResponse::Shown>(SessionCall::Revealed{.Player = viewer}).Reveal;
  // An empty reveal names no controller, so there is nothing to compare and it is returned as it
  // is.
  if (reveal) SeenFrom(viewer, reveal->Controller, "Revealed");
  return reveal;
}

wire::SpectatorView DuelProtocol::Spectate(PlayerId seat) {
  wire::SpectatorView view =
      AskFor<SessionResponse::Spectated>(SessionCall::Spectate{.Player = seat}).View;
  SeenFrom(seat, view.Seat, "Spectate");
  return view;
}

std::shared_ptr<const ActionOffer> DuelProtocol::Actions(PlayerId player) {
  const auto offered = AskFor<SessionResponse::Offered>(SessionCall::Actions{.Player = player});
  // The revision is taken from the same answer as the actions, so the offer states the revision
  // its list was made for.
  return ActionOffer::Make(offered.Revision, player, offered.Actions);
}

Recount DuelProtocol::EventsSince(int revision, PlayerId viewer) {
  return AskForRecount(SessionCall::EventsSince{.Player = viewer, .Revision = revision});
}

Recount DuelProtocol::SpectatorEventsSince(int revision) {
  return AskForRecount(SessionCall::SpectatorEventsSince{.Revision = revision});
}

// Each submission carries the action together with all answers given so far, so an action with two
// follow-up questions is sent three times: with no answers, with one, and with both.
Submitted DuelProtocol::Submit(const Submission& submission) {
  const SessionCall call = SessionCall::Submit{.Request = {.Version = ProtocolJson::Version,
                                                           .Revision = submission.Revision(),
                                                           .Player = submission.Player(),
                                                           .Action = submission.Action(),
                                                           .Answers = submission.Answers()}};
  const SessionResponse answer = Ask(call);
  if (const auto* asked = answer.As<SessionResponse::Asked>()) {
    // The question is handed the submission that raised it, which keeps the action and the earlier
    // answers at hand for the next round.
    return Submitted::Asks{asked->Revision,
                           QuestionOffer::Make(asked->Revision, asked->Question, submission)};
  }
  if (const auto* accepted = answer.As<SessionResponse::Accepted>())
    return Submitted::Accepted{accepted->Revision};
  if (const auto* refused = answer.As<SessionResponse::Refused>())
    return Submitted::Refused{refused->Revision, refused->Rule, refused->Detail};
  if (const auto* illegal = answer.As<SessionResponse::Illegal>())
    return Submitted::Illegal{illegal->Revision, illegal->Rule, illegal->Detail};
  throw Unexpected(answer, call.KindName());
}

}  // namespace quennath::session
