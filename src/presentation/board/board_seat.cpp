#include "presentation/board/board_seat.h"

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
  heard_ = revision;
  if (const auto* since = recount.As<session::Recount::Since>()) return since->Events;
  return std::nullopt;
}

}  // namespace quennath::presentation
