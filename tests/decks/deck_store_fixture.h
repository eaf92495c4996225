#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/files.h"
#include "deck_fakes.h"
#include "decks/deck_store.h"
#include "support/temporary_folder.h"

namespace quennath::decks {

/// A deck store over a folder of its own, for the account "ann", with files that can be made to
/// fail and a web API that keeps what it is sent.
class DeckStoreTest : public testing::Test {
 protected:
  std::filesystem::path AccountFolder() const { return folder / "Accounts" / "ann"; }
  std::filesystem::path DeckFile(std::string_view id) const {
    return AccountFolder() / "Decks" / (std::string(id) + ".json");
  }
  std::filesystem::path StateFile() const { return AccountFolder() / "sync.json"; }
  std::string StateText() const { return files::Read(StateFile()); }
  /// The names of the account's deck files, without ".json".
  std::vector<std::string> DeckFiles() const;

  std::unique_ptr<DeckStore> MakeStore() const {
    return std::make_unique<DeckStore>(folder.Path(), disk);
  }
  /// The store as a new run of the program would make it.
  void Restart() {
    store.reset();
    store = MakeStore();
  }

  static DeckDocument Deck(std::string id, std::string name, int cards = 1) {
    DeckDocument deck(std::move(id), std::move(name));
    for (int card = 0; card < cards; ++card) deck.MainDeck().Add("baseset-brave-squire");
    return deck;
  }

  TemporaryFolder folder;
  std::shared_ptr<FaultyFiles> disk = std::make_shared<FaultyFiles>();
  std::shared_ptr<FakeDeckServer> server = std::make_shared<FakeDeckServer>();
  std::unique_ptr<DeckStore> store = MakeStore();
};

inline std::vector<std::string> DeckStoreTest::DeckFiles() const {
  std::vector<std::string> names;
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(AccountFolder() / "Decks", missing))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::ranges::sort(names);
  return names;
}

}  // namespace quennath::decks
