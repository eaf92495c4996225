#include "random_play.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include <fmt/format.h>

#include "core/allocator.h"
#include "decks/deck_store.h"
#include "hosting/duel_behaviour.h"
#include "menus/shell/menu_shell.h"
#include "menus/shell/shell_parts.h"
#include "platform/host/text_entry.h"
#include "platform/host/window.h"
#include "platform/render/texture.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "pointer_player.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/screen/link_panel.h"
#include "presentation/screen/outcome_panel.h"
#include "presentation/services/scene_crossing.h"
#include "program_seat.h"
#include "support/driver/driver_error.h"
#include "support/driver/locate.h"

namespace quennath::soak {
namespace {

std::atomic<std::int64_t> eventNow{-1};

/// Menu events between two duels, and a duel's share of events before the player leaves it.
constexpr std::int64_t kBetweenDuels = 400;
constexpr std::int64_t kShortestDuel = 150;
constexpr std::int64_t kLongestDuel = 700;
/// Events after which every planned fault is cleared, so that a stall lets go.
constexpr std::int64_t kFaultsLast = 120;
/// Tries to leave one duel, each a minute and more of the program's time, before that is a finding.
constexpr int kLeaveTries = 4;
/// Presses of the back key over an outcome whose way back is covered, before that is a finding.
constexpr int kCoveredReturns = 40;
/// The event of an online duel at which, now and then, the game server goes away for a while.
constexpr std::int64_t kCutOffAt = 15;
/// Rests after duels before the resident growth between them is judged.
constexpr std::size_t kRestsToJudge = 6;

bool IsControl(const ui::Element& element) {
  return dynamic_cast<const ui::Button*>(&element) || dynamic_cast<const ui::Toggle*>(&element) ||
         dynamic_cast<const ui::TextField*>(&element) || element.HasClass("pressable");
}

void CollectControls(ui::Element& element, std::vector<ui::Ref<>>& into) {
  if (element.Resolved().Display == ui::Display::None) return;
  if (IsControl(element) && element.IsEnabled() && !locate::WhyHidden(element))
    into.push_back(element.shared_from_this());
  for (const ui::Ref<>& child : element.Children())
    if (child) CollectControls(*child, into);
}

/// A driver error that says the program logged an error, rather than that a gesture missed.
bool IsLogged(const DriverError& error) {
  return std::string_view(error.what()).starts_with("An error was logged");
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

struct Size {
  int Width;
  int Height;
};
constexpr std::array kDesktops{Size{1280, 720}, Size{1920, 1080}, Size{1344, 840}, Size{1024, 768},
                               Size{2560, 1080}};

constexpr std::array kWebPaths{"*",
                               "/v1/*",
                               "/v1/login",
                               "/v1/me",
                               "/v1/me/*",
                               "/v1/matchmaking/*",
                               "/v1/matchmaking/state",
                               "/v1/me/decks*",
                               "/v1/population",
                               "/api/news/latest",
                               "/v1/matches",
                               "/art/*"};
constexpr std::array kStatuses{500, 502, 503, 429, 401, 404, 409};

/// A road from the dashboard to a place that random presses reach seldom or never: the controls
/// pressed in turn, each once it shows.
struct Road {
  std::string_view Place;
  std::array<std::string_view, 4> Steps;
};
/// The store's tile on the dashboard says it is coming soon, so the store is shown by the shell, as
/// a link into it would.
constexpr std::string_view kStore = "store";
/// Events of a place that one stop of its road counts for, when the next road is chosen.
constexpr std::int64_t kRoadStopCost = 40;
constexpr std::array kRoads{
    Road{kStore, {}},
    Road{"collection", {"Dashboard/nav-collection"}},
    Road{"deck manager", {"Dashboard/nav-decks"}},
    Road{"deck builder", {"Dashboard/nav-decks", "DeckManager/edit-cards"}},
    Road{"rulebook", {"Dashboard/rulebook"}},
    Road{"tutorials", {"Dashboard/nav-tutorial"}},
    Road{"settings: video", {"Dashboard/nav-settings", "Settings/chip-Video"}},
    Road{"settings: audio", {"Dashboard/nav-settings", "Settings/chip-Audio"}},
    Road{"settings: gameplay", {"Dashboard/nav-settings", "Settings/chip-Gameplay"}},
    Road{"settings: controls", {"Dashboard/nav-settings", "Settings/chip-Controls"}},
    Road{"settings: accessibility", {"Dashboard/nav-settings", "Settings/chip-Accessibility"}},
    Road{"settings: language", {"Dashboard/nav-settings", "Settings/chip-Language"}},
    Road{"settings: credits", {"Dashboard/nav-settings", "Settings/chip-Credits"}},
    Road{"matchmaking: ranked", {"Dashboard/nav-play", "Matchmaking/format-ranked"}},
    Road{"matchmaking: private", {"Dashboard/nav-play", "Matchmaking/format-private"}},
    Road{"matchmaking: against the computer", {"Dashboard/nav-play", "Matchmaking/format-vs-ai"}},
    Road{"matchmaking: live matches", {"Dashboard/nav-play", "Matchmaking/tab-live"}},
    Road{"duel: watched", {"Dashboard/nav-play", "Matchmaking/tab-live", "Matchmaking/live-0"}},
    Road{"duel: replay",
         {"Dashboard/nav-play", "Matchmaking/tab-recent", "Matchmaking/duel-0/history-row",
          "Matchmaking/duel-0/watch-replay"}},
};

}  // namespace

std::size_t Draw::Pick(std::size_t at, std::size_t count) const {
  if (count == 0) return 0;
  return std::min(count - 1, static_cast<std::size_t>(U[at] * static_cast<double>(count)));
}

/// The program's duel as the player's hands meet it: the table, its overlay, the camera that shows
/// it, and a pointer player that knows how to make a decision when the random hand does not.
struct RandomPlay::Table {
  Table(Driver& game, scene::Scene& duel, presentation::DuelPresenter& board,
        presentation::DuelScreen& screen, scene::Camera& eye, std::uint32_t seed)
      : Duel(&duel),
        Board(board),
        Screen(screen),
        Eye(eye),
        Seat(game, presentation::ProgramSeat::Of(duel), board, screen),
        Player(game, board, screen, eye, Seat, seed, Met) {}

