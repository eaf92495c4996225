/*
 * Decides which menu screen shows and what a back press does. Show checks the sign-in and passes
 * on to Display, which leaves the old screen, switches the trees, refreshes the new screen and
 * begins the transition; Arrive and a signed-out PlayVsAi go to Display directly. Back presses are
 * heard at the top of the panel's tree and end in Escape, which closes one open thing or steps
 * back. The parts are filled in by the build, so they are tested before use, and backwards_ and
 * deckBuilderReturn_ carry a choice from one call to a later switch.
 */
#include "menus/shell/shell_navigator.h"

#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "menus/account/login_screen.h"
#include "menus/account/menu_session.h"
#include "menus/account/register_screen.h"
#include "menus/collection/collection_screen.h"
#include "menus/collection/rulebook/rulebook_screen.h"
#include "menus/collection/store/store_screen.h"
#include "menus/collection/tutorials/tutorials_screen.h"
#include "menus/decks/builder/deck_builder_screen.h"
#include "menus/decks/deck_manager_screen.h"
#include "menus/delivery/card_art_loading_screen.h"
#include "menus/delivery/update_plate.h"
#include "menus/kit/guide_overlay.h"
#include "menus/kit/menu_dialog.h"
#include "menus/kit/top_bar.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/setup_overlay.h"
#include "menus/shell/dashboard.h"
#include "menus/shell/menu_shell.h"
#include "menus/shell/menu_transitions.h"
#include "menus/shell/news_and_population.h"
#include "menus/shell/shared_elements.h"
#include "menus/shell/tutorial_record.h"
#include "menus/shell/warmup_loading_screen.h"
#include "platform/host/application.h"
#include "platform/scene/frame.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/services/sounds.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {

// The default for Blocked reads parts_ when it is called and not during construction, so the order
// in which the two members are initialised does not matter.
ShellNavigator::ShellNavigator(ShellParts& parts)
    // While the start-up warm-up covers the menus, no key reaches them and the back key closes
    // nothing.
    : Blocked([this] {
        return presentation::SceneCrossing::Blocking() || (parts_.Warmup && parts_.Warmup->Open());
      }),
      parts_(parts) {}

// The listeners capture this object, so they must be cut before it goes.
ShellNavigator::~ShellNavigator() { StopListening(); }

// Anyone may see the sign-in and registration screens; the others need a signed-in session, and no
// session at all counts as signed out. On false, the screen shown has not changed.
bool ShellNavigator::Show(MenuScreen screen) {
  if (parts_.instances.empty()) throw InvalidOperationError("this shell has not been built");
  const bool signedIn = parts_.Session && parts_.Session->SignedIn();
  if (screen == MenuScreen::Login || screen == MenuScreen::Register || signedIn) {
    Display(screen);
    return true;
  }
  // A refused step back must not leave its direction behind, or the next forward switch would run
  // backwards.
  backwards_ = false;
  return false;
}

// Makes no sign-in check of its own. Displaying the screen that already shows still refreshes it
// through ArriveAt, but leaves nothing and plays no transition or sound; the same holds for the
// first screen of all, which has no old one.
void ShellNavigator::Display(MenuScreen screen) {
  // A session flow that settles while the build is still placing the screens lands here early.
  if (!parts_.instances.contains(screen)) {
    log::Warning("the menus have not placed the {} screen yet, so it is not shown", NameOf(screen));
    return;
  }
  const std::optional<MenuScreen> old = showing_;
  if (old && *old != screen) Leave(*old, screen);
  if (parts_.Dialog && parts_.Dialog->Showing()) parts_.Dialog->Cancel();
  if (parts_.Plate) parts_.Plate->Left();
  if (parts_.Guide && parts_.Guide->Showing() && parts_.Guide->Screen() != screen)
    parts_.Guide->Leave();
  if (parts_.Transitions) parts_.Transitions->Settle();
  // A store left for later is filled on its first display; after that there is nothing to fill.
  if (screen == MenuScreen::Store) FillStore();
  // Writes the display of each placed tree and not just the two that change, so one screen shows
  // whatever the state before. With Login, Dashboard and Store placed, showing Store writes None,
  // None and Flex.
  for (const auto& [each, tree] : parts_.instances)
    tree->Style().Set(ui::style::Display, each == screen ? ui::Display::Flex : ui::Display::None);
  // Set before the callback and the arrival, so that code they reach already sees the new screen
  // as the one showing.
  showing_ = screen;
  if (Displayed) Displayed(screen);
  ArriveAt(screen);
  // Read and cleared in one go, so the direction counts for a single switch.
  const bool back = std::exchange(backwards_, false);
  if (old && *old != screen) {
    if (parts_.Transitions) parts_.Transitions->Begin(*old, screen, back);
    // Signing in or registering ends on the dashboard with its own sound; a switch from Register
    // to Login, for one, gets the ordinary one.
    const bool welcomed = screen == MenuScreen::Dashboard &&
                          (*old == MenuScreen::Login || *old == MenuScreen::Register);
    presentation::Sounds::Play(welcomed ? presentation::SoundCue::LoginSuccess
                                        : presentation::SoundCue::ScreenTransition);
  }
}

