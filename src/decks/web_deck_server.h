#pragma once

#include "decks/deck_server.h"
#include "web/account_link.h"

namespace quennath::decks {

/// The deck store's server, over the signed-in account's web API routes. Any thread; its calls
/// complete on the pool, never on the caller's thread. It keeps nothing but its link.
class WebDeckServer final : public DeckServer {
 public:
  explicit WebDeckServer(web::AccountLink account);

  Task<Decks> DecksAsync(std::stop_token stop) override;
  Task<> StoreDeckAsync(Deck deck, std::stop_token stop) override;
  Task<> DeleteDeckAsync(std::string id, std::stop_token stop) override;
  Task<> ChooseActiveDeckAsync(std::string id, std::stop_token stop) override;

 private:
  web::AccountLink account_;
};

}  // namespace quennath::decks