  /// The duel's table, when the active scene is a duel that seats the player.
  static std::unique_ptr<Table> Of(Driver& game, std::uint32_t seed) {
    scene::Scene& duel = scene::Scenes::Active();
    auto* board = duel.Find<presentation::DuelPresenter>();
    auto* host = duel.Find<presentation::DuelUi>();
    auto* eye = duel.Find<scene::Camera>();
    if (!board || !host || !host->Screen() || !eye) return nullptr;
    try {
      return std::make_unique<Table>(game, duel, *board, *host->Screen(), *eye, seed);
    } catch (const DriverError&) {
      return nullptr;  // a replay or a watch: nobody's seat to play
    }
  }

  bool StillStands() const {
    return &scene::Scenes::Active() == Duel && Duel->Find<presentation::DuelPresenter>() == &Board;
  }

  bool Asked() const { return Board.Question() != nullptr || Board.Offer() != nullptr; }

  /// Where a card of the table is drawn on the screen, when one is.
  std::optional<Vec2> SomeCard(const Draw& draw, std::size_t at) const {
    std::vector<Vec2> places;
    const Vec2 screen(host::Window::PixelSize());
    for (const auto& zone : Board.Zones()) {
      if (!zone) continue;
      for (const auto& card : zone->Cards()) {
        if (!card) continue;
        const Vec3 seen = Eye.WorldToScreen(card->Owner().ToWorld({0, 0, 0}));
        if (seen.x > 1 && seen.y > 1 && seen.x < screen.x - 1 && seen.y < screen.y - 1)
          places.emplace_back(seen.x, seen.y);
      }
    }
    if (places.empty()) return std::nullopt;
    return places[draw.Pick(at, places.size())];
  }