// Ends what should not go on behind another screen, such as the counting that ArriveAt starts for
// the dashboard. The second parameter, the screen to come, is not used.
void ShellNavigator::Leave(MenuScreen from, MenuScreen) {
  switch (from) {
    case MenuScreen::Dashboard:
      if (parts_.News) parts_.News->StopCounting();
      break;
    case MenuScreen::Matchmaking:
      if (parts_.Matchmaking) parts_.Matchmaking->Left();
      break;
    // A return to matchmaking holds for one visit; the next one goes back to the deck manager
    // unless its opener says otherwise.
    case MenuScreen::DeckBuilder: deckBuilderReturn_ = MenuScreen::DeckManager; break;
    default: break;
  }
}

// Runs on each Display, even of the screen already showing, so the calls here have to bear
// repeating.
void ShellNavigator::ArriveAt(MenuScreen screen) {
  switch (screen) {
    case MenuScreen::Login:
      if (parts_.Login) parts_.Login->Shown();
      break;
    case MenuScreen::Register:
      if (parts_.Register) parts_.Register->Shown();
      break;
    case MenuScreen::Dashboard:
      if (parts_.News) {
        parts_.News->StartAnnouncing();
        parts_.News->StartCounting();
      }
      break;
    case MenuScreen::Matchmaking:
      if (parts_.Matchmaking) parts_.Matchmaking->Refresh();
      break;
    case MenuScreen::DeckManager:
      if (parts_.DeckManager) parts_.DeckManager->Refresh();
      break;
    case MenuScreen::DeckBuilder:
      if (parts_.DeckBuilder) parts_.DeckBuilder->Refresh();
      break;
    case MenuScreen::Store:
      if (parts_.Store) parts_.Store->Refresh();
      break;
    case MenuScreen::Settings:
      if (parts_.SettingsScreen) parts_.SettingsScreen->Refresh();
      break;
    case MenuScreen::Rulebook:
      if (parts_.Rulebook) parts_.Rulebook->Refresh();
      break;
    case MenuScreen::Collection:
      if (parts_.Collection) parts_.Collection->Shown();
      break;
    case MenuScreen::Tutorials:
      // The finished tutorials are read from the profile at each arrival, so one completed since
      // the last visit counts. Without a settings store, none do.
      if (parts_.Tutorials)
        parts_.Tutorials->Show(
            parts_.Shipped, parts_.Settings ? TutorialRecord::Finished(parts_.Settings->Profile())
                                            : std::vector<std::string>());
      break;
    default: break;
  }
}

