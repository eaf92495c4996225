/*
 * Builds, from the worker's report lines, what the disk may hold after a kill. Take splits a line
 * into words and passes it to the slot it names: a begin line sets Writing and a saved line
 * settles it, so a save cut short leaves the old and the new value both allowed. Lines must come
 * in the order they were written, since each replaces what an earlier one left.
 */
#include "kill_model.h"

#include <algorithm>

#include "core/strings.h"

namespace quennath::kill {
namespace {

// A trailing space adds no word, but two spaces in a row give an empty one.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const auto space = line.find(' ');
    words.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return words;
}

}  // namespace

bool Reported::Take(std::string_view line) {
  const auto words = Words(line);
  if (words.empty()) return false;
  if (words[0] == "ready" || words[0] == "signed") return true;
  if (words.size() < 3 || (words[0] != "begin" && words[0] != "saved")) return false;
  const bool begun = words[0] == "begin";
  const std::string_view kind = words[1];
  const std::string value(words[2]);

  const auto put = [begun](Slot& slot, std::string what) {
    if (begun)
      slot.Writing = std::move(what);
    else
      slot.Settle(std::move(what));
  };
  if (kind == "settings") {
    put(Settings, value);
  } else if (kind == "session") {
    put(Session, value);
  } else if (kind == "active") {
    put(Active, value);
  } else if (kind == "deck" && words.size() == 4) {
    // A deck first met in a begin line starts as absent, so a kill during its first save allows no
    // file as well as the new one. A known deck keeps its slot.
    auto& slot = Decks.try_emplace(value, Slot{std::string(Absent), {}}).first->second;
    put(slot, std::string(words[3]));
  } else if (kind == "delete") {
    auto& slot = Decks.try_emplace(value, Slot{std::string(Absent), {}}).first->second;
    put(slot, std::string(Absent));
  } else if (kind == "art") {
    if (begun) {
      ArtWriting = value;
    } else if (words.size() == 4) {
      const auto version = ParseInt32(words[3]);
      if (!version) return false;
      auto& known = Art[value];
      // A lower version reported later takes nothing back: 3 after 5 leaves 5.
      known = std::max(known, *version);
      ArtWriting.reset();
    }
  } else {
    return false;
  }
  return true;
}

// An art pass under way does not count here; ArtWriting alone tells of it.
bool Reported::Writing() const {
  return Settings.Writing.has_value() || Session.Writing.has_value() ||
         Active.Writing.has_value() || std::ranges::any_of(Decks, [](const auto& each) {
           return each.second.Writing.has_value();
         });
}

}  // namespace quennath::kill
