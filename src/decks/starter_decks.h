#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "wire/catalogue.h"

namespace quennath::decks {

/// One built-in deck: the id it takes in every account, its name, and the share code of its cards.
struct StarterDeck {
  std::string_view Id;
  std::string_view Name;
  std::string_view Code;
};

/// The two decks that the client ships, read against this build's card set. The deck store seeds
/// them into accounts, and play against the computer offers them. Main thread.
class StarterDecks {
 public:
  using Catalogue = std::function<wire::CardCatalogue()>;

  static constexpr std::string_view MercenariesId = "starter-mercenaries";
  static constexpr std::string_view MercenariesName = "SD: Mercenaries";
  static constexpr std::string_view MercenariesCode =
      "quennath://"
      "EM7cN0suhv6sLDfBw9ThP5ZGQk8FCATilsmzju0rWTC1S7JtAZBGG5wAjazliblfIAiBlKa8edcBvzoTiahxwKlcGXfl"
      "7EjBIYEhKM5F1Q5xgife3j4HukuFn3caCXiVnFo9g81IOV1DCzmaeSlm4WzcC39i7zK3Q7eqvslVQz6chTbXdB697QLq"
      "tSjK1Ga3WC5klLrfZvVRVkW2z3mJ7GCZCZQ3kp22DDEmqIbpf5JW7hI8vBA7dTlBhneJlsyuNLOhAiin3AWuwCXwWPqv"
      "wcFUbr5oo0HZgdLoKRyRt4x44ohZrNLdijCDBluYgulTrgBbHauxFWyGhSD";
  static constexpr std::string_view PhoenixId = "starter-rise-of-the-phoenix";
  static constexpr std::string_view PhoenixName = "SD: Rise of the Phoenix";
  static constexpr std::string_view PhoenixCode =
      "quennath://"
      "3m7UXxWglsDtfF5srWoQ1vT0iBKrHHnYLLOJyHYEKddGSzSCMGc5VxhxH8mVEDOYDsSuC2yo9c1SCvjU4iJHGzvqdFkz"
      "19ljMHgCs50euPyS4f5j9J5OqTC8JAZUMzoKivucDfLb0w1Jkub6AFOZKmXroVy34GvhhDEO3icc6w21NQJ56eJqbkEU"
      "3mS0awgg1mr49WfvZZWIYmSVrmUSIeNMj9V8piYLzUMum5mixrUfEeMxuvuGxLSMQ5bJ6I0sFsZelcVmOtAQQ9FJcA0J"
      "bro68FgS1yIM35QrGK9ELvSG1wVI2LkRqp2agVUYCFKMFtres8Xh2PZXUUvLN1";

  /// Mercenaries, then the Phoenix.
  static constexpr std::array<StarterDeck, 2> Contract{{
      {MercenariesId, MercenariesName, MercenariesCode},
      {PhoenixId, PhoenixName, PhoenixCode},
  }};

  /// `catalogue` gives the card set's catalogue whenever the decks are asked for; it may throw.
  explicit StarterDecks(Catalogue catalogue);

  /// New documents each time; none when the catalogue cannot be had.
  std::vector<DeckDocument> Decks() const;
  /// Those of the starter decks whose codes read against `guidance`, in order, each under its
  /// own id and name. One that does not read is logged and left out.
  static std::vector<DeckDocument> Read(const DeckGuidance& guidance);

 private:
  Catalogue catalogue_;
};

}  // namespace quennath::decks
