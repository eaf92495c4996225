/*
 * Runs a DeckStore against FakeDeckServer and checks how the device's decks and the web API's come
 * to agree. Signing in asks for the list, merges it with the device's files, and then sends what
 * is pending in an upload pass: the decks first, the Active Deck last. Tests read the order of
 * calls from the server's `Calls`, and set `Holding` to stop a call midway and change decks before
 * releasing it. Others make the server fail or refuse, lose the state file, or fail a single
 * write, and then sign in again. A change must stay pending until the web API has taken it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/files.h"
#include "deck_store_fixture.h"
#include "decks/starter_decks.h"
#include "rules/cards/card_set.h"
#include "support/log_capture.h"

namespace quennath::decks {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using ServerDeck = DeckServer::Deck;

// One card and nothing else: no finishes and no presentation, as the smallest deck the web API
// could list.
ServerDeck OnServer(std::string id, std::string name) {
  return {.Id = id, .Name = std::move(name), .MainDeck = {"baseset-brave-squire"}};
}

class DeckSyncTest : public DeckStoreTest {
 protected:
  // Signs in and lets the list, the merge and the uploads run to their end. Tests that hold calls
  // back turn that on after this, so that the sign-in itself is over.
  void Begin() {
    store->BeginAsync("ann", server);
    Settle();
  }

  // Puts the deck on the web API directly, so that `Calls` shows only what the store asked for.
  void Listed(ServerDeck deck) { server->Stored.insert_or_assign(deck.Id, std::move(deck)); }
};

TEST_F(DeckSyncTest, SeedsANewAccountWithTheStarterDecksAndSendsThem) {
  store->SetStarters(std::make_shared<StarterDecks>([] { return rules::Catalogue(); }));
  Begin();
  EXPECT_THAT(DeckFiles(), ElementsAre("starter-mercenaries", "starter-rise-of-the-phoenix"));
  EXPECT_EQ(store->ActiveDeck(), "starter-mercenaries");
  // The choice goes last, after the decks, so the web API already has the deck it names.
  EXPECT_THAT(server->Calls,
              ElementsAre("list", "store starter-mercenaries", "store starter-rise-of-the-phoenix",
                          "active starter-mercenaries"));
  EXPECT_EQ(server->Stored.at("starter-mercenaries").MainDeck.size(), 30u);
  EXPECT_EQ(server->Active, "starter-mercenaries");
  EXPECT_EQ(store->Pending(), 0);

  // Seeded once: a second sign-in finds both and sends nothing more.
  server->Calls.clear();
  Begin();
  EXPECT_THAT(server->Calls, ElementsAre("list"));
}

TEST_F(DeckSyncTest, MergesTheWebCopiesWithWhatTheDeviceChanged) {
  Listed(OnServer("web", "From the web"));
  Listed(OnServer("edited", "Web copy"));
  server->Active = "web";
  store->Open("ann", nullptr);
  DeckDocument edited = Deck("edited", "Device copy");
  store->Save(edited);
  // This file is written past the store, so no change is pending for it. That is how a deck looks
  // that was synced before and has since been deleted elsewhere: the list does not have it, and
  // the merge takes it off the device.
  files::Replace(DeckFile("gone"), Deck("gone", "Gone").Write());
  files::Replace(DeckFile("other"), Deck("not-other", "Another id").Write());
  files::Replace(DeckFile("broken"), "{");

  Begin();
  // "other" holds a deck with a different id and "broken" holds no deck, so the merge leaves both
  // files alone. Only a file that reads as the deck it is named after can be removed.
  EXPECT_THAT(DeckFiles(), ElementsAre("broken", "edited", "other", "web"));
  // The device's copy wins because its change was still pending; "web" had none and is taken as it
  // comes.
  EXPECT_EQ(store->Get("edited")->Name, "Device copy");
  EXPECT_EQ(server->Stored.at("edited").Name, "Device copy");
  EXPECT_EQ(store->Get("web")->Name, "From the web");
  EXPECT_EQ(store->ActiveDeck(), "web");
  EXPECT_EQ(store->Pending(), 0);

  // A choice made on the device outlives the web's until it is sent.
  server->Down = FakeDeckServer::Unreachable();
  store->SetActiveDeck("edited");
  server->Down = nullptr;
  store->RefreshAsync();
  Settle();
  EXPECT_EQ(store->ActiveDeck(), "edited");
  // The web's choice is emptied, so the "edited" found at the end must come from this upload. It
  // also shows that the refresh left the choice pending and did not send it.
  server->Active.reset();
  store->UploadAsync();
  Settle();
  EXPECT_EQ(server->Active, "edited");
}

TEST_F(DeckSyncTest, ConvertsDecksBothWays) {
  ServerDeck odd = OnServer("odd", "Odd");
  odd.MainDeck = {"a", "b"};
  // One finish for two cards does not match, so the whole list is dropped and even the first card
  // is plain. In the Nexus list the lengths agree, and only the unknown "shiny" falls back to
  // NonFoil.
  odd.MainFinishes = std::vector<std::string>{"foil"};
  odd.NexusDeck = {"c", "d"};
  odd.NexusFinishes = std::vector<std::string>{"signature", "shiny"};
  odd.Presentation = DeckServer::Presentation{.Sleeve = "",
                                              .Playmat = "felt",
                                              .Arena = std::nullopt,
                                              .Featured = {"a", std::nullopt, "", "d", "e"}};
  Listed(odd);
  Begin();
  const auto read = store->Get("odd");
  ASSERT_TRUE(read && read->Presentation);
  EXPECT_TRUE(read->MainDeck().AllNonFoil());
  EXPECT_THAT(read->NexusDeck().Finishes(), ElementsAre(Finish::Signature, Finish::NonFoil));
  EXPECT_EQ(read->Presentation->Sleeve, std::nullopt);
  EXPECT_EQ(read->Presentation->Playmat, "felt");
  EXPECT_THAT(read->Presentation->Featured(),
              ElementsAre(std::optional<std::string>("a"), std::nullopt, std::nullopt));

  DeckDocument sent("sent", "Sent");
  sent.MainDeck().Add("a");
  sent.NexusDeck().Add("b", Finish::Foil);
  // The middle of the three places; the others are sent as empty places, so that the card keeps
  // its position.
  sent.Dress().Feature(1, "b");
  store->Save(sent);
  Settle();
  EXPECT_EQ(server->Stored.at("sent"),
            (ServerDeck{.Id = "sent",
                        .Name = "Sent",
                        .MainDeck = {"a"},
                        .NexusDeck = {"b"},
                        .MainFinishes = std::nullopt,
                        .NexusFinishes = std::vector<std::string>{"foil"},
                        .Presentation = DeckServer::Presentation{
                            .Featured = {std::nullopt, "b", std::nullopt}}}));
}

TEST_F(DeckSyncTest, SendsManySavesDuringAPassWithOneMorePass) {
  Begin();
  server->Holding = true;
  DeckDocument deck = Deck("x", "X");
  store->Save(deck);
  for (int save = 0; save < 3; ++save) store->Save(deck);
  // The first save began a pass that now waits at "store x". The three saves after it and this
  // upload all share the one pass queued behind it, so four saves cost two calls.
  const auto everything = store->UploadAsync();
  EXPECT_TRUE(server->Release("store x"));
  // The deck changed while it was on its way, so it is still pending and goes again.
  EXPECT_EQ(store->Pending(), 1);
  EXPECT_TRUE(server->Release("store x"));
  EXPECT_EQ(server->Held(), 0u);
  // The task ends with the queued pass, not with the one that was running when it was asked for.
  EXPECT_TRUE(everything.IsDone());
  EXPECT_THAT(server->Calls, ElementsAre("list", "store x", "store x"));
  EXPECT_EQ(store->Pending(), 0);
}

TEST_F(DeckSyncTest, SendsTheNewestChangeOfADeckThatChangedDuringThePass) {
  Listed(OnServer("b", "B"));
  store->Open("ann", nullptr);
  DeckDocument b = Deck("b", "B");
  // Saved and then deleted, b is pending as a deletion when the pass below begins.
  store->Save(b);
  store->Delete("b");
  DeckDocument a = Deck("a", "A");
  store->Save(a);

  server->Holding = true;
  // Opening with a server links the account without asking for the list, which is why no "list" is
  // among the calls.
  store->Open("ann", server);
  store->UploadAsync();
  // Saved again while the pass, which began with its deletion, is sending another deck.
  store->Save(b);
  EXPECT_TRUE(server->Release("store a"));
  // The pass looks up what is pending for a deck when its turn comes. Had it kept to what it found
  // at the start, it would send b's deletion here, and the web API would lose a deck that the
  // device has.
  EXPECT_TRUE(server->Release("store b"));
  EXPECT_EQ(server->Held(), 0u);
  EXPECT_THAT(server->Calls, ElementsAre("store a", "store b"));
  EXPECT_TRUE(server->Stored.contains("b"));
  EXPECT_EQ(store->Pending(), 0);
}

TEST_F(DeckSyncTest, SendsOnlyTheDeletionOfADeckSavedAndDeletedOffline) {
  store->Open("ann", nullptr);
  DeckDocument deck = Deck("x", "X");
  store->Save(deck);
  store->Delete("x");
  EXPECT_THAT(server->Calls, IsEmpty());
  Begin();
  // The deletion replaced the save in the state file, so the deck itself is never sent. The
  // deletion goes out even though the web API never had x, and is then settled.
  EXPECT_THAT(server->Calls, ElementsAre("list", "delete x"));
  EXPECT_EQ(store->Pending(), 0);
}

TEST_F(DeckSyncTest, KeepsTheDevicesDecksWhileTheServerCannotBeReached) {
  store->SetStarters(std::make_shared<StarterDecks>([] { return rules::Catalogue(); }));
  store->Open("ann", nullptr);
  DeckDocument deck = Deck("mine", "Mine");
  store->Save(deck);
  server->Down = FakeDeckServer::Unreachable();
  const LogCapture log;
  Begin();
  // No starter decks appear, because without the list the store cannot know that the account is
  // new.
  EXPECT_THAT(DeckFiles(), ElementsAre("mine"));
  EXPECT_TRUE(
      log.Contains("The web server at http://127.0.0.1:9 did not answer; the decks are "
                   "this device's until it answers"));
  EXPECT_TRUE(
      log.Contains("The web server at http://127.0.0.1:9 did not answer; the change stays "
                   "on this device and goes with the next upload"));
  EXPECT_THAT(StateText(), HasSubstr("\"mine\": \"store\""));
}

TEST_F(DeckSyncTest, GoesOnPastARefusedDeck) {
  store->Open("ann", nullptr);
  for (auto deck : {Deck("a", "A"), Deck("b", "B")}) store->Save(deck);
  store->SetActiveDeck("b");
  server->Failures["store a"] = FakeDeckServer::Refusal("deck_too_large");
  const LogCapture log;
  Begin();
  // A refusal concerns one deck, so the pass goes on with b and the choice. A server that does not
  // answer ends the pass instead.
  EXPECT_THAT(server->Calls, ElementsAre("list", "store a", "store b", "active b"));
  EXPECT_TRUE(log.Contains("the web server refused deck a with deck_too_large; it stays pending"));
  EXPECT_EQ(store->Pending(), 1);

  server->Failures["active b"] = FakeDeckServer::Refusal("no_such_deck");
  // Choosing the same deck again makes the choice pending once more and starts a pass. Deck a is
  // still refused, so with the refused choice two changes are left.
  store->SetActiveDeck("b");
  Settle();
  EXPECT_TRUE(
      log.Contains("the web server refused the Active Deck b with no_such_deck; it stays "
                   "pending and is sent again"));
  EXPECT_EQ(store->Pending(), 2);
}

TEST_F(DeckSyncTest, ClearsAnEmptyActiveDeckChoiceWithoutSendingIt) {
  store->Open("ann", nullptr);
  const DeckDocument only = store->Create("Only");
  store->Delete(only.Id());
  // The deletion and the now empty choice. The choice has no call of its own: it clears once the
  // deletion has gone through.
  EXPECT_EQ(store->Pending(), 2);
  Begin();
  EXPECT_THAT(server->Calls, ElementsAre("list", "delete " + only.Id()));
  EXPECT_EQ(store->Pending(), 0);
}

/// The web API forgets its Active Deck only when that deck's deletion reaches it, so an empty
/// choice that clears before then lets the next sign-in take the deleted deck back as active.
TEST_F(DeckSyncTest, KeepsAnEmptyActiveDeckPendingUntilTheDeletionsReachTheServer) {
  Begin();
  DeckDocument only = Deck("only", "Only");
  store->Save(only);
  store->SetActiveDeck("only");
  Settle();
  ASSERT_EQ(server->Active, "only");

  // The deletion is refused once (the session had ended), then the player signs in again.
  server->Failures["delete only"] = FakeDeckServer::Refusal("unauthenticated");
  store->Delete("only");
  Settle();
  // The refused deletion holds the empty choice back with it. If the choice had cleared by itself,
  // the list of the next sign-in, which still names "only" as active, would bring it back.
  EXPECT_EQ(store->Pending(), 2);
  server->Failures.clear();
  Begin();
  EXPECT_EQ(store->ActiveDeck(), "");
  EXPECT_FALSE(server->Active);
  EXPECT_EQ(store->Pending(), 0);

  // The last deck deleted while a pass is sending it, and the program ending before the pass
  // queued behind has sent the deletion.
  DeckDocument again = Deck("again", "Again");
  store->Save(again);
  store->SetActiveDeck("again");
  Settle();
  server->Holding = true;
  store->Save(again);
  store->Delete("again");
  // Completes the pass that was sending the deck, so the web API has it and still calls it active.
  // The deletion belongs to the queued pass, whose call is held and never answered before the
  // restart.
  EXPECT_TRUE(server->Release("store again"));
  Restart();
  server->Holding = false;
  Begin();
  EXPECT_EQ(store->ActiveDeck(), "");
  EXPECT_FALSE(server->Active);
  EXPECT_EQ(store->Pending(), 0);
}

TEST_F(DeckSyncTest, SendsNothingWithoutALinkAndKeepsItPending) {
  store->Open("ann", nullptr);
  DeckDocument deck = Deck("x", "X");
  store->Save(deck);
  store->SetActiveDeck("x");
  store->RefreshAsync();
  store->UploadAsync();
  Settle();
  // Without a link, refreshing and uploading do nothing and fail nothing; both changes wait in the
  // state file.
  EXPECT_EQ(store->Pending(), 2);

  Restart();
  Begin();
  // The new store made neither change itself, so it can know of them only through the state file.
  EXPECT_THAT(server->Calls, ElementsAre("list", "store x", "active x"));
}

TEST_F(DeckSyncTest, LogsAFailedPassForEachUploadThatWaitedOnIt) {
  Begin();
  server->Holding = true;
  DeckDocument deck = Deck("x", "X");
  // The first save starts a pass, and the second and third both wait on the one queued behind it.
  store->Save(deck);
  store->Save(deck);
  store->Save(deck);
  const LogCapture log;
  server->Release("store x");
  // Only the queued pass fails. Its failure is logged once for each of the two saves that waited
  // on it, and the first save, whose pass went through, logs nothing.
  server->Release("store x", FakeDeckServer::Unreachable());
  const auto lines = log.Lines();
  EXPECT_EQ(std::ranges::count(lines,
                               "The web server at http://127.0.0.1:9 did not answer; the "
                               "change stays on this device and goes with the next upload"),
            2);
}

TEST_F(DeckSyncTest, KeepsWhatChangedWhileTheListWasOnItsWay) {
  Listed(OnServer("x", "Old"));
  server->Active = "x";
  Begin();
  server->Holding = true;
  // The list is now held, and stays on its way until all the changes below have been made and
  // sent.
  store->RefreshAsync();

  DeckDocument x = Deck("x", "New");
  store->Save(x);
  DeckDocument y = Deck("y", "Made meanwhile");
  store->Save(y);
  store->SetActiveDeck("y");
  // The first pass sends x and the new choice, the one queued behind it y.
  for (const char* call : {"store x", "active y", "store y"})
    EXPECT_TRUE(server->Release(call)) << call;
  // Nothing is pending any more when the list arrives, so pending changes alone cannot protect
  // these decks. The store has to remember what changed since it asked; otherwise the old list
  // would put "Old" back, remove y and make x active again.
  EXPECT_EQ(store->Pending(), 0);

  // The list was made before any of that, and now arrives.
  server->Release("list");
  EXPECT_EQ(store->Get("x")->Name, "New");
  EXPECT_TRUE(store->Get("y"));
  EXPECT_EQ(store->ActiveDeck(), "y");
}

/// A change that was on its way when the list was asked for may reach the web API before the
/// list is made or after: the list cannot tell, so the device's copy stands.
TEST_F(DeckSyncTest, KeepsWhatWasOnItsWayWhenTheListWasAskedFor) {
  Listed(OnServer("x", "Old"));
  server->Active = "x";
  Begin();
  server->Holding = true;
  DeckDocument x = Deck("x", "New");
  store->Save(x);
  DeckDocument y = Deck("y", "Made before the list");
  store->Save(y);
  store->SetActiveDeck("y");
  // Asked for after the saves, while the first of them is still held. Looking only at changes made
  // after this point would miss all three.
  store->RefreshAsync();
  for (const char* call : {"store x", "active y", "store y"})
    EXPECT_TRUE(server->Release(call)) << call;
  EXPECT_EQ(store->Pending(), 0);

  // The list was made before any of that reached the web API.
  EXPECT_TRUE(server->Release("list"));
  EXPECT_EQ(store->Get("x")->Name, "New");
  EXPECT_TRUE(store->Get("y"));
  EXPECT_EQ(store->ActiveDeck(), "y");
}

TEST_F(DeckSyncTest, SendsRatherThanDeletesAfterTheStateFileWasLost) {
  store->Open("ann", nullptr);
  DeckDocument unsent = Deck("unsent", "Never sent");
  store->Save(unsent);
  store.reset();
  // Cut off in the middle of a value, so nothing in it can be read. The deck's file is still
  // there, but the record that it was never sent is gone.
  files::Replace(StateFile(), "{\"activeDeck\": \"uns");

  // A refresh that fails, and a change made meanwhile, do not forget that the state was lost.
  store = MakeStore();
  server->Down = FakeDeckServer::Unreachable();
  const LogCapture log;
  Begin();
  EXPECT_TRUE(log.Contains(StateFile().string() +
                           " could not be read, so this account starts with no pending deck "
                           "changes"));
  // This save writes a new state file that reads well. The restart after it therefore shows that
  // the loss is itself recorded, and not just noticed from a damaged file.
  DeckDocument other = Deck("other", "Other");
  store->Save(other);
  Restart();

  server->Down = nullptr;
  Begin();
  EXPECT_THAT(DeckFiles(), ElementsAre("other", "unsent"));
  // Usually a deck that is neither pending nor on the list is removed from the device. After a
  // loss that rule could destroy the only copy, so such decks are sent instead.
  EXPECT_TRUE(server->Stored.contains("unsent"));
  EXPECT_EQ(store->Pending(), 0);

  // Once settled, the usual rule holds again.
  server->Stored.erase("unsent");
  Begin();
  EXPECT_THAT(DeckFiles(), ElementsAre("other"));
}

TEST_F(DeckSyncTest, APassOfAStoreThatIsGoneWritesNothing) {
  Begin();
  server->Holding = true;
  DeckDocument deck = Deck("x", "X");
  store->Save(deck);
  // The store goes while its call is unanswered, so the rest of the pass runs without it. It must
  // not touch the state file, which by then may belong to a newer store.
  store.reset();
  const std::string state = StateText();
  EXPECT_TRUE(server->Release("store x"));
  EXPECT_EQ(StateText(), state);
  // The web API took the deck but the device has not noted it, so x stays pending and the next run
  // sends it again, which does no harm.
  EXPECT_THAT(state, HasSubstr("\"x\": \"store\""));
}

// Each id that cannot name a file is passed by with a warning, and the decks after it are kept.
TEST_F(DeckSyncTest, TakesNoCrookedIdFromTheServer) {
  LogCapture log;
  Listed(OnServer("../sync", "Crooked"));
  Listed(OnServer("", "Empty"));
  Listed(OnServer(std::string(10'000, 'x'), "Longer than any file name"));
  Listed(OnServer("fine", "Fine"));
  // The active choice names a deck that the merge passes by, so it must not become the device's
  // choice either.
  server->Active = "../sync";
  Begin();
  EXPECT_THAT(DeckFiles(), ElementsAre("fine"));
  EXPECT_THAT(log.Lines(log::Level::Warning),
              Contains(HasSubstr("cannot name a file, so this device keeps no copy of it: \"xxx"))
                  .Times(1));
  EXPECT_THAT(log.Lines(log::Level::Error), IsEmpty());
  EXPECT_TRUE(DeckDocument::Parse(files::Read(AccountFolder() / "Decks" / "fine.json")));
  EXPECT_FALSE(store->Active());
  // Turning the ids down leaves no trace: nothing is queued to be sent or deleted for them.
  EXPECT_THAT(StateText(), HasSubstr("\"pending\": {}"));
}

/// A sign-in whose writes fail one after another, then a second one: no deck on the device or on
/// the web API is missing at the end, and each side holds the other's.
TEST_F(DeckSyncTest, ASyncThatFailsAtAnyWriteLosesNoDeck) {
  for (int failing = 1;; ++failing) {
    const TemporaryFolder root;
    auto files = std::make_shared<FaultyFiles>();
    auto web = std::make_shared<FakeDeckServer>();
    web->Stored["web"] = OnServer("web", "Web");
    web->Stored["synced"] = OnServer("synced", "Synced");
    web->Active = "synced";
    {
      DeckStore offline(root.Path(), files);
      offline.Open("ann", nullptr);
      DeckDocument synced = Deck("synced", "Synced");
      offline.Save(synced);
      DeckDocument local = Deck("local", "Local");
      offline.Save(local);
      // Deleting and saving again must leave "synced" pending as a save. A deletion left over from
      // this would take the deck off the web API at the sign-in.
      offline.Delete("synced");
      offline.Save(synced);
    }

    // Set after the offline store is gone, so that round 1 fails the first write of the sign-in,
    // round 2 the second, and so on.
    files->FailAt = files->Writes + failing;
    {
      DeckStore first(root.Path(), files);
      first.SetStarters(std::make_shared<StarterDecks>([] { return rules::Catalogue(); }));
      first.BeginAsync("ann", web);
      Settle();
    }
    const bool injected = files->Failed;

    DeckStore second(root.Path(), files);
    // The starters are offered again, so a seeding cut short by the failed write can be completed
    // by this sign-in.
    second.SetStarters(std::make_shared<StarterDecks>([] { return rules::Catalogue(); }));
    second.BeginAsync("ann", web);
    Settle();

    for (const char* id :
         {"web", "synced", "local", "starter-mercenaries", "starter-rise-of-the-phoenix"}) {
      EXPECT_TRUE(second.Get(id)) << id << " at write " << failing;
      EXPECT_TRUE(web->Stored.contains(id)) << id << " at write " << failing;
    }
    // The first round in which the sign-in ends before reaching the chosen write has nothing left
    // to fail, and its checks are those of an undisturbed sync.
    if (!injected) break;
  }
}

}  // namespace
}  // namespace quennath::decks