void ShellNavigator::Arrive(presentation::DuelDestination destination) {
  using presentation::DuelDestination;
  // A duel that leaves for a screen the menus do not offer yet comes home.
  const auto offered = [this](MenuScreen screen) { return parts_.instances.contains(screen); };
  // The deck manager needs only its own screen, while the match destinations all need matchmaking.
  // LiveMatches with no matchmaking screen placed therefore becomes Dashboard.
  if ((destination == DuelDestination::DeckManager && !offered(MenuScreen::DeckManager)) ||
      (destination != DuelDestination::Dashboard && destination != DuelDestination::DeckManager &&
       !offered(MenuScreen::Matchmaking)))
    destination = DuelDestination::Dashboard;
  switch (destination) {
    case DuelDestination::Dashboard: Display(MenuScreen::Dashboard); break;
    case DuelDestination::DeckManager:
      // The display comes first because arriving refreshes the list, and the selection is then
      // made in the refreshed one.
      Display(MenuScreen::DeckManager);
      // A preview comes back to the deck it dressed, wherever the list now puts it.
      if (parts_.DeckManager) parts_.DeckManager->Select(DeckManagerScreen::TakePreviewed());
      break;
    case DuelDestination::Matchmaking: Display(MenuScreen::Matchmaking); break;
    case DuelDestination::LiveMatches:
      Display(MenuScreen::Matchmaking);
      if (parts_.Matchmaking) parts_.Matchmaking->ShowTab(RecentTab::Live);
      break;
    case DuelDestination::RecentMatches:
      Display(MenuScreen::Matchmaking);
      if (parts_.Matchmaking) parts_.Matchmaking->ShowTab(RecentTab::Recent);
      break;
    case DuelDestination::VsAi:
      Display(MenuScreen::Matchmaking);
      if (parts_.Matchmaking) parts_.Matchmaking->ChooseFormat(MatchFormat::VsAi);
      break;
  }
}

// Gives matching elements the same name on each screen that has one: the bars as "topbar", the
// rings of the dashboard and matchmaking as "badge", and the marks of the two account screens as
// "logo".
void ShellNavigator::Share() {
  if (!parts_.SharedElements) return;
  SharedElementRegistry& shared = *parts_.SharedElements;
  for (const auto& [screen, bar] : parts_.chrome)
    if (bar && bar->Bar()) shared.Share(screen, "topbar", bar->Bar()->shared_from_this());
  if (parts_.Dashboard)
    shared.Share(MenuScreen::Dashboard, "badge", parts_.Dashboard->Badge().Find("ring"));
  if (parts_.Matchmaking)
    shared.Share(MenuScreen::Matchmaking, "badge", parts_.Matchmaking->Badge().Find("ring"));
  for (const MenuScreen doorway : {MenuScreen::Login, MenuScreen::Register})
    if (const auto found = parts_.instances.find(doorway); found != parts_.instances.end())
      shared.Share(doorway, "logo", found->second->Find("logo"));
}

void ShellNavigator::ListenForBack(ui::Element& screens) {
  // Calling this again replaces the handlers. Were they doubled, one key press would reach
  // BackPressed twice as the same kind of event, and both would act.
  StopListening();
  // Keys that nobody holds the focus for reach only the panel's tree, so the back key is heard
  // there.
  ui::Element& root = *MenuShell::TreeOf(screens);
  backListener_ = &root;
  backConnections_.push_back(root.On<ui::KeyDownEvent>(
      [this](ui::KeyDownEvent& key) { BackKey(key); }, ui::Phase::Trickle));
  backConnections_.push_back(root.On<ui::KeyDownEvent>(
      [this](ui::KeyDownEvent& key) { TurnKey(key); }, ui::Phase::Trickle));
  backConnections_.push_back(root.On<ui::NavigationCancelEvent>(
      [this](ui::NavigationCancelEvent& cancel) { BackNavigation(cancel); }, ui::Phase::Trickle));
  // The cancel event is not among those withheld here, because BackPressed stops it and checks for
  // cover itself.
  const auto withhold = [this](ui::Event& event) { Withhold(event); };
  backConnections_.push_back(root.On<ui::KeyDownEvent>(withhold, ui::Phase::Trickle));
  backConnections_.push_back(root.On<ui::KeyUpEvent>(withhold, ui::Phase::Trickle));
  backConnections_.push_back(root.On<ui::NavigationMoveEvent>(withhold, ui::Phase::Trickle));
  backConnections_.push_back(root.On<ui::NavigationSubmitEvent>(withhold, ui::Phase::Trickle));
}

void ShellNavigator::StopListening() {
  for (sigc::connection& connection : backConnections_) connection.disconnect();
  backConnections_.clear();
  backListener_ = nullptr;
}

void ShellNavigator::BackKey(ui::KeyDownEvent& event) {
  if (event.Key == host::Key::Escape) BackPressed(event, true);
}

