#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosting/tutorials/shipped_tutorial.h"

#include "menus/kit/menu_screen.h"
#include "platform/ui/element.h"

namespace quennath::decks {
class DeckStore;
}

namespace quennath::menus {

class CollectionScreen;
class DashboardScreen;
class DeckBuilderScreen;
class DeckManagerScreen;
class DuelSceneStep;
class GuideOverlay;
class IDeckPictureRenderer;
class IImageDestination;
class LoginScreen;
class MatchmakingScreen;
class MenuDialog;
class MenuSession;
class MenuTransitions;
class NewsAndPopulation;
class PlaceholderRegistry;
class RegisterScreen;
class RulebookScreen;
class SessionSettings;
class SettingsScreen;
class SettingsLender;
class SettingsStore;
class SetupOverlay;
class SharedElementRegistry;
class StoreScreen;
class TopBarScreen;
class TutorialsScreen;
class UpdatePlate;
class ClientUpdate;
class WarmupLoadingScreen;
class CardArtLoadingScreen;

/// What the menu shell's build makes and its collaborators share: the stores it was given or made,
/// the session, the placed screen trees, the screens, the overlays and the transitions. The shell
/// owns it; each piece lives until the shell's teardown, and any piece is absent when the build
/// stopped before making it.
struct ShellParts {
  ShellParts();
  ~ShellParts();
  ShellParts(const ShellParts&) = delete;
  ShellParts& operator=(const ShellParts&) = delete;

  /// Made at the shell's construction.
  std::unique_ptr<PlaceholderRegistry> Placeholders;
  std::unique_ptr<SharedElementRegistry> SharedElements;

  /// The stores the build works over, made by its first step or given to it.
  SettingsStore* Settings = nullptr;
  decks::DeckStore* Decks = nullptr;
  std::unique_ptr<SettingsStore> ownSettings;
  std::unique_ptr<decks::DeckStore> ownDecks;

  /// The session's view of `Settings`.
  std::unique_ptr<SessionSettings> sessionSettings;
  std::unique_ptr<MenuSession> Session;
  std::unique_ptr<DuelSceneStep> toTheDuel;

  /// The placed screens' trees, and the top bars of the screens that have one.
  std::map<MenuScreen, ui::Ref<>> instances;
  std::map<MenuScreen, TopBarScreen*> chrome;

  /// The root the build filled, and the same once a launched build has finished.
  ui::Ref<> builtRoot;
  ui::Ref<> documentRoot;
  /// The layer that shared elements fly in during a transition.
  ui::Ref<> travelling;

  /// The one deck picture renderer and image destination that every share dialog is given.
  std::shared_ptr<IDeckPictureRenderer> PictureRenderer;
  std::shared_ptr<IImageDestination> PictureDestination;

  std::unique_ptr<MenuDialog> Dialog;
  std::unique_ptr<UpdatePlate> Plate;
  /// The process's client update, which speaks through `Plate` while the menus stand.
  std::shared_ptr<ClientUpdate> Update;
  std::unique_ptr<WarmupLoadingScreen> Warmup;
  std::unique_ptr<CardArtLoadingScreen> ArtLoading;

  std::unique_ptr<LoginScreen> Login;
  std::unique_ptr<RegisterScreen> Register;
  std::unique_ptr<DashboardScreen> Dashboard;
  std::unique_ptr<MatchmakingScreen> Matchmaking;
  std::unique_ptr<DeckManagerScreen> DeckManager;
  std::unique_ptr<DeckBuilderScreen> DeckBuilder;
  std::unique_ptr<menus::SettingsScreen> SettingsScreen;
  std::unique_ptr<RulebookScreen> Rulebook;
  std::unique_ptr<TutorialsScreen> Tutorials;
  std::unique_ptr<CollectionScreen> Collection;
  std::unique_ptr<StoreScreen> Store;
  /// The tutorials that ship, in the ordinal order of their ids.
  std::vector<hosting::ShippedTutorial> Shipped;
  std::unique_ptr<NewsAndPopulation> News;
  std::unique_ptr<MenuTransitions> Transitions;

  /// What lends the first-run setup its rows: the settings screen once it is built; else the
  /// onboarding lends straight from the catalogue through `ownLender`.
  SettingsLender* Lender = nullptr;
  std::unique_ptr<SettingsLender> ownLender;
  /// The onboarding's overlays, each made when first needed.
  std::unique_ptr<SetupOverlay> Setup;
  std::unique_ptr<GuideOverlay> Guide;
};

}  // namespace quennath::menus
