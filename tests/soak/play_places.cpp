/*
 * Counts, event by event, which named places of the program are on show, and writes the counts up
 * as one line. Note picks the menus or the duel by the active scene's name, and each of those
 * branches asks the live objects for their state and turns it into a name from one fixed
 * vocabulary. One event can add to several places, so the counts do not sum to the number of
 * events. The counting map holds views rather than strings, so the names counted must be texts
 * that outlive it, as the literals here do.
 */
#include "play_places.h"

#include <array>

#include <fmt/format.h>

#include "hosting/duel_behaviour.h"
#include "hosting/replay_behaviour.h"
#include "hosting/spectator_behaviour.h"
#include "hosting/tutorials/tutorial_behaviour.h"
#include "hosting/vs_ai_behaviour.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "menus/settings/settings_screen.h"
#include "menus/shell/duel_settings.h"
#include "menus/shell/menu_shell.h"
#include "platform/scene/scene.h"
#include "presentation/screen/inspect_panel.h"
#include "presentation/screen/link_panel.h"
#include "presentation/screen/log_panel.h"
#include "presentation/screen/outcome_panel.h"
#include "presentation/screen/pile_viewer.h"

namespace quennath::soak {
namespace {

// Report walks this table alone, so a name counted elsewhere but spelled differently here would
// show as never reached and its count would not be printed. The size is written out: a new place
// needs it raised, and a size too large would leave empty names at the end.
constexpr std::array<std::string_view, 35> kPlaces{
    // The menu screens, by the shell's screen.
    "sign-in",
    "registration",
    "dashboard",
    "matchmaking",
    "deck manager",
    "deck builder",
    "collection",
    "store",
    "rulebook",
    "settings",
    "tutorials",
    // Within matchmaking; the standard and draft formats are placeholders that nobody reaches.
    "matchmaking: ranked",
    "matchmaking: private",
    "matchmaking: against the computer",
    "matchmaking: recent matches",
    "matchmaking: live matches",
    // The settings' tabs, in the menus or over a duel.
    "settings: video",
    "settings: audio",
    "settings: gameplay",
    "settings: controls",
    "settings: accessibility",
    "settings: language",
    "settings: credits",
    // The kinds of duel.
    "duel: online",
    "duel: against the computer",
    "duel: tutorial",
    "duel: watched",
    "duel: replay",
    // The duel's panels.
    "duel: inspect",
    "duel: log",
    "duel: pile viewer",
    "duel: settings",
    "duel: leave question",
    "duel: link lost",
    "duel: outcome",
};

// The switch has no default, and the empty name after it answers a value outside the enumerators.
std::string_view ScreenPlace(menus::MenuScreen screen) {
  using menus::MenuScreen;
  switch (screen) {
    case MenuScreen::Login: return "sign-in";
    case MenuScreen::Register: return "registration";
    case MenuScreen::Dashboard: return "dashboard";
    case MenuScreen::Matchmaking: return "matchmaking";
    case MenuScreen::DeckManager: return "deck manager";
    case MenuScreen::DeckBuilder: return "deck builder";
    case MenuScreen::Store: return "store";
    case MenuScreen::Settings: return "settings";
    case MenuScreen::Rulebook: return "rulebook";
    case MenuScreen::Tutorials: return "tutorials";
    case MenuScreen::Collection: return "collection";
  }
  return "";
}

std::string_view FormatPlace(menus::MatchFormat format) {
  using menus::MatchFormat;
  switch (format) {
    case MatchFormat::Ranked: return "matchmaking: ranked";
    case MatchFormat::Private: return "matchmaking: private";
    case MatchFormat::VsAi: return "matchmaking: against the computer";
    // These two give the empty name, which NoteTheMenus tests for before it counts.
    case MatchFormat::Standard:
    case MatchFormat::Draft: break;
  }
  return "";
}

// Serves the settings screen of the menus and the one over a duel, so both add to the same seven
// counts.
std::string_view TabPlace(menus::SettingsTab tab) {
  using menus::SettingsTab;
  switch (tab) {
    case SettingsTab::Video: return "settings: video";
    case SettingsTab::Audio: return "settings: audio";
    case SettingsTab::Gameplay: return "settings: gameplay";
    case SettingsTab::Controls: return "settings: controls";
    case SettingsTab::Accessibility: return "settings: accessibility";
    case SettingsTab::Language: return "settings: language";
    case SettingsTab::Credits: return "settings: credits";
  }
  return "";
}

}  // namespace

std::span<const std::string_view> PlacesReached::All() { return kPlaces; }

// Any other scene adds nothing.
void PlacesReached::Note(const Driver& game) {
  const std::string_view scene = scene::Scenes::Active().Name();
  if (scene == "Menus") NoteTheMenus();
  if (scene == "Staged") NoteTheDuel(game);
}

void PlacesReached::NoteTheMenus() {
  auto* shell = scene::Scenes::Active().Find<menus::MenuShell>();
  if (!shell || !shell->Showing()) return;
  const menus::MenuScreen screen = *shell->Showing();
  // The screen is counted first, then what is chosen within it. Matchmaking with the ranked format
  // and the live tab adds one each to "matchmaking", "matchmaking: ranked" and "matchmaking: live
  // matches".
  Count(ScreenPlace(screen));
  menus::ShellParts& parts = shell->Parts();
  if (screen == menus::MenuScreen::Matchmaking && parts.Matchmaking) {
    if (const std::string_view format = FormatPlace(parts.Matchmaking->Format()); !format.empty())
      Count(format);
    Count(parts.Matchmaking->Tab() == menus::RecentTab::Live ? "matchmaking: live matches"
                                                             : "matchmaking: recent matches");
  }
  if (screen == menus::MenuScreen::Settings && parts.SettingsScreen)
    Count(TabPlace(parts.SettingsScreen->Showing()));
}

std::string_view PlacesReached::MenuScreen() {
  auto* shell = scene::Scenes::Active().Find<menus::MenuShell>();
  if (!shell || !shell->Showing()) return "";
  return ScreenPlace(*shell->Showing());
}

// The order of the questions decides when more than one behaviour says yes: the first wins, so a
// tutorial that is playing while the seat is following is "duel: tutorial", and "duel: online" is
// what remains when the four others say no.
std::string_view PlacesReached::DuelKind() {
  const scene::Scene& duel = scene::Scenes::Active();
  if (duel.Name() != "Staged") return "";
  const auto* tutorial = duel.Find<hosting::QuennathTutorialBehaviour>();
  const auto* computer = duel.Find<hosting::QuennathVsAiBehaviour>();
  const auto* replay = duel.Find<hosting::QuennathReplayBehaviour>();
  const auto* watch = duel.Find<hosting::QuennathSpectatorBehaviour>();
  const auto* seat = duel.Find<hosting::QuennathDuelBehaviour>();
  if (tutorial && tutorial->Playing()) return "duel: tutorial";
  if (computer && computer->Playing()) return "duel: against the computer";
  if (replay && replay->Open()) return "duel: replay";
  if (watch && watch->Following()) return "duel: watched";
  if (seat && seat->Following()) return "duel: online";
  return "";
}

void PlacesReached::NoteTheDuel(const Driver& game) {
  const scene::Scene& duel = scene::Scenes::Active();
  // The kind may still be empty here; the panels below are counted all the same.
  if (const std::string_view kind = DuelKind(); !kind.empty()) Count(kind);

  using namespace presentation;
  // Pairs the name by which the driver finds a panel with the place it counts for.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kPanels{{
      {InspectPanel::InspectOverlayName, "duel: inspect"},
      {LogPanel::LogPanelName, "duel: log"},
      {PileViewer::PilePanelName, "duel: pile viewer"},
      {LinkPanel::LeaveQuestionName, "duel: leave question"},
      {LinkPanel::LinkPanelName, "duel: link lost"},
      {OutcomePanel::OutcomeName, "duel: outcome"},
  }};
  // Panels do not exclude one another: with the log and the inspect panel both shown, both counts
  // rise.
  for (const auto& [name, place] : kPanels)
    if (game.IsShown(name)) Count(place);
  if (const auto* settings = duel.Find<menus::DuelSettings>(); settings && settings->IsOpen()) {
    Count("duel: settings");
    // The screen is a pointer that may be null, in which case the open settings count without a
    // tab.
    if (const menus::SettingsScreen* screen = settings->Screen())
      Count(TabPlace(screen->Showing()));
  }
}

// Looks up with find, since indexing would insert a zero entry and is not possible on a const map.
// A misspelt place also gives 0, which RandomPlay would take for a place never reached when it
// chooses its next road.
std::int64_t PlacesReached::Times(std::string_view place) const {
  const auto found = seen_.find(place);
  return found == seen_.end() ? 0 : found->second;
}

// With "sign-in" at 3, "dashboard" at 12 and the rest at 0, the line reads "sign-in 3, dashboard
// 12" and then names the others, both lists in the table's order.
std::string PlacesReached::Report() const {
  std::string reached, missed;
  for (const std::string_view place : kPlaces) {
    const std::int64_t times = Times(place);
    if (times == 0)
      missed += fmt::format("{}{}", missed.empty() ? "" : ", ", place);
    else
      reached += fmt::format("{}{} {}", reached.empty() ? "" : ", ", place, times);
  }
  return fmt::format("places reached (events): {}; never reached: {}", reached,
                     missed.empty() ? "none" : missed);
}

}  // namespace quennath::soak
