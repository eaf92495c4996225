/*
 * Holds the published texts as compile-time constants and finds the legal ones by name through a
 * small table. What the functions return points into static storage, so callers may keep it for
 * the whole run and free nothing.
 */
#include "sandbox/web/documents.h"

#include <array>

namespace quennath::sandbox::documents {
namespace {

// In the markup that the game's dialog shows a legal body in: bold, italics and underlining, with
// paragraphs and list items on lines of their own. The dialog gives the title.
constexpr std::string_view kTerms =
    "These terms cover the Quennath sandbox, a development server that runs on your own "
    "computer.\n"
    "\n"
    "1. The sandbox keeps accounts, decks and duel records in the folder it was started with, and "
    "nowhere else. Delete that folder and they are gone.\n"
    "2. Nothing here is sold. Runestones, sleeves, playmats and avatars are for trying the game.\n"
    "3. Play fairly with whoever you meet through the sandbox, bots included.\n"
    "4. The sandbox is offered as it is, without any promise that it will keep running or keep "
    "your data.\n";

// Adjacent literals join with nothing between them, so each piece carries its own trailing space
// or line break. The text makes statements about what is stored and sent, so a change to either
// has to be reflected here.
constexpr std::string_view kPrivacy =
    "The Quennath sandbox runs on your own computer and sends nothing anywhere.\n"
    "\n"
    "\u2022 <b>What it keeps:</b> your user name, your e-mail address, a salted hash of your "
    "password (never the password itself), hashes of your sign-in tokens, your decks and your "
    "duels.\n"
    "\u2022 <b>Mail:</b> letters with codes are printed on the sandbox's output instead of being "
    "sent.\n"
    "\u2022 <b>Outside providers:</b> signing in \"through\" Google, Discord or Steam happens on a "
    "page of the sandbox itself; no provider is contacted.\n";

// A raw literal, so the JSON's quotes need no escaping. Nothing parses it at build time: an edit
// must keep it valid JSON, and the text cannot contain a closing parenthesis directly followed by
// a quote.
constexpr std::string_view kNews =
    R"({"id":"sandbox-welcome","lang":"en","title":"Welcome to the sandbox","body":"Everything online now runs on your own computer: accounts, decks, ranked and private matches, live duels and replays.","notes":["Mail is printed on the sandbox's output.","A lone ranked player meets the sparring bot after a few seconds."],"sections":[{"label":"WHAT YOU CAN TRY","groups":[{"name":"Play","notes":["Queue for ranked and accept the offer.","Open a private code and redeem it from a second client."]},{"name":"Watch","notes":["Two bots duel all day long in the live list."]}]}]})";

// Version and text are tied together only here: editing a body does not change its version, which
// is a constant in the header.
constexpr std::array kLegal{
    Legal{.Name = "terms", .Version = kTermsVersion, .Body = kTerms},
    Legal{.Name = "privacy", .Version = kPrivacyVersion, .Body = kPrivacy},
};

}  // namespace

const Legal* LegalNamed(std::string_view name) {
  for (const Legal& legal : kLegal) {
    // The match is exact and case-sensitive: "terms" is found, "Terms" gives null.
    if (legal.Name == name) return &legal;
  }
  return nullptr;
}

std::string_view NewsPost() { return kNews; }

}  // namespace quennath::sandbox::documents
