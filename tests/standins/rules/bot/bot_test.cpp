/*
 * Plays bots through the real rules: a test opens a game, asks a Bot for a choice, then compares
 * that choice or plays it back into the game. PlayOut runs a whole duel from DecksOpening and
 * hands positions from it to the tests of repeatability and seeds. Facing builds one fixed
 * position for the tests on hidden cards, conceding, stops and deadlines. Choices are compared as
 * the text that Printed gives, so the fallback and deadline marks count as much as the move
 * itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <future>
#include <stop_token>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "rules/bot/bot.h"
#include "rules/cards/decks.h"
#include "rules/game/game.h"
#include "rules/game/opening.h"
#include "wire/protocol_json.h"

namespace quennath::rules {
namespace {

using wire::PlayerId;

constexpr std::array kTiers{Tier::Easy, Tier::Medium, Tier::Hard};

/// Without a deadline that a slow build could meet, so that every choice is the search's own.
constexpr Effort kUnhurried{.Deadline = std::chrono::minutes{10}};

// `one` and `two` index the bots' decks with no check here; the tests pass 0 to 3. The seed
// belongs to the opening and is separate from the seeds given to the bots.
Opening DecksOpening(std::size_t one, std::size_t two, std::int64_t seed) {
  const auto& decks = BotDecks();
  return {.Seed = seed,
          .Sides = {OpeningSide::OfDeck(decks[one].Main, decks[one].Nexus),
                    OpeningSide::OfDeck(decks[two].Main, decks[two].Nexus)}};
}

// The ordinal is a place in the seat's list of actions, so the move only makes sense in the
// position that the choice was made for.
Move MoveOf(PlayerId seat, const BotChoice& choice) {
  return {.Player = seat, .Action = choice.Ordinal, .Answers = choice.Answers};
}

// Ordinal 2 with the answers {0, 3} and {} prints as "2 > 0 3 >": an empty answer still leaves its
// mark, so it differs from no answer at all.
std::string Printed(const BotChoice& choice) {
  std::string printed = std::to_string(choice.Ordinal);
  for (const auto& answer : choice.Answers) {
    printed += " >";
    for (int option : answer) printed += " " + std::to_string(option);
  }
  return printed + (choice.Fallback ? " fallback" : "") + (choice.Deadline ? " deadline" : "");
}

/// Plays a whole duel between two bots, checking that the game takes every choice as it stands.
/// Returns a position seen along the way every `every` moves.
std::vector<Game> PlayOut(Tier one, Tier two, const Opening& opening, int every) {
  // In seat order, since the loop picks the bot by SeatIndex. Their seeds are fixed, so duels with
  // the same tiers differ only by the opening.
  std::array<Bot, 2> bots{Bot(one, PlayerId::One, 11, kUnhurried),
                          Bot(two, PlayerId::Two, 12, kUnhurried)};
  std::vector<Game> seen;
  Game game = Game::Open(opening, nullptr);
  for (int moves = 0; game.ToAct(); ++moves) {
    if (moves >= 3000) {
      ADD_FAILURE() << "the duel does not end";
      break;
    }
    const PlayerId seat = *game.ToAct();
    // Copied before the move, while a seat is still to act, which lets callers dereference ToAct()
    // unchecked. With `every` at 9 this keeps the positions before moves 0, 9, 18 and so on;
    // `every` must not be 0.
    if (moves % every == 0) seen.push_back(game);
    const BotChoice choice = bots[wire::SeatIndex(seat)].Move(game, {});
    // Taken before Play changes the game, because the failure message below looks the refused
    // action up in it.
    const auto actions = game.Actions(seat);
    EXPECT_FALSE(choice.Fallback || choice.Deadline) << Printed(choice);
    // Conceding passes only as the sole action on offer.
    EXPECT_TRUE(actions.size() == 1 || !actions.at(choice.Ordinal).Is<wire::DuelAction::Concede>())
        << "conceded while offered more";
    const Verdict verdict = game.Play(MoveOf(seat, choice), nullptr);
    if (!std::holds_alternative<Taken>(verdict)) {
      ADD_FAILURE() << "not taken: " << Printed(choice) << " for "
                    << wire::ProtocolJson::Encode(actions.at(choice.Ordinal));
      break;
    }
  }
  EXPECT_FALSE(game.Result().Is<wire::GameResult::Ongoing>());
  return seen;
}

TEST(Bot, EveryChoiceIsTakenAndNoneConcedesUntilTheDuelEnds) {
  // Each of the four decks plays once in either seat, and every tier sits in both seats.
  const struct {
    Tier One, Two;
    std::size_t DeckOne, DeckTwo;
  } duels[] = {{Tier::Easy, Tier::Medium, 0, 1},
               {Tier::Medium, Tier::Hard, 2, 3},
               {Tier::Hard, Tier::Easy, 3, 0},
               {Tier::Hard, Tier::Hard, 1, 2}};
  for (std::int64_t seed = 0; const auto& duel : duels) {
    // The increment happens here, so the first duel has seed 1 and a failure names the seed it was
    // played with.
    SCOPED_TRACE(++seed);
    PlayOut(duel.One, duel.Two, DecksOpening(duel.DeckOne, duel.DeckTwo, seed), 1000);
  }
}

TEST(Bot, TheSameSightAndSeedGiveTheSameChoice) {
  for (const Game& game : PlayOut(Tier::Medium, Tier::Medium, DecksOpening(1, 3, 5), 9)) {
    const PlayerId seat = *game.ToAct();
    for (Tier tier : kTiers) {
      const BotChoice first = Bot(tier, seat, 77, kUnhurried).Move(game, {});
      // A new bot with the same seed, on a copy of the game, so the choice cannot lean on what the
      // first bot or its thinking left behind.
      const BotChoice again = Bot(tier, seat, 77, kUnhurried).Move(Game(game), {});
      EXPECT_EQ(Printed(first), Printed(again));
    }
  }
}

TEST(Bot, ASeedChangesHowItPlays) {
  int differences = 0;
  for (const Game& game : PlayOut(Tier::Easy, Tier::Easy, DecksOpening(2, 0, 8), 5)) {
    const PlayerId seat = *game.ToAct();
    differences += Printed(Bot(Tier::Easy, seat, 1).Move(game, {})) !=
                   Printed(Bot(Tier::Easy, seat, 2).Move(game, {}));
  }
  EXPECT_GT(differences, 0);
}

/// Seat One's turn, with nothing to do but send two Beasts at a seat Two that has only what is
/// `hidden`: a hand, a face-down Reserve, a trap and a deck.
Game Facing(std::string_view hidden) {
  // `hidden` is spliced in as JSON members straight after seat Two's life, so it takes no comma at
  // either end; the braces after it close seat Two, the start and the whole.
  return Game::Open(Opening::Read(std::string(R"({"cardSet":"baseset","seed":4,"start":{"turn":5,
        "phase":"Action","activePlayer":"One",
        "playerOne":{"life":14,"army":["baseset-alpha-wolf","baseset-wild-boar"],
          "reserve":[{"card":"baseset-wild-boar","spent":true},
            {"card":"baseset-nemesis","spent":true}],
          "mainDeck":["baseset-wild-boar","baseset-pitfall","baseset-frost-elemental",
            "baseset-alpha-wolf"]},
        "playerTwo":{"life":20,)") +
                                  std::string(hidden) + "}}}"),
                    nullptr);
}

TEST(Bot, NeverReadsWhatItsSeatCannotSee) {
  const Game trapped = Facing(R"("hand":["baseset-wild-boar","baseset-scrap-salvager",
      "baseset-blacksmith"],"traps":["baseset-pitfall"],"reserve":["baseset-nexus",
      "baseset-rune-of-flames","baseset-alchemy","baseset-nexus"],"mainDeck":[
      "baseset-rune-of-flames","baseset-ignite","baseset-incinerate"])");
  // Matches the other position in its counts, 3 in hand, 1 trap, 4 in Reserve and 3 in the deck,
  // so only the identity of the cards differs.
  const Game harmless = Facing(R"("hand":["baseset-brave-squire","baseset-brave-squire",
      "baseset-blacksmith"],"traps":["baseset-boss-battle"],"reserve":["baseset-golden-idol",
      "baseset-brave-squire","baseset-damaged-sword","baseset-colosseum"],"mainDeck":[
      "baseset-brave-squire","baseset-cleanse","baseset-golden-idol"])");
  const auto seen = [](const Game& game) {
    return wire::ProtocolJson::Encode(game.View(PlayerId::One)) +
           wire::ProtocolJson::Encode(game.Revealed(PlayerId::One));
  };
  // Both must hold for the comparison to mean anything: seat One sees no difference, yet the
  // positions do differ, as seat Two's view shows.
  ASSERT_EQ(seen(trapped), seen(harmless));
  ASSERT_NE(wire::ProtocolJson::Encode(trapped.View(PlayerId::Two)),
            wire::ProtocolJson::Encode(harmless.View(PlayerId::Two)));
  for (Tier tier : kTiers) {
    for (std::int64_t seed : {1, 2, 3}) {
      EXPECT_EQ(Printed(Bot(tier, PlayerId::One, seed, kUnhurried).Move(trapped, {})),
                Printed(Bot(tier, PlayerId::One, seed, kUnhurried).Move(harmless, {})));
    }
  }
}

TEST(Bot, ConcedesOnlyWhenThatIsAllItIsOffered) {
  const Game game = Facing(R"("hand":["baseset-brave-squire"])");
  ASSERT_EQ(game.Actions(PlayerId::Two).size(), 1u);
  for (Tier tier : kTiers) {
    const BotChoice choice = Bot(tier, PlayerId::Two, 1).Move(game, {});
    // A bare "0" also means no answers, no fallback and no deadline.
    EXPECT_EQ(Printed(choice), "0");
  }
}

TEST(Bot, AStoppedThoughtFallsBackOnTheFirstPlay) {
  const Game game = Facing(R"("hand":["baseset-brave-squire"])");
  std::stop_source stop;
  // Requested before the bot starts, so its token is already stopped when Move is called.
  stop.request_stop();
  for (Tier tier : kTiers) {
    const BotChoice choice = Bot(tier, PlayerId::One, 1).Move(game, stop.get_token());
    EXPECT_TRUE(choice.Fallback && choice.Deadline) << Printed(choice);
    EXPECT_EQ(choice.Ordinal, 0);
    Game played = game;
    EXPECT_TRUE(std::holds_alternative<Taken>(played.Play(MoveOf(PlayerId::One, choice), nullptr)));
  }
}

TEST(Bot, AStopFromAnotherThreadEndsALongThought) {
  const Game game = Facing(R"("hand":["baseset-brave-squire"])");
  // The hour's deadline and the huge scale leave the stop as the way for this thought to end soon.
  Bot bot(Tier::Hard, PlayerId::One, 1, {.Deadline = std::chrono::hours{1}, .Scale = 1e6});
  std::stop_source stop;
  std::future<BotChoice> thinking =
      std::async(std::launch::async, [&] { return bot.Move(game, stop.get_token()); });
  stop.request_stop();
  const BotChoice choice = thinking.get();
  // Fallback is left unchecked, since the stop may land before or after the other thread has begun
  // to think.
  EXPECT_TRUE(choice.Deadline);
  Game played = game;
  EXPECT_TRUE(std::holds_alternative<Taken>(played.Play(MoveOf(PlayerId::One, choice), nullptr)));
}

TEST(Bot, ThinksWithinItsDeadline) {
  const Game game = Facing(R"("hand":["baseset-brave-squire"])");
  const BotChoice choice =
      Bot(Tier::Hard, PlayerId::One, 1, {.Deadline = std::chrono::milliseconds{0}, .Scale = 1e6})
          .Move(game, {});
  EXPECT_TRUE(choice.Deadline);
}

TEST(Bot, KnowsItsTiersByName) {
  EXPECT_EQ(TierNamed("EASY"), Tier::Easy);
  EXPECT_EQ(TierNamed("MEDIUM"), Tier::Medium);
  EXPECT_EQ(TierNamed("HARD"), Tier::Hard);
  // Names match exactly: other case, a trailing space or an empty name gives no tier.
  for (const char* name : {"", "easy", "Hard", "EXPERT", "HARD "}) EXPECT_FALSE(TierNamed(name));
}

}  // namespace
}  // namespace quennath::rules