// Keys reach the collection only while it shows with nothing over it. The event is stopped only
// when the collection used the key, so others travel on.
void ShellNavigator::TurnKey(ui::KeyDownEvent& event) {
  if (showing_ != MenuScreen::Collection || !parts_.Collection || Covered()) return;
  if ((parts_.Setup && parts_.Setup->Showing()) || (parts_.Dialog && parts_.Dialog->Showing()) ||
      (parts_.Guide && parts_.Guide->Showing()) || (parts_.ArtLoading && parts_.ArtLoading->Open()))
    return;
  if (parts_.Collection->Key(event.Key)) event.Stop();
}

void ShellNavigator::BackNavigation(ui::NavigationCancelEvent& event) { BackPressed(event, false); }

// The event is stopped even while the menus are blocked, so a back press under cover reaches
// nothing else. If Escape raises its key event in frame 100, that one acts and records 100; the
// cancel event of the same frame is of the other kind and is swallowed.
void ShellNavigator::BackPressed(ui::Event& event, bool byKey) {
  event.Stop();
  if (Blocked && Blocked()) return;
  const std::int64_t frame = scene::Time::FrameNumber();
  // One press of Escape raises a key and a navigation cancel in the same frame: act once.
  if (frame == backFrame_ && byKey != backByKey_) {
    // The pair is used up, so a further press within the same frame counts as a new one.
    backFrame_ = -1;
    return;
  }
  backFrame_ = frame;
  backByKey_ = byKey;
  Escape();
}

// One press does one thing: it closes something or it steps back, never both. Screens other than
// the two account ones step back through their top bar, and one without a bar ignores the press.
void ShellNavigator::Escape() {
  if (CloseWhatIsOpen()) return;
  if (!showing_) return;
  switch (*showing_) {
    case MenuScreen::Login:
      if (parts_.Login) parts_.Login->GoBack();
      return;
    case MenuScreen::Register: Show(MenuScreen::Login); return;
    default:
      if (const auto bar = parts_.chrome.find(*showing_); bar != parts_.chrome.end() && bar->second)
        bar->second->GoBack();
      return;
  }
}

// The order is the order of closing. Overlays that can lie over different screens come first, then
// what belongs to the screen showing. With a dialog and a guide both open, the first press cancels
// the dialog and the second skips the guide.
bool ShellNavigator::CloseWhatIsOpen() {
  // The setup comes first: on a first launch the card art downloads behind it, and the player
  // stepping back through the setup means the setup.
  if (parts_.Setup && parts_.Setup->Showing()) {
    parts_.Setup->GoBack();
    return true;
  }
  if (parts_.ArtLoading && parts_.ArtLoading->Open()) {
    parts_.ArtLoading->Dismiss();
    return true;
  }
  // A collapsed plate does not count as open, so the press goes on to what follows.
  if (parts_.Plate && parts_.Plate->Showing() && !parts_.Plate->IsCollapsed()) {
    parts_.Plate->Decline();
    return true;
  }
  if (parts_.Dialog && parts_.Dialog->Showing()) {
    parts_.Dialog->Cancel();
    return true;
  }
  if (parts_.Guide && parts_.Guide->Showing()) {
    parts_.Guide->Skip();
    return true;
  }
  if (showing_ == MenuScreen::Dashboard && parts_.Dashboard && parts_.Dashboard->Picking()) {
    parts_.Dashboard->CloseAvatars();
    return true;
  }
  if (showing_ == MenuScreen::Matchmaking && parts_.Matchmaking &&
      parts_.Matchmaking->LoadingReplay()) {
    parts_.Matchmaking->GiveUpReplay();
    return true;
  }
  if (showing_ == MenuScreen::DeckManager && parts_.DeckManager &&
      parts_.DeckManager->Asking() != DeckPrompt::None) {
    parts_.DeckManager->Cancel();
    return true;
  }
  if (showing_ == MenuScreen::DeckBuilder && parts_.DeckBuilder && parts_.DeckBuilder->Asking()) {
    parts_.DeckBuilder->Cancel();
    return true;
  }
  // The call itself tells whether there was a drawer to close; on false the press falls through
  // and Escape steps back.
  if (showing_ == MenuScreen::Rulebook && parts_.Rulebook && parts_.Rulebook->CloseDrawer())
    return true;
  if (showing_ == MenuScreen::Settings && parts_.SettingsScreen &&
      parts_.SettingsScreen->CloseList())
    return true;
  if (showing_ == MenuScreen::Collection && parts_.Collection && parts_.Collection->CloseCard())
    return true;
  return false;
}

