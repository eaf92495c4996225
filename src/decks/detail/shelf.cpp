/*
 * Holds one account's deck files and the state file beside them, and keeps the two in step across
 * runs. Construction sweeps leftovers, loads the state and then carries out deletions that were
 * recorded but not finished. Each change raises a version and is persisted at once; it is settled
 * only if the version that was sent is still the current one. Deck versions live in memory and
 * count from 0 in each run, while the pending changes themselves survive in the state file.
 */
#include "decks/detail/shelf.h"

#include <exception>
#include <utility>

#include "core/errors.h"
#include "core/files.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "core/log.h"
#include "decks/deck_names.h"

namespace quennath::decks::detail {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kStateFileName = "sync.json";
constexpr std::string_view kDecksFolderName = "Decks";

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

// A member that is missing or not a boolean counts as false, so a state file without the flag
// still loads.
bool FlagOf(const json::Value& root, std::string_view name) {
  const json::Value* member = root.Find(name);
  return member && member->Bool().value_or(false);
}

}  // namespace

Shelf::Shelf(std::string account, const std::filesystem::path& folder,
             std::shared_ptr<DeckFiles> files)
    : Account(std::move(account)),
      Decks(folder / kDecksFolderName),
      stateFile_(folder / kStateFileName),
      files_(std::move(files)) {
  // What a run that ended mid-write left of its replacements; readers pass them by, but over
  // years they would pile up.
  files::SweepTemporaries(folder);
  files::SweepTemporaries(Decks);
  Load();
  // Needs the changes that Load has just read.
  FinishCutShortChanges();
}

std::filesystem::path Shelf::PathOf(std::string_view id) const {
  // Appended rather than set as an extension, so an id with a dot keeps all of its text: "a.b"
  // becomes "a.b.json". Callers check first that an id from outside is a plain name.
  return Decks / (std::string(id) + std::string(Extension));
}

void Shelf::Write(const DeckDocument& deck) { files_->Replace(PathOf(deck.Id()), deck.Write()); }

std::vector<std::filesystem::path> Shelf::Files() const { return files_->List(Decks, Extension); }

// Unlike Read, it lets an IoError through to the caller, and says nothing of a file that does not
// parse.
std::optional<DeckDocument> Shelf::Sendable(std::string_view id) const {
  const auto text = files_->Read(PathOf(id));
  if (!text) return std::nullopt;
  return DeckDocument::Parse(WithoutByteOrderMark(*text));
}

std::optional<DeckDocument> Shelf::Read(const std::filesystem::path& file, Ids ids) const {
  std::optional<std::string> text;
  try {
    text = files_->Read(file);
  } catch (const IoError& error) {
    log::Warning("{} could not be read, so that deck is not listed: {}", file.string(),
                 error.what());
    return std::nullopt;
  }
  // A missing file is an ordinary answer and gets no warning, unlike one that fails to read or
  // parse.
  if (!text) return std::nullopt;
  auto deck = DeckDocument::Parse(WithoutByteOrderMark(*text));
  // A deck whose id could not name its own file could not be saved or sent either.
  if (!deck || (ids == Ids::Plain && !IsPlainName(deck->Id()))) {
    log::Warning(
        "{} is not a deck document in the shape C-DECK states, so that deck is not listed. The "
        "file is left exactly where it is",
        file.string());
    return std::nullopt;
  }
  return deck;
}

std::int64_t Shelf::Version(std::string_view id) const {
  const auto found = versions_.find(id);
  return found == versions_.end() ? 0 : found->second;
}

// Keeps one change per deck, the latest: a store followed by a delete leaves just the delete, at
// version 2 if the deck had none before. Callers record the change here before they touch the deck
// file.
void Shelf::Change(const std::string& id, std::string_view change) {
  Changes.insert_or_assign(id, std::string(change));
  versions_.insert_or_assign(id, Version(id) + 1);
  Persist();
}

