// The deck builder's roads through the whole program against a sandbox of the test's own: a legal
// deck built from nothing by clicks, through the filters, the search and the vault's order; the
// prompt that stands before unsaved edits; an edit saved while the web server is away, which
// reaches it once it answers again; and an edited deck made active and played against the
// computer to the end. The player uses the pointer on named elements and on what the duel scene
// draws, and the keyboard in text fields; the sandbox is read over its own web API.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/composition.h"
#include "core/json.h"
#include "core/unicode.h"
#include "hosting/duel_behaviour.h"
#include "menu_journey.h"
#include "platform/host/input_event.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "pointer_player.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/screen/outcome_panel.h"
#include "presentation/services/scene_crossing.h"
#include "program_seat.h"
#include "rules/cards/card_set.h"
#include "support/driver/driver.h"

namespace quennath {
namespace {

using host::Key;
using host::PointerButton;

/// The served card set's printing of `id`, which the test reads apart from the client's own.
const wire::CatalogueEntry& PrintingOf(std::string_view id) {
  for (const wire::CatalogueEntry& printing : rules::Catalogue().Printings)
    if (printing.Id.Value == id) return printing;
  throw DriverError("the card set holds no printing " + std::string(id));
}

bool Holds(std::string_view text, std::string_view wanted) {
  return unicode::ToLower(text).find(unicode::ToLower(wanted)) != std::string::npos;
}

/// One tile of the vault, from its element's name "vault-ID-FINISH".
struct VaultTile {
  std::string Card;
  std::string Finish;
  ui::Ref<> Element;
};

class DeckBuilderJourneys : public MenuJourney {
 protected:
  void SignIn(std::string_view who) {
    game.Launch(app::Start);
    SignInAgain(who);
  }

  /// Signs in on the sign-in screen of a program already launched, letting the dashboard settle
  /// once the website's post has closed.
  void SignInAgain(std::string_view who) {
    AwaitTheSignInScreen();
    Submit(who);
    if (CloseTheWelcome()) game.Advance(Seconds(0.5));
  }

  /// From the dashboard to the deck manager, once the screen change has settled.
  void ToTheDeckManager() {
    game.Click("Dashboard/nav-decks");
    game.WaitUntilShown("DeckManager/deck-list");
    game.Advance(Seconds(0.5));
  }

  /// From the deck manager into the builder on the chosen deck.
  void EditCards() {
    game.Click("DeckManager/edit-cards");
    game.WaitUntilShown("DeckBuilder/vault");
    game.Advance(Seconds(0.5));
  }

  /// The top bar's back, from the builder to the deck manager.
  void BackToTheManager() {
    game.Click("DeckBuilder/back");
    game.WaitUntilShown("DeckManager/deck-list");
    game.Advance(Seconds(0.5));
  }

  /// The chosen deck's cell.
  ui::Ref<> Chosen() { return game.Find("DeckManager/decks")->FindByClass("mm-deck--selected"); }
  /// The id of the deck chosen in the deck manager, from its cell's name "deck-ID".
  std::string ChosenId() {
    const ui::Ref<> cell = Chosen();
    if (!cell) throw DriverError("the deck manager has no deck chosen");
    return cell->Name().substr(std::string_view("deck-").size());
  }