  scene::Scene* Duel;
  presentation::DuelPresenter& Board;
  presentation::DuelScreen& Screen;
  scene::Camera& Eye;
  std::map<std::string, presentation::KindTally> Met;
  presentation::ProgramSeat Seat;
  presentation::PointerPlayer Player;
};

RandomPlay::RandomPlay(Driver& game, sandbox::FaultPlan& faults, Options options)
    : game_(game), faults_(faults), options_(std::move(options)), random_(options_.Seed) {}

RandomPlay::~RandomPlay() {
  table_.reset();
  eventNow = -1;
}

std::int64_t RandomPlay::EventNow() { return eventNow; }

std::optional<Finding> RandomPlay::Run() {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (std::int64_t event = 0; event < options_.Events; ++event) {
    eventNow = event;
    Draw draw;
    for (double& u : draw.U) u = unit(random_);
    if (options_.ProgressEvery > 0 && event % options_.ProgressEvery == 0) Progress(event);
    try {
      PlayOne(draw);
      places_.Note(game_);
      CheckGrowth();
    } catch (const DriverError& error) {
      if (IsLogged(error)) return Finding{error.what(), options_.Seed, event};
      // A gesture that missed because the program moved under it: the next event goes on.
      ++gaveUp_;
    } catch (const Finding& found) {
      return Finding{found.What, options_.Seed, event};
    } catch (const std::exception& error) {
      return Finding{fmt::format("An exception escaped: {}", error.what()), options_.Seed, event};
    }
  }
  eventNow = options_.Events;
  faults_.Clear();
  table_.reset();
  return std::nullopt;
}

RandomPlay::Where RandomPlay::Now() const {
  if (presentation::SceneCrossing::Blocking()) return Where::Crossing;
  const std::string_view name = scene::Scenes::Active().Name();
  if (name == "Staged") return Where::Duel;
  if (name == "Menus") return Where::Menus;
  return Where::Crossing;
}

void RandomPlay::PlayOne(const Draw& draw) {
  if (++sinceFault_ > kFaultsLast) {
    faults_.Clear();
    sinceFault_ = 0;
  }
  if (draw[5] < 0.015) PlanFault(draw);
  if (options_.Trace)
    fmt::print(stderr, "soak: event {} in {} ({}) showing {}\n", eventNow.load(),
               scene::Scenes::Active().Name(), static_cast<int>(Now()), Controls().size());
  switch (Now()) {
    case Where::Crossing:
      table_.reset();
      game_.Step(4);
      return;
    case Where::Menus:
      table_.reset();
      duelScene_.reset();
      inDuel_ = 0;
      ++sinceDuel_;
      PlayInTheMenus(draw);
      return;
    case Where::Duel: PlayInTheDuel(draw); return;
  }
}

void RandomPlay::PlayInTheMenus(const Draw& draw) {
  if (SignedOut() && draw[1] < 0.02 && places_.Times("registration") < 20)
    return (void)ClickIfShown("Login/create");
  if (SignedOut() && draw[1] < 0.25) return SignInAgain();
  if (draw[1] > 0.985 && !SignedOut()) return TakeARoad(draw);
  if (sinceDuel_ > kBetweenDuels && draw[1] < 0.2 && !SignedOut()) {
    nextOnline_ = !nextOnline_;
    return GoIntoADuel(nextOnline_);
  }
  const double u = draw[0];
  if (u < 0.55) {
    if (const auto at = SomeControl(draw, 2)) return Press(*at);
    return Press(SomePoint(draw, 3));
  }
  if (u < 0.62) return Press(SomePoint(draw, 2));
  if (u < 0.68) {
    const Vec2 from = SomeControl(draw, 2).value_or(SomePoint(draw, 3));
    return DragBetween(from, SomePoint(draw, 4));
  }
  if (u < 0.74) {
    const Vec2 over = SomeControl(draw, 2).value_or(SomePoint(draw, 3));
    const float notches = static_cast<float>(std::round((draw[4] - 0.5) * 8));
    return game_.Wheel(over, Vec2(0, notches == 0 ? 1 : notches));
  }
  if (u < 0.90) return Key(draw);
  if (u < 0.955) return game_.Advance(Seconds(0.1 + 4 * draw[2]));
  if (u < 0.97) return Turn(draw);
  game_.Step();
}

void RandomPlay::PlayInTheDuel(const Draw& draw) {
  // A watch, a replay and a duel not yet seated have no table, so the duel is told by its scene.
  const scene::Identity here = scene::Scenes::Active().Id();
  if (duelScene_ != here) {
    duelScene_ = here;
    table_.reset();
    inDuel_ = 0;
    leaveTries_ = 0;
    coveredReturns_ = 0;
    duelBudget_ = kShortestDuel + static_cast<std::int64_t>(
                                      draw[4] * static_cast<double>(kLongestDuel - kShortestDuel));
  }
  if (!table_ || !table_->StillStands())
    table_ = Table::Of(game_, static_cast<std::uint32_t>(options_.Seed + duelsEntered_));
  ++inDuel_;
  backFromADuel_ = true;
  if (Shown(presentation::OutcomePanel::OutcomeReturnName)) {
    if (inDuel_ > duelBudget_ || draw[1] < 0.1) {
      if (ClickIfShown(presentation::OutcomePanel::OutcomeReturnName)) {
        ++duelsDecided_;
        coveredReturns_ = 0;
        return;
      }
      // Something covers the way back (the duel's settings, the log): a player closes it with
      // the back key first, and a way back that stays covered is a dead end.
      if (++coveredReturns_ >= kCoveredReturns)
        throw Finding{
            fmt::format("The outcome's way back stayed covered for {} presses of the "
                        "back key.",
                        coveredReturns_)};
      game_.PressKey(host::Key::Escape);
      return game_.Step(4);
    }
  } else if (inDuel_ > duelBudget_ + 200) {
    return LeaveTheDuel();
  }
  if (inDuel_ == kCutOffAt && draw[1] < 0.5 && PlacesReached::DuelKind() == "duel: online")
    return CutTheGameServerOff();
  const double u = draw[0];
  if (u < 0.5) {
    // Leaves the hand to the pointer player, who makes the decision asked by the gestures that
    // the screen offers for it, so that duels reach their ends.
    if (table_ && table_->Asked()) return table_->Player.Decide();
    return game_.Step(10);
  }
  const std::optional<Vec2> card = table_ ? table_->SomeCard(draw, 2) : std::nullopt;
  if (u < 0.65) return Press(SomePoint(draw, 2));
  if (u < 0.75) return DragBetween(card.value_or(SomePoint(draw, 3)), SomePoint(draw, 4));
  if (u < 0.85) {
    if (const auto at = SomeControl(draw, 3)) return Press(*at);
    return Press(card.value_or(SomePoint(draw, 3)));
  }
  if (u < 0.92) return Key(draw);
  if (u < 0.96) {
    const float notches = draw[3] < 0.5 ? -1.0f : 1.0f;
    return game_.Wheel(card.value_or(SomePoint(draw, 2)), Vec2(0, notches));
  }
  if (u < 0.99) return game_.Advance(Seconds(0.1 + 2 * draw[2]));
  Turn(draw);
}

std::vector<ui::Ref<>> RandomPlay::Controls() const {
  std::vector<ui::Ref<>> controls;
  for (ui::Panel* panel : ui::Panel::All())
    if (!panel->Settings().Target && panel->IsActive()) CollectControls(panel->Root(), controls);
  return controls;
}

std::optional<Vec2> RandomPlay::SomeControl(const Draw& draw, std::size_t at) const {
  const std::vector<ui::Ref<>> controls = Controls();
  if (controls.empty()) return std::nullopt;
  const std::size_t first = draw.Pick(at, controls.size());
  // A control that something covers is passed over for the next one, as a player's eye does.
  for (std::size_t tried = 0; tried < std::min<std::size_t>(controls.size(), 12); ++tried) {
    try {
      return locate::PointOn(*controls[(first + tried) % controls.size()]);
    } catch (const DriverError&) {
    }
  }
  return std::nullopt;
}

Vec2 RandomPlay::SomePoint(const Draw& draw, std::size_t at) const {
  const Vec2 screen(host::Window::PixelSize());
  // Two coordinates from one draw: its integer and fractional halves on a grid of 1024 places.
  const double cell = draw[at] * 1024.0 * 1024.0;
  const double x = std::fmod(cell, 1024.0) / 1024.0;
  const double y = std::floor(cell / 1024.0) / 1024.0;
  return {static_cast<float>(x) * (screen.x - 2) + 1, static_cast<float>(y) * (screen.y - 2) + 1};
}

void RandomPlay::Press(Vec2 point) {
  if (phone_)
    game_.Tap(point);
  else
    game_.Click(point);
}

void RandomPlay::DragBetween(Vec2 from, Vec2 to) { game_.Drag(from, to); }

void RandomPlay::Key(const Draw& draw) {
  using host::Key;
  static constexpr std::array kKeys{Key::Tab,       Key::Tab,         Key::Return, Key::Escape,
                                    Key::Left,      Key::Right,       Key::Up,     Key::Down,
                                    Key::Backspace, Key::KeypadEnter, Key::Space};
  if (draw[2] < 0.45) {
    const auto letter = static_cast<char>('a' + draw.Pick(3, 26));
    if (host::TextEntry::IsActive()) return game_.Type(std::string(1, letter));
    return game_.PressKey(static_cast<Key>(static_cast<int>(Key::A) + (letter - 'a')));
  }
  const Key key = kKeys[draw.Pick(3, kKeys.size())];
  game_.PressKey(key, {.Shift = key == Key::Tab && draw[4] < 0.3});
}

void RandomPlay::Turn(const Draw& draw) {
  ++turns_;
  host::DeviceProfile device;
  const std::size_t pick = draw.Pick(2, kDesktops.size() + 3);
  if (pick < kDesktops.size()) {
    device.ScreenSize = {kDesktops[pick].Width, kDesktops[pick].Height};
  } else if (pick == kDesktops.size()) {
    device.ScreenSize = {800 + static_cast<int>(1200 * draw[3]),
                         500 + static_cast<int>(700 * draw[4])};
  } else {
    device = host::DeviceProfile::Of(pick == kDesktops.size() + 1 ? host::Platform::Android
                                                                  : host::Platform::Ios);
    // Now and then held upright rather than sideways.
    if (draw[3] < 0.3) std::swap(device.ScreenSize.x, device.ScreenSize.y);
  }
  device.Storage = options_.Storage;
  phone_ = device.MouseIsTouch;
  game_.ChangeDevice(std::move(device));
}

void RandomPlay::PlanFault(const Draw& draw) {
  ++faultsPlanned_;
  sinceFault_ = 0;
  if (draw[1] < 0.15) return faults_.Clear();
  sandbox::Fault fault;
  fault.Kind = static_cast<sandbox::FaultKind>(draw.Pick(2, 7));
  fault.Target = draw[3] < 0.65 ? sandbox::FaultTarget::Web : sandbox::FaultTarget::Game;
  fault.Path =
      fault.Target == sandbox::FaultTarget::Web ? kWebPaths[draw.Pick(4, kWebPaths.size())] : "*";
  fault.Status = kStatuses[draw.Pick(1, kStatuses.size())];
  if (draw[4] < 0.2) fault.RetryAfterSeconds = 1 + static_cast<int>(draw[4] * 20);
  fault.Delay = Seconds(0.5 + 6 * draw[4]);
  if (draw[2] < 0.5 || fault.Kind == sandbox::FaultKind::Outage)
    fault.Times = 1 + static_cast<int>(draw.Pick(4, 6));
  faults_.Add(std::move(fault));
}

bool RandomPlay::Shown(std::string_view path) const { return game_.IsShown(path); }

bool RandomPlay::ClickIfShown(std::string_view path) {
  if (!Shown(path)) return false;
  try {
    Press(game_.PointOn(std::string(path)));
  } catch (const DriverError& error) {
    if (IsLogged(error)) throw;
    return false;
  }
  return true;
}

bool RandomPlay::Await(const std::function<bool()>& holds, Seconds patience) {
  for (Seconds waited{0}; waited < patience; waited += Driver::kFrame) {
    if (holds()) return true;
    game_.Step();
  }
  return holds();
}

bool RandomPlay::SignedOut() const { return Shown("Login/username") && !Shown("WarmupLoading"); }

void RandomPlay::SignInAgain() {
  ++signIns_;
  ClickIfShown("dialog/close");
  const auto fill = [&](std::string_view path, const std::string& text) {
    if (!ClickIfShown(path) || !host::TextEntry::IsActive()) return false;
    const auto field = game_.Find<ui::TextField>(path);
    for (int key = 0; key < 80 && !field->Value().empty(); ++key)
      game_.PressKey(host::Key::Backspace);
    game_.Type(text);
    return true;
  };
  if (!fill("Login/username", options_.Username) || !fill("Login/password", options_.Password))
    return;
  if (ClickIfShown("Login/submit")) Await([&] { return Shown("Dashboard/player"); }, Seconds(10));
}

bool RandomPlay::BackToTheDashboard() {
  // The back key leads to the dashboard from every screen, once what is open over it has closed;
  // but it keeps the deck builder's unsaved edits, whose question asks again at the next press,
  // so that question is answered by discarding them.
  for (int press = 0; press < 6 && !Shown("Dashboard/nav-play"); ++press) {
    if (!ClickIfShown("DeckBuilder/prompt-discard")) game_.PressKey(host::Key::Escape);
    game_.Step(20);
  }
  return Shown("Dashboard/nav-play");
}

void RandomPlay::TakeARoad(const Draw& draw) {
  // The road to the place reached least so far, the first of those tied from a random start. A
  // road that stopped short counts as though its place had been reached for a while, so that a
  // place the run cannot reach yet (no live match to watch, no duel to replay) does not take
  // every road.
  const auto cost = [&](std::size_t at) {
    return places_.Times(kRoads[at].Place) + kRoadStopCost * roadStops_[at];
  };
  const std::size_t first = draw.Pick(2, kRoads.size());
  std::size_t taken = first;
  for (std::size_t step = 1; step < kRoads.size(); ++step) {
    const std::size_t next = (first + step) % kRoads.size();
    if (cost(next) < cost(taken)) taken = next;
  }
  const Road& road = kRoads[taken];
  ++roadsTaken_;
  if (!BackToTheDashboard()) return;
  if (road.Place == kStore) {
    if (auto* shell = scene::Scenes::Active().Find<menus::MenuShell>())
      shell->Show(menus::MenuScreen::Store);
    return;
  }
  for (const std::string_view step : road.Steps) {
    if (step.empty()) break;
    if (!Await([&] { return Shown(step); }, Seconds(5)) || !ClickIfShown(step)) {
      ++roadStops_[taken];
      if (options_.Trace)
        fmt::print(stderr, "soak: the road to {} stopped at {}\n", road.Place, step);
      return;
    }
    game_.Step(10);
  }
}

void RandomPlay::GoIntoADuel(bool online) {
  // A road that stops is taken again soon, rather than after a whole spell in the menus.
  sinceDuel_ = kBetweenDuels - 40;
  const auto stopped = [&](std::string_view where) {
    if (options_.Trace) fmt::print(stderr, "soak: the road into a duel stopped at {}\n", where);
  };
  if (!BackToTheDashboard() || !ClickIfShown("Dashboard/nav-play")) return stopped("the dashboard");
  if (!Await([&] { return Shown("Matchmaking/find"); }, Seconds(5)))
    return stopped("the matchmaking screen");
  if (!ClickIfShown(online ? "Matchmaking/format-ranked" : "Matchmaking/format-vs-ai"))
    return stopped("the format");
  game_.Step(10);
  if (!ClickIfShown("Matchmaking/find")) return stopped("the find button");
  if (online) {
    if (!Await([&] { return Shown("Matchmaking/accept"); }, Seconds(20)))
      return stopped("the offer");
    if (!ClickIfShown("Matchmaking/accept")) return stopped("the accept button");
  }
  if (Await([] { return scene::Scenes::Active().Name() == "Staged"; }, Seconds(30))) {
    sinceDuel_ = 0;
    ++duelsEntered_;
    Await([] { return !presentation::SceneCrossing::Blocking(); }, Seconds(30));
  }
}

void RandomPlay::CutTheGameServerOff() {
  // Longer than a round of reconnection, so that the seat's link is lost and the overlay says so;
  // the faults are cleared, as every fault is, some events later.
  ++faultsPlanned_;
  sinceFault_ = 0;
  faults_.Add({.Kind = sandbox::FaultKind::Outage, .Target = sandbox::FaultTarget::Game});
  const bool lost =
      Await([&] { return Shown(presentation::LinkPanel::LinkPanelName); }, Seconds(45));
  if (options_.Trace)
    fmt::print(stderr, "soak: the game server went away, and the link was {}\n",
               lost ? "lost" : "kept");
}

void RandomPlay::LeaveTheDuel() {
  // Closes what covers the table, one layer for each press of the back key; concedes by the flag
  // and confirms it; leaves a tutorial, a watch or a replay by the surface's button and its
  // question; and takes the way out that the link panel offers when the seat was lost.
  for (int press = 0; press < 4; ++press) {
    game_.PressKey(host::Key::Escape);
    game_.Step(4);
  }
  for (const std::string_view way :
       {std::string_view("surface-concede"), std::string_view("concede-confirm"),
        std::string_view("surface-leave"), presentation::LinkPanel::LeaveGoName,
        presentation::LinkPanel::LinkLeaveName}) {
    ClickIfShown(way);
    game_.Step(10);
  }
  if (scene::Scenes::Active().Name() != "Staged") return;
  if (Await([&] { return Shown(presentation::OutcomePanel::OutcomeReturnName); }, Seconds(20)))
    ClickIfShown(presentation::OutcomePanel::OutcomeReturnName);
  if (Await([] { return scene::Scenes::Active().Name() == "Menus"; }, Seconds(60))) return;
  // The random hand goes on for a while before the next try, since a try is long.
  duelBudget_ = inDuel_;
  if (++leaveTries_ >= kLeaveTries)
    throw Finding{
        fmt::format("The player could not leave the duel after {} tries and {} events in it.",
                    leaveTries_, inDuel_)};
}

void RandomPlay::CheckGrowth() {
  // A rest is the first menu event after a duel: the same state each time, bar what the duels
  // left in the history.
  if (Now() != Where::Menus || !std::exchange(backFromADuel_, false)) return;
  panelsAtRest_.push_back(ui::Panel::All().size());
  // What the allocator holds free is handed back first, so that the figure is what is in use.
  GiveBackFreedMemory();
  rests_.push_back({ResidentMegabytes(), PlacesReached::MenuScreen(), DecksNow()});
  if (options_.ProgressEvery > 0) {
    const render::ResidentTextures textures = render::Resident();
    fmt::print(stderr,
               "soak: at rest after {} duels, on the {} with {} decks, resident {:.0f} MB, {} "
               "textures of {:.0f} MB\n",
               rests_.size(), rests_.back().Screen, rests_.back().Decks, rests_.back().Resident,
               textures.Count, static_cast<double>(textures.Bytes) / (1 << 20));
  }
  if (panelsAtRest_.size() >= 4 && panelsAtRest_.back() >= panelsAtRest_[1] + 3)
    throw Finding{fmt::format("Panels pile up: {} after the second duel, {} after the {}th.",
                              panelsAtRest_[1], panelsAtRest_.back(), panelsAtRest_.size())};
}

std::size_t RandomPlay::DecksNow() {
  auto* shell = scene::Scenes::Active().Find<menus::MenuShell>();
  decks::DeckStore* store = shell ? shell->Parts().Decks : nullptr;
  return store && store->Account() ? store->All().size() : 0;
}

void RandomPlay::Progress(std::int64_t event) const {
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started_;
  fmt::print(stderr, "soak: event {} of {} after {:.0f} s, resident {:.0f} MB, in {}\n", event,
             options_.Events, took.count(), ResidentMegabytes(), scene::Scenes::Active().Name());
}

std::optional<RandomPlay::Growth> RandomPlay::GrowthAtRest() const {
  // The first duels of each kind fill caches that stay (card art, faces, the tutorial's script),
  // so growth is counted from the rest after the third duel, and only once there are rests enough.
  // A rest is held only against an earlier one at the same screen showing as many decks: a screen
  // of many live cards keeps tens of MiB of pictures that another does not, a run rests at each
  // by chance, and the play adds decks, up to the store's most, as it goes.
  if (rests_.size() < kRestsToJudge) return std::nullopt;
  const auto alike = [](const Rest& one, const Rest& other) {
    return one.Screen == other.Screen && one.Decks == other.Decks;
  };
  std::optional<Growth> most;
  for (std::size_t first = 2; first < rests_.size(); ++first) {
    const Rest& from = rests_[first];
    const auto earlier = std::ranges::find_if(rests_.begin() + 2, rests_.end(),
                                              [&](const Rest& rest) { return alike(rest, from); });
    if (earlier != rests_.begin() + static_cast<std::ptrdiff_t>(first)) continue;
    const auto last = std::ranges::find_if(rests_.rbegin(), rests_.rend(),
                                           [&](const Rest& rest) { return alike(rest, from); });
    const Growth growth{.Megabytes = last->Resident - from.Resident,
                        .Screen = from.Screen,
                        .Decks = from.Decks,
                        .From = from.Resident,
                        .To = last->Resident};
    if (!most || growth.Megabytes > most->Megabytes) most = growth;
  }
  return most;
}

std::optional<double> RandomPlay::ResidentGrowth() const {
  const std::optional<Growth> growth = GrowthAtRest();
  if (!growth) return std::nullopt;
  return growth->Megabytes;
}

std::string RandomPlay::Tally() const {
  const std::optional<Growth> growth = GrowthAtRest();
  const std::string grew =
      growth ? fmt::format(
                   "resident growth between duels {:.1f} MB ({:.0f} MB at the first rest "
                   "on the {} with {} decks from the third duel, {:.0f} MB at its last)",
                   growth->Megabytes, growth->From, growth->Screen, growth->Decks, growth->To)
             : std::string("too few duels to judge the resident growth");
  return fmt::format(
      "{} duels entered from matchmaking, {} decided; {} sign-ins; {} faults planned; {} turns of "
      "the device; {} roads taken; {} gestures that missed; {}; {}",
      duelsEntered_, duelsDecided_, signIns_, faultsPlanned_, turns_, roadsTaken_, gaveUp_, grew,
      places_.Report());
}

}  // namespace quennath::soak
