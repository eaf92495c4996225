#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "session/duel_channel.h"
#include "session/duel_session.h"
#include "wire/boundary_messages.h"
#include "wire/protocol_json.h"
#include "wire/session_messages.h"

namespace quennath::session {

/// The nine operations of a session, as requests and answers over a channel. Both sessions derive
/// from it, and they own and dispose the channel. It keeps no state, so it is as safe between
/// threads as the channel is.
class DuelProtocol : public IDuelSession {
 public:
  /// The failure for an answer of the embedding layer that the asker cannot use.
  static wire::QuennathBoundaryException BoundaryFailure(const wire::BoundaryAnswer& answer);
  /// The failure for an answer that the call named `call` does not take.
  static wire::QuennathProtocolException Unexpected(const wire::SessionResponse& answered,
                                                    std::string_view call);

  Acting ToAct() final;
  wire::DuelClock Clock() final;
  wire::PlayerView View(wire::PlayerId viewer) final;
  std::optional<wire::ControllerReveal> Revealed(wire::PlayerId viewer) final;
  wire::SpectatorView Spectate(wire::PlayerId seat) final;
  std::shared_ptr<const ActionOffer> Actions(wire::PlayerId player) final;
  Recount EventsSince(int revision, wire::PlayerId viewer) final;
  Recount SpectatorEventsSince(int revision) final;
  Submitted Submit(const Submission& submission) final;

 protected:
  explicit DuelProtocol(IDuelChannel& channel) : channel_(channel) {}

 private:
  wire::SessionResponse Ask(const wire::SessionCall& call);
  template <class Expected>
  Expected AskFor(const wire::SessionCall& call);
  Recount AskForRecount(const wire::SessionCall& call);
  /// Throws `QuennathProtocolException` when what a call for seat `asked` answered is `seen`'s.
  static void SeenFrom(wire::PlayerId asked, wire::PlayerId seen, std::string_view call);

  IDuelChannel& channel_;
};

/// Reads `text` as the embedding layer's answer of the kind `Expected`, and throws for any other.
template <class Expected>
Expected ReadBoundaryAnswer(std::string_view text) {
  const auto answer = wire::ProtocolJson::Decode<wire::BoundaryAnswer>(text);
  if (const auto* expected = answer.As<Expected>()) return *expected;
  throw DuelProtocol::BoundaryFailure(answer);
}

}  // namespace quennath::session