void Shelf::Change(const std::string& id, std::string_view change, std::string active) {
  Changes.insert_or_assign(id, std::string(change));
  versions_.insert_or_assign(id, Version(id) + 1);
  ActiveDeck = std::move(active);
  ActivePending = true;
  ++ActiveVersion;
  Persist();
}

void Shelf::Settle(const std::string& id, std::int64_t version) {
  // A version raised since the send means a newer change, which must stay. The state file is
  // rewritten only when an entry was really erased.
  if (version == Version(id) && Changes.erase(id) > 0) Persist();
}

void Shelf::Choose(std::string id) {
  ActiveDeck = std::move(id);
  ActivePending = true;
  ++ActiveVersion;
  Persist();
}

void Shelf::SettleActive(std::int64_t version) {
  if (version != ActiveVersion || !ActivePending) return;
  ActivePending = false;
  Persist();
}

void Shelf::AnswerImport() {
  ImportAnswered = true;
  Persist();
}

// For a choice that came from the web API: it is neither marked pending nor given a new version,
// since there is nothing to send back.
void Shelf::Take(std::string id) {
  if (id == ActiveDeck) return;
  ActiveDeck = std::move(id);
  Persist();
}

void Shelf::Load() {
  std::optional<json::Document> document;
  try {
    const auto text = files_->Read(stateFile_);
    // No state file is the normal start of a new account and leaves the defaults. A file that is
    // there but cannot be read or parsed goes on to set Recovering instead.
    if (!text) return;
    document = json::Document::TryParse(WithoutByteOrderMark(*text));
  } catch (const IoError&) {
    document.reset();
  }
  if (!document || !document->Root().IsObject()) {
    log::Warning("{} could not be read, so this account starts with no pending deck changes",
                 stateFile_.string());
    // Tells the next refresh to keep decks that the web API does not list, because the record of
    // what was unsent is lost.
    Recovering = true;
    return;
  }

  const json::Value& root = document->Root();
  const json::Value* active = root.Find(ActiveDeckKey);
  ActiveDeck = std::string(active ? active->String().value_or("") : "");
  ActivePending = FlagOf(root, ActiveDeckPendingKey);
  ImportAnswered = FlagOf(root, ImportAnsweredKey);
  Recovering = FlagOf(root, RecoveringKey);
  if (const json::Value* pending = root.Find(PendingKey); pending && pending->IsObject()) {
    for (const json::Value& entry : pending->Children()) {
      const auto change = entry.String();
      // Entries with an unknown word are dropped, as are names that are not plain, since each id
      // is later made into a path.
      if (change && (*change == StoreChange || *change == DeleteChange) &&
          IsPlainName(entry.Name()))
        Changes.insert_or_assign(std::string(entry.Name()), std::string(*change));
    }
  }
}

// A recorded deletion whose file is still there means that the last run ended between the two
// steps. The entry stays in Changes, as the web API has yet to be told.
void Shelf::FinishCutShortChanges() {
  try {
    for (const auto& [id, change] : Changes) {
      const std::filesystem::path file = PathOf(id);
      if (change == DeleteChange && files_->Exists(file)) files_->Remove(file);
    }
  } catch (const IoError& error) {
    log::Warning("the deck changes that {} left unfinished stay so: {}", stateFile_.string(),
                 error.what());
  }
}

void Shelf::Persist() {
  json::Writer writer(json::WriterOptions{.Indented = true, .EscapeForHtml = false});
  writer.BeginObject();
  writer.Name(ActiveDeckKey).String(ActiveDeck);
  writer.Name(ActiveDeckPendingKey).Bool(ActivePending);
  writer.Name(ImportAnsweredKey).Bool(ImportAnswered);
  writer.Name(PendingKey).BeginObject();
  for (const auto& [id, change] : Changes) writer.Name(id).String(change);
  writer.EndObject();
  // Written only while it is set; when absent it loads as false.
  if (Recovering) writer.Name(RecoveringKey).Bool(true);
  writer.EndObject();
  files_->Replace(stateFile_, writer.Take());
}

}  // namespace quennath::decks::detail
