/*
 * Checks the player's data folder after a kill in four passes: settings with the remembered
 * session, decks, reported art versions, then the art files themselves. The first two passes
 * reduce what they find to short text, a hash or a marker, and compare it with a slot of the
 * reported state, which allows a saved value and perhaps one still being written. Each comparison
 * is followed by settling the slot on what was found, so the next round starts from the real
 * folder. The art passes compare versions and files instead, and settle no slot.
 */
#include "kill_checks.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <span>

#include "core/files.h"
#include "core/http.h"
#include "decks/deck_store.h"
#include "menus/account/session_settings.h"
#include "menus/account/session_vault.h"
#include "menus/delivery/card_art_downloader.h"
#include "menus/settings/settings_store.h"
#include "presentation/cards/face_file.h"

namespace quennath::kill {
namespace {

namespace fs = std::filesystem;
using menus::CardArtDownloader;

// Lacking goes through this fixed list, not the tiers recorded as complete, because a tier whose
// first download was cut short must be counted too.
constexpr std::array<std::string_view, 2> kTiers{"medium", "high"};

std::string Hash(std::string_view text) { return CardArtDownloader::Sha256(text); }

/// A reader of the art folder: it reads and never sends.
CardArtDownloader Reader(const fs::path& data) {
  return CardArtDownloader(data / "Art", MakeHttpTransport(), std::nullopt, "http://127.0.0.1:9");
}

// A file that is not there counts as not whole, the same as one whose header is refused. The view
// borrows from bytes, so the answer is taken before the function returns.
bool WholeFace(const fs::path& file) {
  const auto bytes = files::ReadIfPresent(file);
  if (!bytes) return false;
  const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                           bytes->size());
  return presentation::FaceHeader::Read(view).has_value();
}

// Gives the values a finding should name. With Saved "a1" and a write of "b2" under way it gives
// "a1 or b2", since a kill in mid-write may leave either one.
std::string Expected(const Slot& slot) {
  return slot.Writing ? fmt::format("{} or {}", slot.Saved, *slot.Writing) : slot.Saved;
}

}  // namespace

Inspection::Inspection(fs::path data, std::string manifest)
    : data_(std::move(data)), manifest_(std::move(manifest)) {}

// The order fixes only how findings are listed; a bad result in one pass does not keep the later
// ones from running.
std::vector<std::string> Inspection::Check(Reported& reported) {
  std::vector<std::string> findings = CheckSettings(reported);
  for (auto& finding : CheckDecks(reported)) findings.push_back(std::move(finding));
  for (auto& finding : CheckArtReported(reported)) findings.push_back(std::move(finding));
  for (auto& finding : CheckArt()) findings.push_back(std::move(finding));
  return findings;
}

std::vector<std::string> Inspection::CheckSettings(Reported& reported) const {
  std::vector<std::string> findings;
  const fs::path file = data_ / menus::SettingsStore::FileName;
  std::string found(Reported::Absent);
  std::string session = "none";
  if (fs::exists(file)) {
    const auto text = files::Read(file);
    const auto profile = menus::SettingsProfile::Parse(text, host::Platform::Linux);
    if (!profile) {
      findings.push_back(fmt::format("the settings file is not whole ({} bytes)", text.size()));
      // Without a parsed profile there is no hash to compare, so both slots stay as reported and
      // the other passes go on.
      return findings;
    }
    // The hash is taken over the profile written out again, not over the bytes on disk, so it
    // compares what the settings say.
    found = Hash(profile->Write());
    const std::string sealed = profile->Text(menus::SessionSettings::SessionToken);
    if (!sealed.empty()) {
      // The sealed text is hashed as it stands. Whether it opens is a separate question, so one
      // session can give two findings.
      session = Hash(sealed);
      if (!menus::SessionVault(std::string(kDevice)).Open(sealed))
        findings.push_back("the remembered session does not open");
    }
  }
  if (!reported.Settings.Allows(found))
    findings.push_back(fmt::format("the settings file holds {}, where {} was saved", found,
                                   Expected(reported.Settings)));
  if (!reported.Session.Allows(session))
    findings.push_back(fmt::format("the remembered session is {}, where {} was saved", session,
                                   Expected(reported.Session)));
  // Settling comes after both comparisons, and happens on a mismatch too, so a loss is reported in
  // its own round and not again in every later one.
  reported.Settings.Settle(found);
  reported.Session.Settle(session);
  return findings;
}