  /// Waits for the deck manager's line of the chosen deck to hold `wanted`.
  testing::AssertionResult ManagerCounts(std::string_view wanted) {
    for (int frame = 0;
         frame < 300 && Words("DeckManager/deck-meta").find(wanted) == std::string::npos; ++frame)
      game.Step();
    const std::string meta = Words("DeckManager/deck-meta");
    if (meta.find(wanted) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the deck manager says " << meta;
  }

  /// The count a lane's header shows, before any " / " of its cap.
  int LaneCount(std::string_view lane) {
    const std::string shown = Text("DeckBuilder/head-" + std::string(lane) + "/count");
    return std::stoi(shown.substr(0, shown.find(' ')));
  }
  int DeckCount() { return LaneCount("main") + LaneCount("legend") + LaneCount("wish"); }

  /// Every tile of the vault, in the order it lists them.
  std::vector<VaultTile> Vault() {
    std::vector<VaultTile> tiles;
    for (const ui::Ref<>& tile :
         game.Find("DeckBuilder/vault")->FindAll<ui::Element>("card-slot")) {
      const std::string& name = tile->Name();
      if (!name.starts_with("vault-")) continue;
      const std::size_t dash = name.rfind('-');
      tiles.push_back(
          {.Card = name.substr(6, dash - 6), .Finish = name.substr(dash + 1), .Element = tile});
    }
    return tiles;
  }
  /// The vault's printings, each once, in the order it lists them.
  std::vector<std::string> VaultCards() {
    std::vector<std::string> cards;
    for (const VaultTile& tile : Vault())
      if (cards.empty() || cards.back() != tile.Card) cards.push_back(tile.Card);
    return cards;
  }

  /// Presses `tile` with `button`; false when the pointer cannot reach it where it stands.
  bool Press(const ui::Ref<>& tile, PointerButton button = PointerButton::Primary) {
    if (!tile->IsDisplayed()) return false;
    try {
      game.Click(tile, button);
    } catch (const DriverError&) {
      return false;
    }
    game.Step(2);
    return true;
  }

  /// Scrolls the vault one stretch further down; false once it moves no more.
  bool ScrollTheVault() {
    const float was = game.Find<ui::ScrollView>("DeckBuilder/vault")->Offset().y;
    game.Wheel("DeckBuilder/vault", {0, 3});
    game.Step(3);
    return game.Find<ui::ScrollView>("DeckBuilder/vault")->Offset().y != was;
  }

  /// Chooses vault tiles, in the vault's order, and presses ADD on each until the Main Deck lane
  /// holds `wanted` copies; a card goes in as often as the rules let it.
  void AddByClickUntilTheMainDeckHolds(int wanted) {
    std::set<std::string> tried;
    for (int round = 0; round < 400 && LaneCount("main") < wanted; ++round) {
      bool pressed = false;
      for (const VaultTile& tile : Vault()) {
        if (tried.contains(tile.Card)) continue;
        if (!Press(tile.Element)) continue;
        tried.insert(tile.Card);
        pressed = true;
        break;
      }
      if (!pressed) {
        ASSERT_TRUE(ScrollTheVault()) << "the vault ran out of cards at " << LaneCount("main");
        continue;
      }
      while (LaneCount("main") < wanted && game.Find("DeckBuilder/add")->IsEnabled()) {
        const int was = LaneCount("main");
        game.Click("DeckBuilder/add");
        game.Step(2);
        ASSERT_EQ(LaneCount("main"), was + 1) << "ADD was enabled but added nothing";
      }
    }
    ASSERT_EQ(LaneCount("main"), wanted);
  }

  /// Adds to the Main Deck one copy of the first vault card that it takes, by pressing its tile
  /// and ADD.
  void AddOneCopy() {
    const int was = LaneCount("main");
    for (const VaultTile& tile : Vault()) {
      const wire::CardKind kind = PrintingOf(tile.Card).Kind;
      if (kind == wire::CardKind::LegendaryCreature || kind == wire::CardKind::Wish) continue;
      if (!Press(tile.Element) || !game.Find("DeckBuilder/add")->IsEnabled()) continue;
      game.Click("DeckBuilder/add");
      game.Step(2);
      ASSERT_EQ(LaneCount("main"), was + 1);
      return;
    }
    FAIL() << "no card in view could be added";
  }

  /// Opens the FILTERS control and presses its rows, each once, then closes it on the layer.
  void TickFilters(const std::vector<std::string>& rows) {
    game.Click("DeckBuilder/trigger");
    game.WaitUntilShown("DeckBuilder/panel");
    for (const std::string& row : rows) {
      game.Click("DeckBuilder/row-" + row);
      game.Step(2);
    }
    // A press beside the open list closes it.
    game.Click(game.Beside("DeckBuilder/over-layer", {-300, 0}));
    game.Step(2);
    ASSERT_FALSE(game.IsShown("DeckBuilder/panel")) << "the FILTERS list stays open";
  }

  /// The decks the sandbox holds for `token`, by id.
  std::map<std::string, json::Document> SandboxDecks(const std::string& token) {
    const sandbox::Answered answer = Send("GET", "/v1/me/decks", std::nullopt, token);
    EXPECT_EQ(answer.Status, 200) << answer.Body;
    std::map<std::string, json::Document> decks;
    if (answer.Status != 200) return decks;
    const json::Document listed = answer.Json();
    for (const json::Value& deck : listed.Root().Find("decks")->Children())
      decks.emplace(std::string(*deck.Find("id")->String()), json::Document::Parse(deck.Raw()));
    return decks;
  }
  /// How many Main Deck cards the sandbox holds in deck `id`; none when it holds no such deck.
  std::optional<std::size_t> SandboxMainDeck(const std::string& token, const std::string& id) {
    const auto decks = SandboxDecks(token);
    const auto found = decks.find(id);
    if (found == decks.end()) return std::nullopt;
    return found->second.Root().Find("mainDeck")->Children().size();
  }
  std::string SandboxActiveDeck(const std::string& token) {
    const json::Document listed = Send("GET", "/v1/me/decks", std::nullopt, token).Json();
    const auto active = listed.Root().Find("activeDeck")->String();
    return active ? std::string(*active) : std::string();
  }

  void Fault(const std::string& fault) {
    const sandbox::Answered added = Send("POST", "/sandbox/faults", fault);
    ASSERT_LT(added.Status, 300) << added.Body;
  }
};

TEST_F(DeckBuilderJourneys, BuildsALegalDeckByClickThroughTheFiltersSearchAndSort) {
  SignUp("ashwalker", std::string(kPassword));
  SignIn("ashwalker");
  ToTheDeckManager();
  game.Click("DeckManager/new-deck");
  game.WaitUntilShown("DeckManager/deck-prompt");
  game.Click("DeckManager/prompt-name");
  game.PressKey(Key::A, {.Control = true});
  game.Type("Cinder Court");
  game.Click("DeckManager/prompt-confirm");
  game.WaitUntilHidden("DeckManager/deck-prompt");
  ASSERT_TRUE(Says("DeckManager/deck-name", "CINDER COURT"));
  EditCards();
  ASSERT_TRUE(Says("DeckBuilder/subject", "CINDER COURT"));
  EXPECT_EQ(DeckCount(), 0);
  EXPECT_NE(Text("DeckBuilder/status"), "LEGAL");
  EXPECT_FALSE(game.Find("DeckBuilder/save")->IsEnabled());
  const std::size_t everything = VaultCards().size();

  // The wishes first, each in one finish: the filter lists nothing else, and a right-click adds
  // one at once.
  TickFilters({"WISH", "NONFOIL"});
  EXPECT_EQ(Text("DeckBuilder/trigger/label"), "FILTERS · 2");
  std::size_t wishes = 0;
  for (const wire::CatalogueEntry& printing : rules::Catalogue().Printings)
    wishes += printing.Kind == wire::CardKind::Wish;
  ASSERT_GE(wishes, 4u);
  EXPECT_EQ(VaultCards().size(), wishes);
  for (const VaultTile& tile : Vault())
    EXPECT_EQ(PrintingOf(tile.Card).Kind, wire::CardKind::Wish) << tile.Card;
  std::set<std::string> wished;
  const auto rightClickAnotherWish = [&] {
    for (const VaultTile& tile : Vault()) {
      if (wished.contains(tile.Card) || !Press(tile.Element, PointerButton::Secondary)) continue;
      wished.insert(tile.Card);
      return true;
    }
    return false;
  };
  for (int wish = 1; wish <= 3; ++wish) {
    ASSERT_TRUE(rightClickAnotherWish());
    EXPECT_EQ(LaneCount("wish"), wish);
  }
  EXPECT_EQ(Text("DeckBuilder/head-wish/count"), "3 / 3");
  // A fourth is refused: a Nexus Deck holds exactly three.
  ASSERT_TRUE(rightClickAnotherWish());
  EXPECT_EQ(LaneCount("wish"), 3);

  // The creatures, each card once: in the order of their cost, then backwards.
  TickFilters({"WISH", "CREATURE"});
  EXPECT_EQ(Text("DeckBuilder/trigger/label"), "FILTERS · 2");
  std::vector<std::string> creatures;
  for (const wire::CatalogueEntry& printing : rules::Catalogue().Printings)
    if (printing.Kind == wire::CardKind::Creature) creatures.push_back(printing.Id.Value);
  std::ranges::sort(creatures);
  std::vector<std::string> listed = VaultCards();
  EXPECT_EQ(Vault().size(), listed.size()) << "one tile for each card, in its non-foil finish";
  for (const VaultTile& tile : Vault()) EXPECT_EQ(tile.Finish, "nonfoil") << tile.Card;
  std::ranges::sort(listed);
  EXPECT_EQ(listed, creatures);
  EXPECT_LT(creatures.size(), everything);

  const auto costs = [&] {
    std::vector<int> shown;
    for (const std::string& card : VaultCards()) shown.push_back(PrintingOf(card).ResourceValue);
    return shown;
  };
  game.Click("DeckBuilder/sort-cost");
  game.Step(2);
  EXPECT_TRUE(game.Find("DeckBuilder/sort-cost")->HasClass("chip--on"));
  EXPECT_TRUE(std::ranges::is_sorted(costs())) << testing::PrintToString(costs());
  EXPECT_LT(costs().front(), costs().back());
  game.Click("DeckBuilder/sort-direction");
  game.Step(2);
  EXPECT_TRUE(std::ranges::is_sorted(costs(), std::greater<>())) << testing::PrintToString(costs());
  game.Click("DeckBuilder/sort-name");
  game.Step(2);
  std::vector<std::string> names;
  for (const std::string& card : VaultCards())
    names.push_back(unicode::ToLower(PrintingOf(card).Name));
  EXPECT_TRUE(std::ranges::is_sorted(names, std::greater<>())) << testing::PrintToString(names);
  game.Click("DeckBuilder/sort-direction");
  game.Step(2);
  names.clear();
  for (const std::string& card : VaultCards())
    names.push_back(unicode::ToLower(PrintingOf(card).Name));
  EXPECT_TRUE(std::ranges::is_sorted(names)) << testing::PrintToString(names);

  // A few letters keep the creatures whose name or text holds them, whatever their case.
  game.Click("DeckBuilder/search");
  game.Type("wOl");
  game.Step(2);
  const std::vector<std::string> found = VaultCards();
  ASSERT_FALSE(found.empty());
  EXPECT_LT(found.size(), creatures.size());
  for (const std::string& card : found)
    EXPECT_TRUE(Holds(PrintingOf(card).Name, "wol") || Holds(PrintingOf(card).RulesText, "wol"))
        << card;
  for (const std::string& card : creatures)
    if (Holds(PrintingOf(card).Name, "wol"))
      EXPECT_THAT(found, testing::Contains(card)) << PrintingOf(card).Name;
  game.PressKey(Key::A, {.Control = true});
  game.PressKey(Key::Backspace);
  game.Step(2);
  EXPECT_EQ(VaultCards().size(), creatures.size());

  // Thirty creatures, cheapest first, make the deck legal.
  game.Click("DeckBuilder/sort-cost");
  game.Step(2);
  AddByClickUntilTheMainDeckHolds(30);
  EXPECT_TRUE(Says("DeckBuilder/status", "LEGAL"));
  EXPECT_TRUE(game.Find("DeckBuilder/status")->HasClass("status--ok"));
  ASSERT_TRUE(game.Find("DeckBuilder/save")->IsEnabled());
  game.Click("DeckBuilder/save");
  game.WaitUntilShown("DeckBuilder/saved");
  EXPECT_EQ(Text("DeckBuilder/saved"), "DECK SAVED");

  BackToTheManager();
  EXPECT_TRUE(Says("DeckManager/deck-name", "CINDER COURT"));
  EXPECT_TRUE(ManagerCounts("30 MAIN"));
  EXPECT_TRUE(Says("DeckManager/status", "LEGAL"));
  EXPECT_TRUE(game.Find("DeckManager/status")->HasClass("status--ok"));
}

// An edit left by the back button meets the prompt: KEEP EDITING stays with the edit, DISCARD
// leaves the deck as it was saved, and an edit that was saved leaves at once.
TEST_F(DeckBuilderJourneys, AsksBeforeLeavingUnsavedEditsAndKeepsOnlyWhatWasSaved) {
  const std::string token = SignUp("ashwalker", std::string(kPassword));
  SignIn("ashwalker");
  ToTheDeckManager();
  ASSERT_TRUE(ManagerCounts("30 MAIN"));
  const std::string id = ChosenId();
  EditCards();
  const int saved = DeckCount();

  AddOneCopy();
  game.Click("DeckBuilder/back");
  game.WaitUntilShown("DeckBuilder/leave-prompt");
  EXPECT_TRUE(Says("DeckBuilder/prompt-title", "LEAVE WITHOUT SAVING?"));
  EXPECT_TRUE(Says("DeckBuilder/prompt-said", "THIS DECK HAS CHANGES THAT HAVE NOT BEEN SAVED."));
  game.Click("DeckBuilder/prompt-cancel");
  game.WaitUntilHidden("DeckBuilder/leave-prompt");
  EXPECT_TRUE(game.IsShown("DeckBuilder/vault")) << "KEEP EDITING stays on the builder";
  EXPECT_EQ(DeckCount(), saved + 1) << "and keeps the edit";

  game.Click("DeckBuilder/back");
  game.WaitUntilShown("DeckBuilder/leave-prompt");
  game.Click("DeckBuilder/prompt-discard");
  game.WaitUntilShown("DeckManager/deck-list");
  game.Advance(Seconds(0.5));
  EXPECT_EQ(ChosenId(), id);
  EXPECT_TRUE(ManagerCounts("30 MAIN"));
  EditCards();
  EXPECT_EQ(DeckCount(), saved) << "the discarded edit is gone";

  AddOneCopy();
  const int main = LaneCount("main");
  game.Click("DeckBuilder/save");
  game.WaitUntilShown("DeckBuilder/saved");
  game.Click("DeckBuilder/back");
  game.WaitUntilShown("DeckManager/deck-list");
  EXPECT_FALSE(game.IsShown("DeckBuilder/leave-prompt")) << "nothing is left unsaved";
  game.Advance(Seconds(0.5));
  EXPECT_TRUE(ManagerCounts(std::to_string(main) + " MAIN"));
  game.WaitUntil("the saved deck on the sandbox",
                 [&] { return SandboxMainDeck(token, id) == static_cast<std::size_t>(main); });
  EditCards();
  EXPECT_EQ(DeckCount(), saved + 1) << "the saved edit is the deck's";
}

// A deck saved while the web server cannot be reached stays on the device, and reaches the server
// with the next sign-in once it answers again.
TEST_F(DeckBuilderJourneys, AnEditSavedOfflineReachesTheSandboxOnceItAnswersAgain) {
  const std::string token = SignUp("ashwalker", std::string(kPassword));
  SignIn("ashwalker");
  // The starter decks have gone up before the server goes away.
  game.WaitUntil("the starter decks on the sandbox", [&] {
    return !SandboxActiveDeck(token).empty() && SandboxDecks(token).size() >= 2;
  });
  const std::string id = SandboxActiveDeck(token);
  ASSERT_EQ(SandboxMainDeck(token, id), 30u);
  ToTheDeckManager();
  ASSERT_EQ(ChosenId(), id);
  EditCards();

  Fault(R"({"kind":"outage","path":"*"})");
  AddOneCopy();
  const int main = LaneCount("main");
  game.Click("DeckBuilder/save");
  game.WaitUntilShown("DeckBuilder/saved");
  EXPECT_EQ(Text("DeckBuilder/saved"), "DECK SAVED") << "the device keeps it all the same";
  BackToTheManager();
  EXPECT_TRUE(ManagerCounts(std::to_string(main) + " MAIN"));
  game.Advance(Seconds(2));

  ASSERT_EQ(Send("DELETE", "/sandbox/faults").Status / 100, 2);
  EXPECT_EQ(SandboxMainDeck(token, id), 30u) << "nothing reached the server while it was away";

  // The player comes back later and signs in again: the change goes up with the sign-in.
  game.Restart();
  SignInAgain("ashwalker");
  game.WaitUntil("the edit on the sandbox",
                 [&] { return SandboxMainDeck(token, id) == static_cast<std::size_t>(main); });
  ToTheDeckManager();
  EXPECT_EQ(ChosenId(), id);
  EXPECT_TRUE(ManagerCounts(std::to_string(main) + " MAIN"))
      << "the server's copy did not overwrite the newer one";
}

// A deck edited and made the Active Deck is the one the player brings to a duel against the
// computer, played by pointer to its end.
TEST_F(DeckBuilderJourneys, PlaysTheEditedActiveDeckAgainstTheComputerToTheEnd) {
  const std::string token = SignUp("ashwalker", std::string(kPassword));
  SignIn("ashwalker");
  ToTheDeckManager();
  // The starter deck that is not the Active Deck.
  const std::string first = ChosenId();
  ui::Ref<> other;
  for (const ui::Ref<>& cell : game.Find("DeckManager/decks")->FindAll<ui::Element>("deck-cell"))
    if (cell->Name() != "deck-" + first) other = cell;
  ASSERT_TRUE(other);
  game.Click(other);
  game.WaitUntil("the other deck to be chosen", [&] {
    const ui::Ref<> chosen = Chosen();
    return chosen && chosen->Name() != "deck-" + first;
  });
  const std::string id = ChosenId();
  ASSERT_NE(id, first);
  EditCards();
  const std::string name = Text("DeckBuilder/subject");
  AddOneCopy();
  const int main = LaneCount("main");
  ASSERT_EQ(main, 31);
  game.Click("DeckBuilder/save");
  game.WaitUntilShown("DeckBuilder/saved");
  BackToTheManager();

  ASSERT_TRUE(game.Find("DeckManager/set-active")->IsEnabled());
  game.Click("DeckManager/set-active");
  const auto activeLabel = [&] {
    return game.Find("DeckManager/set-active")->FindByClass<ui::TextElement>("btn__label")->Text();
  };
  game.WaitUntil("the deck to be the Active Deck", [&] { return activeLabel() == "ACTIVE DECK"; });
  game.WaitUntil("the Active Deck on the sandbox", [&] {
    return SandboxActiveDeck(token) == id && SandboxMainDeck(token, id) == 31u;
  });
  std::vector<std::string> nexus;
  // Held: a loop keeps only the last temporary of its range alive, and the cards live in the map.
  const auto decks = SandboxDecks(token);
  for (const json::Value& card : decks.at(id).Root().Find("nexusDeck")->Children())
    nexus.emplace_back(*card.String());
  std::ranges::sort(nexus);

  game.Click("DeckManager/back");
  game.WaitUntilShown("Dashboard/nav-play");
  game.Advance(Seconds(0.5));
  game.Click("Dashboard/nav-play");
  game.WaitUntilShown("Matchmaking/format-vs-ai");
  game.Advance(Seconds(0.5));
  game.Click("Matchmaking/format-vs-ai");
  game.WaitUntilShown("Matchmaking/vsai-panel");
  game.WaitUntil("the edited deck offered against the computer",
                 [&] { return unicode::ToUpper(Text("Matchmaking/vsai-deck/choice")) == name; });
  PinTheDuelSeeds();
  game.Click("Matchmaking/find");
  game.WaitUntil("the duel scene", [] { return scene::Scenes::Active().Name() == "Staged"; });
  game.WaitUntil("the plate to lower", [] { return !presentation::SceneCrossing::Blocking(); });

  scene::Scene& duel = scene::Scenes::Active();
  auto* board = duel.Find<presentation::DuelPresenter>();
  auto* overlay = duel.Find<presentation::DuelUi>();
  auto* eye = duel.Find<scene::Camera>();
  ASSERT_TRUE(board && overlay && overlay->Screen() && eye);
  hosting::QuennathDuelBehaviour& followed = presentation::ProgramSeat::Of(duel);
  presentation::ProgramSeat seat(game, followed, *board, *overlay->Screen());
  std::map<std::string, presentation::KindTally> met;
  presentation::PointerPlayer player(game, *board, *overlay->Screen(), *eye, seat, 7, met);
  std::optional<wire::OwnSideView> opening;
  for (int step = 0; step < 3000 && !seat.Over(); ++step) {
    seat.Pump();
    // The side is read before the player's first decision, its keep or mulligan: until that is
    // answered the duel cannot reach the first turn's setup, so the Main Deck and the hand still
    // hold every card of the deck between them, however late under load the view arrives.
    if (!opening) {
      if (!followed.Showing()) continue;
      opening = followed.Showing()->Own;
    }
    if (seat.Over()) break;
    player.Decide();
  }
  ASSERT_TRUE(seat.Over()) << "the duel is not decided after " << player.Decisions()
                           << " decisions";
  EXPECT_THAT(player.Unreached(), testing::IsEmpty());
  EXPECT_EQ(seat.Refusals(), 0);
  EXPECT_GT(player.Decisions(), 10);

  // The player's side came from the edited deck: its 31 Main Deck cards, and its Nexus Deck.
  ASSERT_TRUE(opening.has_value());
  EXPECT_EQ(opening->Board.MainDeckSize + static_cast<int>(opening->Hand.size()), main);
  std::vector<std::string> held;
  for (const wire::CardView& card : opening->NexusDeck) held.push_back(card.DefinitionId.Value);
  if (opening->Board.LegendZone) held.push_back(opening->Board.LegendZone->DefinitionId.Value);
  std::ranges::sort(held);
  EXPECT_EQ(held, nexus);

  game.WaitUntilShown(presentation::OutcomePanel::OutcomeReturnName);
  game.Click(std::string(presentation::OutcomePanel::OutcomeReturnName));
  game.WaitUntil("the menus", [] { return scene::Scenes::Active().Name() == "Menus"; });
  game.WaitUntil("the plate to lift", [] { return !presentation::SceneCrossing::Blocking(); });
  game.WaitUntilShown("Matchmaking/vsai-panel");
}

}  // namespace
}  // namespace quennath