// An empty Blocked means that nothing covers the menus.
bool ShellNavigator::Covered() const { return Blocked && Blocked(); }

void ShellNavigator::Withhold(ui::Event& event) {
  if (!Covered()) return;
  event.Consume();
}

bool ShellNavigator::Back() {
  // Set before Show, because the switch inside it reads the direction.
  backwards_ = true;
  const bool signedIn = parts_.Session && parts_.Session->SignedIn();
  return Show(signedIn ? MenuScreen::Dashboard : MenuScreen::Login);
}

void ShellNavigator::FillStore() {
  if (parts_.Store) parts_.Store->Filling().RunToTheEnd();
}

// Playing the AI needs no account: a signed-out player goes straight to Display, past the check in
// Show. The format is chosen before the screen is displayed, so it is already set when the arrival
// refreshes it.
bool ShellNavigator::PlayVsAi() {
  if (parts_.instances.empty()) throw InvalidOperationError("this shell has not been built");
  if (!parts_.instances.contains(MenuScreen::Matchmaking)) return false;
  if (parts_.Matchmaking) parts_.Matchmaking->ChooseFormat(MatchFormat::VsAi);
  if (parts_.Session && parts_.Session->SignedIn()) return Show(MenuScreen::Matchmaking);
  Display(MenuScreen::Matchmaking);
  return true;
}

bool ShellNavigator::EditDeckFromMatchmaking(const std::string& id) {
  // Only a placed deck builder can open it, and the deck builder opens `id` when it lands.
  if (!parts_.instances.contains(MenuScreen::DeckBuilder) || id.empty()) return false;
  if (parts_.DeckBuilder) parts_.DeckBuilder->Open(id);
  // Sends both the way back and a save to matchmaking for this visit.
  deckBuilderReturn_ = MenuScreen::Matchmaking;
  return Show(MenuScreen::DeckBuilder);
}

void ShellNavigator::EditCards() {
  // Without a chosen deck the deck builder opens on what it would show anyway: the deck last
  // edited, else the Active Deck, else the first.
  if (parts_.DeckManager && parts_.DeckBuilder)
    if (const decks::DeckDocument* deck = parts_.DeckManager->Selected())
      parts_.DeckBuilder->Open(deck->Id());
  deckBuilderReturn_ = MenuScreen::DeckManager;
  Show(MenuScreen::DeckBuilder);
}

bool ShellNavigator::BackFromTheDeckBuilder() {
  backwards_ = true;
  // Show takes the screen by value, so the target holds even though Leave resets
  // deckBuilderReturn_ during the switch.
  return Show(deckBuilderReturn_);
}

// False when the visit did not come from matchmaking; a save then changes no screen.
bool ShellNavigator::SavedInTheDeckBuilder() {
  if (deckBuilderReturn_ != MenuScreen::Matchmaking) return false;
  backwards_ = true;
  return Show(MenuScreen::Matchmaking);
}

bool ShellNavigator::BackToTheDeckManager() {
  backwards_ = true;
  return Show(MenuScreen::DeckManager);
}

// Without a dialog there is no way to ask, so the game does not quit.
void ShellNavigator::ConfirmQuit() {
  if (!parts_.Dialog) return;
  parts_.Dialog->Offering(
      words::MenuWords::Say(QuitTitle), words::MenuWords::Say(QuitSentence), QuitWord,
      KeepPlayingWord, [this] { QuitGame(); }, [] {}, DialogSize::Brief);
}

bool ShellNavigator::Quits(host::Platform platform) { return platform != host::Platform::Ios; }

// A Quit callback that is set takes the place of the application's own quit; the two never both
// run.
void ShellNavigator::QuitGame() {
  if (Quit)
    Quit();
  else
    host::Application::Quit();
}

// Without a dialog, `agreed` is dropped and not called, so silence never counts as consent.
void ShellNavigator::ShowDialog(std::string_view title, std::string_view body,
                                std::function<void()> agreed) {
  if (parts_.Dialog) parts_.Dialog->Agreeing(title, body, std::move(agreed));
}

void ShellNavigator::ShowDialog(std::string_view title, std::string_view body) {
  if (parts_.Dialog) parts_.Dialog->Reading(title, body);
}

}  // namespace quennath::menus