std::vector<std::string> Inspection::CheckDecks(Reported& reported) const {
  std::vector<std::string> findings;
  decks::DeckStore store(data_);
  store.Open(kAccount, nullptr);
  const auto all = store.All();
  for (const auto& file : store.Unreadable())
    findings.push_back(fmt::format("the deck file {} does not read", file.filename().string()));

  // One hash per deck id, so the decks can be checked both ways: reported ones against the folder
  // here, then folder ones against the reported.
  std::map<std::string, std::string, std::less<>> found;
  for (const auto& deck : all) found[deck.Id()] = Hash(deck.Write());
  for (auto& [id, slot] : reported.Decks) {
    const auto there = found.find(id);
    // A deck missing from the folder is compared as the Absent marker. That is right for a deck
    // reported as deleted and a finding for one reported as saved.
    const std::string value = there == found.end() ? std::string(Reported::Absent) : there->second;
    if (!slot.Allows(value))
      findings.push_back(
          fmt::format("deck {} holds {}, where {} was saved", id, value, Expected(slot)));
    // The slot is kept even when it settles on Absent, so the entry still stands for a deck that
    // is gone.
    slot.Settle(value);
  }
  for (const auto& [id, hash] : found)
    if (!reported.Decks.contains(id))
      findings.push_back(fmt::format("deck {} is on the device and was never saved", id));

  // A dash stands for no Active Deck, which keeps the value in the finding from being blank.
  const std::string active = store.ActiveDeck().empty() ? std::string("-") : store.ActiveDeck();
  if (!reported.Active.Allows(active))
    findings.push_back(fmt::format("the Active Deck is {}, where {} was chosen", active,
                                   Expected(reported.Active)));
  reported.Active.Settle(active);
  return findings;
}

std::vector<std::string> Inspection::CheckArtReported(Reported& reported) const {
  std::vector<std::string> findings;
  const auto versions = Reader(data_).CompletedVersions();
  for (const auto& [tier, version] : reported.Art) {
    const auto there =
        std::ranges::find(versions, tier, &CardArtDownloader::Versions::value_type::first);
    // A newer version is fine, since a later pass may have finished before the kill. With version
    // 3 reported, 4 passes, while 2 or no record at all is a finding.
    if (there == versions.end() || there->second < version)
      findings.push_back(
          fmt::format("the {} art was recorded at version {} and is no longer", tier, version));
  }
  // The download that was cut short is forgotten here, so it is not counted again in the next
  // round.
  reported.ArtWriting.reset();
  return findings;
}

std::vector<std::string> Inspection::CheckArt() const {
  std::vector<std::string> findings;
  const CardArtDownloader reader = Reader(data_);
  const auto manifest = CardArtDownloader::Manifest::Parse(manifest_);
  if (!manifest) return {"the art front's manifest does not read"};
  for (const auto& [tier, version] : reader.CompletedVersions()) {
    // A tier completed at another version makes no claim about this manifest. If the tier stands
    // at 3 and the manifest at 4, its faces may rightly differ, so it is passed over.
    if (version != manifest->Version) continue;
    for (const auto& entry : reader.Wanted(*manifest, tier)) {
      if (!reader.Holds(entry))
        findings.push_back(
            fmt::format("{} art is recorded complete and {} is not held whole", tier, entry.Name));
      else if (!WholeFace(reader.PreparedOf(entry)))
        findings.push_back(
            fmt::format("{} art is recorded complete and the prepared face of {} is not whole",
                        tier, entry.Name));
    }
  }
  return findings;
}

std::map<std::string, int, std::less<>> Inspection::Lacking() const {
  std::map<std::string, int, std::less<>> lacking;
  const CardArtDownloader reader = Reader(data_);
  const auto manifest = CardArtDownloader::Manifest::Parse(manifest_);
  if (!manifest) return lacking;
  for (const std::string_view tier : kTiers) {
    // Taking the reference creates the entry at zero, so a tier that lacks nothing is still in the
    // map and differs from one that is unknown.
    int& count = lacking[std::string(tier)];
    for (const auto& entry : reader.Wanted(*manifest, tier)) count += reader.Holds(entry) ? 0 : 1;
  }
  return lacking;
}

}  // namespace quennath::kill
