#include "sandbox/web/documents.h"

#include <array>

namespace quennath::sandbox::documents {
namespace {

constexpr std::string_view kTerms = R"(# Terms of Service

These terms cover the Quennath sandbox, a development server that runs on your own computer.

1. The sandbox keeps accounts, decks and duel records in the folder it was started with, and
   nowhere else. Delete that folder and they are gone.
2. Nothing here is sold. Runestones, sleeves, playmats and avatars are for trying the game.
3. Play fairly with whoever you meet through the sandbox, bots included.
4. The sandbox is offered as it is, without any promise that it will keep running or keep your
   data.
)";

constexpr std::string_view kPrivacy = R"(# Privacy Policy

The Quennath sandbox runs on your own computer and sends nothing anywhere.

- **What it keeps:** your user name, your e-mail address, a salted hash of your password (never the
  password itself), hashes of your sign-in tokens, your decks and your duels.
- **Mail:** letters with codes are printed on the sandbox's output instead of being sent.
- **Outside providers:** signing in "through" Google, Discord or Steam happens on a page of the
  sandbox itself; no provider is contacted.
)";

constexpr std::string_view kRulebook = R"(# How to play

Each duelist starts with 20 HP. Bring the other duelist to 0 to win.

## Your decks

- A **Main Deck** of 30 to 50 cards, with at most 3 copies of a card.
- A **Nexus Deck** of Legends and exactly 3 Wishes, one copy of each.

## Beginning

A coin decides who chooses to go first. Both duelists draw 5 cards and may take a mulligan, twice
at most: the hand goes under the deck and 5 new cards are drawn.

## A turn

1. **Setup.** Your spent Reserve cards turn face down again, you draw a card (not on the first
   turn), and the top card of your deck goes to your Reserve while it holds fewer than 7.
2. **Action.** Play cards from your hand, your Reserve and your Nexus Deck, use effects, and
   attack with creatures that did not arrive this turn.
3. **Cleanup.** Poison, Frozen and Frostbite take their toll, you may set traps, and you discard
   down to 8 cards.

## Paying

A card's cost is paid by flipping face-down Reserve cards face up. A card of the cost's own
resource pays its worth; any other pays 1.

## Battle

An attacker aims at the duelist or at a Frozen creature. The defender may respond, then block with
a creature or let the attack through. Both fighters strike at once.
)";

constexpr std::string_view kNews =
    R"({"id":"sandbox-welcome","lang":"en","title":"Welcome to the sandbox","body":"Everything online now runs on your own computer: accounts, decks, ranked and private matches, live duels and replays.","notes":["Mail is printed on the sandbox's output.","A lone ranked player meets the sparring bot after a few seconds."],"sections":[{"label":"What you can try","groups":[{"name":"Play","notes":["Queue for ranked and accept the offer.","Open a private code and redeem it from a second client."]},{"name":"Watch","notes":["Two bots duel all day long in the live list."]}]}]})";

constexpr std::array kLegal{
    Legal{.Name = "terms", .Version = kTermsVersion, .Body = kTerms},
    Legal{.Name = "privacy", .Version = kPrivacyVersion, .Body = kPrivacy},
};

}  // namespace

const Legal* LegalNamed(std::string_view name) {
  for (const Legal& legal : kLegal) {
    if (legal.Name == name) return &legal;
  }
  return nullptr;
}

std::string_view Rulebook() { return kRulebook; }

std::string_view NewsPost() { return kNews; }

}  // namespace quennath::sandbox::documents
