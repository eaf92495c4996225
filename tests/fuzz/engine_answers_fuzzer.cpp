// Any text, as the rules engine's answer to each of a session's nine calls, is taken or refused
// with the engine's protocol or boundary error. What is taken can be acted on: every action offered
// can be chosen, and a question can be answered with each of its options.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "session/duel_channel.h"
#include "session/duel_protocol.h"
#include "session/offers.h"
#include "wire/protocol_json.h"

namespace quennath::session {
namespace {

/// Answers every request with the same text.
class Echo final : public IDuelChannel {
 public:
  explicit Echo(std::string_view answer) : answer_(answer) {}
  std::string Exchange(const std::string&) override { return answer_; }
  void Dispose() override {}

 private:
  std::string answer_;
};

class Session final : public DuelProtocol {
 public:
  explicit Session(IDuelChannel& channel) : DuelProtocol(channel) {}
  void Dispose() override {}
};

template <class Call>
void Try(Call&& call) {
  try {
    call();
  } catch (const wire::QuennathProtocolException&) {
  } catch (const wire::QuennathBoundaryException&) {
  } catch (const NotSupportedError&) {
  } catch (const InvalidOperationError&) {
    // An answer whose top level is no object, or whose kind is no text, as the peek refuses it.
  }
}

void ActOn(const ActionOffer& offer) {
  for (const OfferedAction& action : offer.Actions()) {
    const Submission chosen = action.Choose();
    if (chosen.Revision() != offer.Revision() || chosen.Player() != offer.Player()) std::abort();
  }
}

void Answer(const QuestionOffer& question) {
  const auto options = question.Options();
  if (options.size() != question.Count()) std::abort();
  for (const OfferedAnswer& option : options) static_cast<void>(question.Answer(option));
  if (question.TakesSeveral()) static_cast<void>(question.AnswerAll(options));
}

}  // namespace
}  // namespace quennath::session

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath::session;
  using quennath::wire::PlayerId;
  Echo channel(std::string_view(reinterpret_cast<const char*>(data), size));
  Session session(channel);
  Try([&] { static_cast<void>(session.ToAct()); });
  Try([&] { static_cast<void>(session.Clock()); });
  Try([&] { static_cast<void>(session.View(PlayerId::One)); });
  Try([&] { static_cast<void>(session.Revealed(PlayerId::Two)); });
  Try([&] { static_cast<void>(session.Spectate(PlayerId::One)); });
  Try([&] { ActOn(*session.Actions(PlayerId::One)); });
  Try([&] { static_cast<void>(session.EventsSince(0, PlayerId::One)); });
  Try([&] { static_cast<void>(session.SpectatorEventsSince(3)); });
  Try([&] {
    const Submitted submitted = session.Submit(Submission(4, PlayerId::Two, 1, {}));
    if (const auto* asks = submitted.As<Submitted::Asks>()) Answer(*asks->Question);
  });
  Try([&] {
    static_cast<void>(ReadBoundaryAnswer<quennath::wire::BoundaryAnswer::Failed>(
        std::string_view(reinterpret_cast<const char*>(data), size)));
  });
  return 0;
}
