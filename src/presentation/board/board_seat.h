#pragma once

#include <memory>
#include <optional>

#include "session/duel_session.h"
#include "wire/catalogue.h"
#include "wire/duel_basics.h"
#include "wire/events.h"
#include "wire/record/list.h"

namespace quennath::presentation {

/// A board that reads and submits through a duel session itself, rather than being handed its
/// offers: the session, the seat it reads, the catalogue it draws with, the last answer to who is
/// to act and how far the events were heard. Main thread; owned by the board presenter, which is
/// seated once it has a session.
class BoardSeat {
 public:
  bool Seated() const { return session_ != nullptr; }
  /// Null until seated.
  session::IDuelSession* Session() const { return session_.get(); }
  wire::PlayerId Reader() const { return reader_; }
  const wire::CardCatalogue& Catalogue() const { return catalogue_; }

  /// Whether these differ from what the board sits at: another session or catalogue object.
  bool Differs(const session::IDuelSession& session, const wire::CardCatalogue& printed) const {
    // Catalogues compare their lists by identity, so an equal one is the very same catalogue.
    return session_.get() != &session || !(catalogue_ == printed);
  }
  void Sit(std::shared_ptr<session::IDuelSession> session, wire::PlayerId reader,
           wire::CardCatalogue printed);

  /// Whether `acting` is the answer kept last.
  bool Stands(const session::Acting& acting) const { return stood_ && *stood_ == acting; }
  void Stand(session::Acting acting) { stood_ = std::move(acting); }

  /// The reader's events since those heard, when `revision` is not the one heard last: up to the
  /// revision that the recount answered at, or none when the session refused to recount them.
  std::optional<wire::List<wire::EventView>> Recount(int revision);

 private:
  std::shared_ptr<session::IDuelSession> session_;
  wire::PlayerId reader_ = wire::PlayerId::One;
  wire::CardCatalogue catalogue_;
  std::optional<session::Acting> stood_;
  int heard_ = 0;
};

}  // namespace quennath::presentation
