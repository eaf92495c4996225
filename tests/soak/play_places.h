#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "support/driver/driver.h"

namespace quennath::soak {

/// The places of the program that a random run reached, and on how many events: each menu screen,
/// the tabs of matchmaking and of settings, each kind of duel, and the duel's panels. The run
/// prints it at its end, so that a place the play never reaches shows, and the play can be steered
/// towards it. Main thread, between the driver's frames.
class PlacesReached {
 public:
  /// Every place that a run should reach, in the order of the report.
  static std::span<const std::string_view> All();

  /// The kind of duel that the active scene plays ("duel: online"…), as the report names it; empty
  /// outside a duel, or before its behaviour started.
  static std::string_view DuelKind();
  /// The menu screen shown now, as the report names it; empty outside the menus.
  static std::string_view MenuScreen();

  /// Notes the places that the program shows now.
  void Note(const Driver& game);
  std::int64_t Times(std::string_view place) const;
  /// One line: each place with its count, then the places never reached.
  std::string Report() const;

 private:
  void Count(std::string_view place) { ++seen_[place]; }
  void NoteTheMenus();
  void NoteTheDuel(const Driver& game);

  std::map<std::string_view, std::int64_t> seen_;
};

}  // namespace quennath::soak
