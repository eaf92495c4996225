/*
 * Exercises DeckStore over a temporary folder: what it lists, what it writes to the deck files and
 * the state file, and what it refuses. Most of the tests open the account with a null server, so
 * that changes stay on the device and pile up as pending. Files are also written and read behind
 * the store's back, to plant damaged or foreign ones and to see what really reached the disk. The
 * later tests make a chosen write fail, or leave the traces of a killed run, and then start a
 * second store over the same folder to see what it recovers.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/files.h"
#include "deck_store_fixture.h"
#include "support/log_capture.h"

namespace quennath::decks {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Gives "Name/Id", so that the order of two decks with the same name can be told.
std::vector<std::string> NamesOf(const std::vector<DeckDocument>& decks) {
  std::vector<std::string> names;
  for (const auto& deck : decks) names.push_back(deck.Name + "/" + deck.Id());
  return names;
}

TEST_F(DeckStoreTest, ListsTheDecksThatReadByNameAndLeavesTheOthersWhereTheyLie) {
  store->Open("ann", nullptr);
  // The decks are saved out of order on purpose. The listing ignores case, so alpha comes before
  // Beta, and settles equal names by id, so Same/a comes before Same/b.
  for (auto deck : {Deck("3", "Beta"), Deck("2", "alpha"), Deck("b", "Same"), Deck("a", "Same")})
    store->Save(deck);
  // Valid JSON whose id is a number: it parses, but it is no deck document.
  files::Replace(DeckFile("junk"), "{\"id\": 4}");
  const LogCapture log;

  EXPECT_THAT(NamesOf(store->All()), ElementsAre("alpha/2", "Beta/3", "Same/a", "Same/b"));
  EXPECT_THAT(store->Unreadable(), ElementsAre(DeckFile("junk")));
  EXPECT_TRUE(log.Contains(DeckFile("junk").string() +
                           " is not a deck document in the shape C-DECK states, so that deck is "
                           "not listed. The file is left exactly where it is"));
  EXPECT_FALSE(store->Get("junk"));
  EXPECT_EQ(files::Read(DeckFile("junk")), "{\"id\": 4}");
  EXPECT_EQ(store->Get("3")->Name, "Beta");
}

TEST_F(DeckStoreTest, RecordsEveryChangeAsPendingInTheStateFile) {
  store->Open("ann", nullptr);
  DeckDocument deck = Deck("x", "X");
  store->Save(deck);
  store->Save(deck);
  // Pending changes are kept by deck id, so saving the same deck twice leaves one entry.
  EXPECT_EQ(store->Pending(), 1);
  EXPECT_EQ(StateText(), R"({
  "activeDeck": "",
  "activeDeckPending": false,
  "importAnswered": false,
  "pending": {
    "x": "store"
  }
})");

  store->SetActiveDeck("x");
  // The choice of the Active Deck counts as one pending change, beside the one for deck x.
  EXPECT_EQ(store->Pending(), 2);
  EXPECT_TRUE(store->Delete("x"));
  // The second deletion finds no deck and returns false, and the state below still holds a single
  // entry for x.
  EXPECT_FALSE(store->Delete("x"));
  EXPECT_FALSE(std::filesystem::exists(DeckFile("x")));
  // The deletion takes the place of the "store" entry. As x was the Active Deck and no deck is
  // left, the choice becomes empty but stays pending, since the web API has yet to learn of it.
  EXPECT_EQ(StateText(), R"({
  "activeDeck": "",
  "activeDeckPending": true,
  "importAnswered": false,
  "pending": {
    "x": "delete"
  }
})");
}

TEST_F(DeckStoreTest, ReadsWhatItCanOfTheStateFile) {
  // Each value is judged by itself, so one bad entry does not cost the rest. "upload" is no known
  // change and "../z" cannot name a file, which leaves y's deletion as the one pending change; the
  // text "true" is not taken for a true flag, or there would be two.
  files::Replace(StateFile(), R"({"activeDeck": "y", "activeDeckPending": "true",
      "importAnswered": true, "pending": {"x": "upload", "y": "delete", "../z": "store"}})");
  // The account name is folded to lower case, so "Ann" finds the folder and the state of "ann".
  store->Open("Ann", nullptr);
  EXPECT_EQ(store->Account(), "ann");
  EXPECT_EQ(store->Directory(), AccountFolder() / "Decks");
  EXPECT_EQ(store->ActiveDeck(), "y");
  EXPECT_EQ(store->Pending(), 1);
  EXPECT_FALSE(store->ImportWaiting());

  // Closing forgets the account in memory: reads then answer with nothing, and a change throws, as
  // there is no folder to record it in.
  store->Close();
  EXPECT_EQ(store->Account(), std::nullopt);
  EXPECT_EQ(store->Pending(), 0);
  EXPECT_EQ(store->ActiveDeck(), "");
  EXPECT_THAT(store->All(), IsEmpty());
  EXPECT_THROW(store->SetActiveDeck("y"), InvalidOperationError);
}

TEST_F(DeckStoreTest, KeepsNoDeckWithoutAnAccount) {
  DeckDocument deck = Deck("x", "X");
  EXPECT_THROW(store->Save(deck), InvalidOperationError);
  EXPECT_THROW(store->Create("X"), InvalidOperationError);
  EXPECT_THROW(store->AddReceived(deck), InvalidOperationError);
  EXPECT_THROW(store->Import(std::nullopt), InvalidOperationError);
  // Calls that would make or keep a deck throw without an account, while those that look one up by
  // id answer as if it did not exist.
  EXPECT_FALSE(store->Get("x"));
  EXPECT_FALSE(store->Duplicate("x", "Y"));
  EXPECT_FALSE(store->Rename("x", "Y"));
  EXPECT_FALSE(store->Delete("x"));
  EXPECT_FALSE(store->Active());
  EXPECT_THROW(store->Open("", nullptr), ArgumentError);
  EXPECT_THROW(DeckStore(""), ArgumentError);
}

TEST_F(DeckStoreTest, FitsLongNamesWithoutSplittingACharacter) {
  store->Open("ann", nullptr);
  // The limit is 256 UTF-16 units, not bytes. For the emoji name below, 255 letters and two units
  // make 257, and cutting at 256 would leave half a pair, so the whole emoji goes and 255 letters
  // stay.
  DeckDocument letters = Deck("letters", std::string(300, 'a'));
  store->Save(letters);
  EXPECT_EQ(store->Get("letters")->Name, std::string(256, 'a'));

  // The emoji is two UTF-16 units, the 256th and a 257th.
  DeckDocument emoji = Deck("emoji", std::string(255, 'b') + "\U0001F409");
  store->Save(emoji);
  EXPECT_EQ(store->Get("emoji")->Name, std::string(255, 'b'));
}

TEST_F(DeckStoreTest, MakesTheFirstDeckLeftActiveWhenTheActiveOneGoes) {
  store->Open("ann", nullptr);
  const DeckDocument made = store->Create("Zed");
  // The first deck created becomes active because none was. The decks saved next do not take its
  // place.
  EXPECT_EQ(store->ActiveDeck(), made.Id());
  for (auto deck : {Deck("m", "middle"), Deck("a", "Alpha")}) store->Save(deck);

  EXPECT_TRUE(store->Delete(made.Id()));
  // The new choice follows the listing order: Alpha comes before middle, although middle was saved
  // first. Deleting a deck that is not active leaves the choice alone.
  EXPECT_EQ(store->ActiveDeck(), "a");
  EXPECT_TRUE(store->Delete("m"));
  EXPECT_EQ(store->ActiveDeck(), "a");
  EXPECT_TRUE(store->Delete("a"));
  EXPECT_EQ(store->ActiveDeck(), "");
  EXPECT_THAT(StateText(), HasSubstr("\"activeDeckPending\": true"));
}

TEST_F(DeckStoreTest, CopiesRenamesAndReceivesDecksUnderFreshIds) {
  store->Open("ann", nullptr);
  DeckDocument source = Deck("s", "Source", 3);
  source.Dress().Sleeve = "tidal";
  store->Save(source);

  const auto copy = store->Duplicate("s", std::nullopt);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->Id(), "s");
  // Duplicate without a name keeps the source's, so two decks may share one; a received deck is
  // given a name of its own instead.
  EXPECT_EQ(copy->Name, "Source");
  EXPECT_EQ(store->Get(copy->Id())->Presentation, source.Presentation);
  EXPECT_EQ(store->Rename("s", "Renamed")->Id(), "s");
  EXPECT_EQ(store->Get("s")->Name, "Renamed");

  const auto received = store->AddReceived(Deck("elsewhere", "source"));
  ASSERT_TRUE(received);
  // Names are compared without regard to case. The copy is still called Source, so "source" is
  // taken and becomes "source 2"; with both there, "SOURCE" has to go on to 3.
  EXPECT_EQ(received->Name, "source 2");
  EXPECT_EQ(store->ActiveDeck(), received->Id());
  EXPECT_EQ(DeckStore::UnusedName(store->All(), "SOURCE"), "SOURCE 3");
  EXPECT_EQ(DeckStore::UnusedName({}, "Free"), "Free");
}

TEST_F(DeckStoreTest, ReceivesNoDeckIntoAFullAccount) {
  store->Open("ann", nullptr);
  // The files are written straight into the folder after the account was opened, so the count must
  // come from the disk. With 99 there, one more deck fits and the next is refused with an empty
  // result, leaving 100.
  for (int deck = 0; deck < 99; ++deck)
    files::Replace(DeckFile("d" + std::to_string(deck)),
                   Deck("d" + std::to_string(deck), "D").Write());
  EXPECT_TRUE(store->AddReceived(Deck("x", "X")));
  EXPECT_FALSE(store->AddReceived(Deck("y", "Y")));
  EXPECT_EQ(DeckFiles().size(), 100u);
}

TEST_F(DeckStoreTest, ImportsTheDevicesDecksAsFarAsTheyFit) {
  // With 98 decks in the account there is room for two more. The device's first two go in, the
  // third stays because the account is full, and the fourth because it is not a deck. A device
  // file is removed only when its deck was imported.
  for (int deck = 0; deck < 98; ++deck)
    files::Replace(DeckFile("d" + std::to_string(deck)),
                   Deck("d" + std::to_string(deck), "D").Write());
  const auto device = folder / "Decks";
  files::Replace(device / "1.json", Deck("d0", "Taken id").Write());
  files::Replace(device / "2.json", Deck("fresh", "Fresh").Write());
  files::Replace(device / "3.json", Deck("left", "Left").Write());
  files::Replace(device / "4.json", "not a deck");
  store->Open("ann", nullptr);
  EXPECT_TRUE(store->ImportWaiting());

  // The argument is the id of the device's Active Deck. It has to be followed to the id its deck
  // receives, because the account's own d0 is a different deck.
  EXPECT_EQ(store->Import("d0"), 2);
  EXPECT_FALSE(store->ImportWaiting());
  EXPECT_FALSE(std::filesystem::exists(device / "1.json"));
  EXPECT_FALSE(std::filesystem::exists(device / "2.json"));
  EXPECT_TRUE(std::filesystem::exists(device / "3.json"));
  EXPECT_TRUE(std::filesystem::exists(device / "4.json"));
  EXPECT_TRUE(store->Get("fresh"));
  // The device's Active Deck came in under a new id, as its own was taken.
  EXPECT_NE(store->ActiveDeck(), "d0");
  EXPECT_EQ(store->Active()->Name, "Taken id");
  EXPECT_THAT(StateText(), HasSubstr("\"importAnswered\": true"));
}

TEST_F(DeckStoreTest, LetsNoIdOrAccountNameReachOutsideItsFolder) {
  // The last id needs its length given, as the literal would otherwise end at the null character.
  // "../sync" matters most: with ".json" added, it leads from the Decks folder to the account's
  // own state file.
  const std::vector<std::string> crooked{
      ".", "..", "../sync", "a/b", "a\\b", "/etc", std::string("a\0b", 3)};
  store->Open("ann", nullptr);
  DeckDocument kept = Deck("kept", "Kept");
  store->Save(kept);
  const std::string state = StateText();
  for (const std::string& id : crooked) {
    EXPECT_FALSE(store->Get(id)) << id;
    EXPECT_FALSE(store->Delete(id)) << id;
    DeckDocument deck(id, "Crooked");
    EXPECT_THROW(store->Save(deck), ArgumentError) << id;
    // A refused Open leaves the account that was open as it is; the checks after the loop still
    // find ann's deck.
    EXPECT_THROW(store->Open(id, nullptr), ArgumentError) << id;
  }
  EXPECT_EQ(StateText(), state);

  // The file name is harmless here and the id inside it is not. The deck is left out of the
  // listing, since its id is what a later save or deletion would use.
  files::Replace(DeckFile("inside"), Deck("../sync", "Crooked inside").Write());
  EXPECT_THAT(NamesOf(store->All()), ElementsAre("Kept/kept"));

  files::Replace(folder / "Decks" / "old.json", Deck("../sync", "Imported").Write());
  // An import can keep such a deck, because it gives it a fresh id of 36 characters, and the file
  // written under that id parses.
  EXPECT_EQ(store->Import(std::nullopt), 1);
  const auto all = store->All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Name, "Imported");
  EXPECT_EQ(all[0].Id().size(), 36u);
  EXPECT_TRUE(DeckDocument::Parse(files::Read(DeckFile(all[0].Id()))));
  EXPECT_THAT(StateText(), HasSubstr("\"importAnswered\": true"));
}

/// Makes the same changes with each of their writes failing in turn, then starts again and
/// syncs: every deck that the player could see after the failure, and every one whose save
/// returned, is on the device and on the web API.
TEST_F(DeckStoreTest, ASaveThatFailsAtAnyWriteLosesNoDeck) {
  // The loop has no fixed end. If the changes make n writes, rounds 1 to n each lose a different
  // one, and round n + 1 meets no failure and stops. A write added to the store later is thus
  // covered without a change here.
  for (int failing = 1;; ++failing) {
    const TemporaryFolder root;
    auto files = std::make_shared<FaultyFiles>();
    auto web = std::make_shared<FakeDeckServer>();
    auto first = std::make_unique<DeckStore>(root.Path(), files);
    first->BeginAsync("ann", web);
    DeckDocument old = Deck("old", "Old");
    first->Save(old);
    Settle();

    // FailAt counts from the first write of these files, so the writes of the setup are added:
    // after 7 of them, round 2 fails the 9th.
    files->FailAt = files->Writes + failing;
    bool oldSaved = false;
    try {
      DeckDocument fresh = Deck("new", "New");
      first->Save(fresh);
      old.MainDeck().Add("baseset-blacksmith");
      first->Save(old);
      // Reached only if both saves returned, so it vouches for the new deck as well as the changed
      // one.
      oldSaved = true;
    } catch (const IoError&) {
    }
    Settle();
    // Settle has run by now, so a failure in the upload that follows the saves counts too, not
    // only one inside them.
    const bool injected = files->Failed;
    files->FailAt = 0;
    std::vector<std::string> seen;
    for (const DeckDocument& deck : first->All()) seen.push_back(deck.Id());
    EXPECT_THAT(seen, testing::Contains("old")) << failing;
    if (oldSaved) EXPECT_THAT(seen, testing::Contains("new")) << failing;

    // The first store is gone before the second is made, as two runs of the program would follow
    // each other.
    first.reset();
    const auto second = std::make_unique<DeckStore>(root.Path(), files);
    second->BeginAsync("ann", web);
    Settle();

    for (const std::string& id : seen) {
      const auto kept = second->Get(id);
      ASSERT_TRUE(kept) << id << " at write " << failing;
      ASSERT_TRUE(web->Stored.contains(id)) << id << " at write " << failing;
      // Comparing card counts shows that the web API holds the same version as the device, and not
      // just some deck of that id: the old deck has one card before the change and two after it.
      EXPECT_EQ(web->Stored.at(id).MainDeck.size(), kept->MainDeck().Count()) << failing;
    }
    if (oldSaved) EXPECT_EQ(second->Get("old")->MainDeck().Count(), 2u) << failing;
    if (!injected) break;
  }
}

/// A run that ends between recording a change and touching the deck's file, as a write that
/// fails there shows: the next run finishes a deletion, with the choice of a new Active Deck when
/// the deleted one was active, and keeps a deck that was never written pending, passing it by as
/// any missing deck file is.
TEST_F(DeckStoreTest, TheNextRunFinishesAChangeThatWasCutShortAtItsFile) {
  store->BeginAsync("ann", server);
  DeckDocument gone = Deck("gone", "Gone");
  store->Save(gone);
  DeckDocument kept = Deck("kept", "Kept");
  store->Save(kept);
  store->SetActiveDeck("gone");
  Settle();
  // Makes sure the web API had the deck, so that its absence at the end shows that the deletion
  // was sent.
  ASSERT_TRUE(server->Stored.contains("gone"));

  // A change makes its record in the state file first and touches the deck's file second, so the
  // second write from here is the one at the deck.
  disk->FailAt = disk->Writes + 2;  // the deletion is recorded, and its file stays
  EXPECT_THROW(store->Delete("gone"), IoError);
  disk->FailAt = disk->Writes + 2;  // the new deck is recorded, and never written
  DeckDocument unwritten = Deck("unwritten", "Unwritten");
  EXPECT_THROW(store->Save(unwritten), IoError);
  disk->FailAt = 0;

  Restart();
  store->BeginAsync("ann", server);
  Settle();
  // What is left is the deck never written: its entry stays, and nothing is sent for it as there
  // is no file to read.
  EXPECT_EQ(store->Pending(), 1);
  EXPECT_THAT(DeckFiles(), ElementsAre("kept"));
  EXPECT_FALSE(server->Stored.contains("gone"));
  EXPECT_FALSE(server->Stored.contains("unwritten"));
  EXPECT_EQ(store->ActiveDeck(), "kept");
  EXPECT_EQ(server->Active, "kept");
}

/// A run killed in the middle of a write leaves the temporary of the file it was replacing; the
/// next run's store takes those of the account's folders away when it opens the account.
TEST_F(DeckStoreTest, OpeningAnAccountSweepsTheTemporariesThatAKilledRunLeft) {
  store->Open("ann", nullptr);
  DeckDocument deck = Deck("kept", "Kept");
  store->Save(deck);
  // Age tells a leftover from a write that may still be going on. The two files dated an hour back
  // are swept, one in each folder, and the one just written is left alone.
  const auto earlier = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& left : {AccountFolder() / ".0123456789abcdef.tmp",
                           AccountFolder() / "Decks" / ".fedcba9876543210.tmp"}) {
    files::Replace(left, "{\"half\": ");
    // Set after the contents, because writing the file would make it new again.
    std::filesystem::last_write_time(left, earlier);
  }
  files::Replace(AccountFolder() / "Decks" / ".00000000aaaaaaaa.tmp", "under way");

  Restart();
  store->Open("ann", nullptr);
  EXPECT_FALSE(std::filesystem::exists(AccountFolder() / ".0123456789abcdef.tmp"));
  EXPECT_FALSE(std::filesystem::exists(AccountFolder() / "Decks" / ".fedcba9876543210.tmp"));
  EXPECT_TRUE(std::filesystem::exists(AccountFolder() / "Decks" / ".00000000aaaaaaaa.tmp"));
  EXPECT_THAT(DeckFiles(), ElementsAre("kept"));
  EXPECT_TRUE(std::filesystem::exists(StateFile()));
}

}  // namespace
}  // namespace quennath::decks
