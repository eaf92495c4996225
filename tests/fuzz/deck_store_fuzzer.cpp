// Any bytes, as an account's sync state and deck files, open as a deck store without throwing.
// The input is cut at NUL bytes: the first piece is "sync.json", each other piece a deck file.
// What the store writes back reads the same in a store opened after it: the Active Deck, the
// changes waiting to be sent, and every deck that it read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decks/deck_document.h"
#include "decks/deck_files.h"
#include "decks/deck_store.h"

namespace quennath::decks {
namespace {

namespace fs = std::filesystem;

/// Whole files in memory.
class MemoryFiles final : public DeckFiles {
 public:
  std::optional<std::string> Read(const fs::path& file) override {
    const auto found = files_.find(file.lexically_normal());
    if (found == files_.end()) return std::nullopt;
    return found->second;
  }
  void Replace(const fs::path& file, std::string_view contents) override {
    files_.insert_or_assign(file.lexically_normal(), std::string(contents));
  }
  bool Remove(const fs::path& file) override { return files_.erase(file.lexically_normal()) > 0; }
  bool Exists(const fs::path& file) override { return files_.contains(file.lexically_normal()); }
  std::vector<fs::path> List(const fs::path& folder, std::string_view extension) override {
    std::vector<fs::path> listed;
    const fs::path within = folder.lexically_normal();
    for (const auto& [file, contents] : files_)
      if (file.parent_path() == within && file.string().ends_with(extension))
        listed.push_back(file);
    return listed;
  }

 private:
  std::map<fs::path, std::string> files_;
};

const fs::path kRoot = "/decks";
const fs::path kAccount = kRoot / DeckStore::AccountsFolderName / "duelist";

void Lay(MemoryFiles& files, std::string_view input) {
  int deck = 0;
  bool state = true;
  while (true) {
    const std::size_t end = input.find('\0');
    const std::string_view piece = input.substr(0, end);
    files.Replace(state
                      ? kAccount / DeckStore::StateFileName
                      : kAccount / DeckStore::FolderName /
                            ("deck-" + std::to_string(deck++) + std::string(DeckStore::Extension)),
                  piece);
    state = false;
    if (end == std::string_view::npos) return;
    input.remove_prefix(end + 1);
  }
}

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace
}  // namespace quennath::decks

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath::decks;
  const auto files = std::make_shared<MemoryFiles>();
  Lay(*files, std::string_view(reinterpret_cast<const char*>(data), size));

  DeckStore first(kRoot, files);
  first.Open("duelist", nullptr);
  const std::vector<DeckDocument> read = first.All();
  static_cast<void>(first.Active());
  // The store lists only decks whose ids can name their files, so each can be saved. It does not
  // hold a document's id to its file's name, so two files may list one id: the last saved holds.
  std::map<std::string, DeckDocument> saved;
  for (DeckDocument deck : read) {
    first.Save(deck);
    saved.insert_or_assign(deck.Id(), deck);
  }
  first.SetActiveDeck(first.ActiveDeck());

  DeckStore second(kRoot, files);
  second.Open("duelist", nullptr);
  Require(second.ActiveDeck() == first.ActiveDeck());
  Require(second.Pending() == first.Pending());
  for (const auto& [id, deck] : saved) {
    if (!first.Get(id)) continue;
    const auto again = second.Get(deck.Id());
    Require(again && again->Id() == deck.Id() && again->MainDeck() == deck.MainDeck());
  }
  return 0;
}
