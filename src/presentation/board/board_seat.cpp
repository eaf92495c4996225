#include "presentation/board/board_seat.h"

#include <algorithm>
#include <utility>

namespace quennath::presentation {

void BoardSeat::Sit(std::shared_ptr<session::IDuelSession> session, wire::PlayerId reader,
                    wire::CardCatalogue printed) {
  session_ = std::move(session);
  reader_ = reader;
  catalogue_ = std::move(printed);
}

std::optional<wire::List<wire::EventView>> BoardSeat::Recount(int revision) {
  if (revision == heard_) return std::nullopt;
  const session::Recount recount = session_->EventsSince(heard_, reader_);
  if (const auto* since = recount.As<session::Recount::Since>()) {
    // The duel can move between the two asks: the events come up to the recount's own revision,
    // and asking again from the earlier one would hear those that came after it twice.
    heard_ = std::max(revision, since->Revision);
    return since->Events;
  }
  // A refusal is met again on every read asked from where it was refused (a revision the duel
  // has not reached, after its session changed), so the reader goes on from where the duel stands.
  heard_ = revision;
  return std::nullopt;
}

}  // namespace quennath::presentation
