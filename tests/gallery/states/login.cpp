#include <map>
#include <memory>
#include <optional>
#include <string>

#include "decks/deck_store.h"
#include "gallery/gallery.h"
#include "idle_session.h"
#include "kept_menus.h"
#include "menus/account/forgot_password.h"
#include "menus/account/login_screen.h"
#include "menus/account/menu_session.h"
#include "menus/kit/placeholder_registry.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/text_field.h"
#include "support/temporary_folder.h"
#include "words/menus/menu_words.h"

namespace quennath::gallery {
namespace {

using menus::LoginScreen;
using words::MenuWords;

/// The screen and what it stands on, for as long as the scene lives.
class HeldLogin final : public scene::Component {
 public:
  IdleSession idle;
  menus::PlaceholderRegistry placeholders;
  std::optional<LoginScreen> screen;
};

LoginScreen* shown = nullptr;

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("login");
  ui::Element& root = object.Add<ui::PanelHost>().Root();
  const ui::Ref<> tree = ui::Instantiate(LoginScreen::Document);
  tree->AddClass("menus");
  MenuWords::Translate(*tree);
  root.Add(tree);
  HeldLogin& held = object.Add<HeldLogin>();
  held.screen.emplace(
      tree.get(), &held.placeholders, &held.idle.session, [] {}, [] {},
      [](web::LegalDocumentName) { return AnyTask(); }, [](std::string, std::string) {},
      [](std::string, bool) {}, [](LoginScreen::Retry) {});
  held.screen->Browser = [](const std::string&) {};
  object.Add<KeptMenus>(*tree);
  shown = &*held.screen;
}

LoginScreen& Launch(Driver& game) {
  LaunchMenus(game, "Login", Build);
  game.Step();
  // As the shell does each time it displays the screen.
  shown->Shown();
  return *shown;
}

constexpr Seconds kSettling{0.3};

/// A wrong password refused, the focus back on the password, and the pointer over Google.
const State kLogin("login", [](Driver& game) {
  LoginScreen& screen = Launch(game);
  game.Type("ashwalker");
  game.PressKey(host::Key::Tab);
  game.Type("not my password");
  screen.Say(std::string(MenuWords::Say(LoginScreen::InvalidCredentialsSentence)));
  game.Hover("google");
  game.Advance(kSettling);
});

/// The phone's sign-in after a refused password: the form filled by touch, the keyboard put away.
const State kLoginPhone("login-phone", [](Driver& game) {
  LoginScreen& screen = Launch(game);
  game.Tap("username");
  game.Type("ashwalker");
  game.Tap("password");
  game.Type("not my password");
  // A tap on the art beside the form puts the keyboard away.
  game.Tap(Vec2{300, 420});
  screen.Say(std::string(MenuWords::Say(LoginScreen::InvalidCredentialsSentence)));
  game.Advance(kSettling);
});

/// A provider's page open in the browser: the gold line that says so, remember-me ticked.
const State kLoginProvider("login-provider", [](Driver& game) {
  LoginScreen& screen = Launch(game);
  game.PressKey(host::Key::Tab);
  game.PressKey(host::Key::Tab);
  game.PressKey(host::Key::Space);
  screen.Say(MenuWords::Format(LoginScreen::ProviderWaitingSentence, "Discord"), false);
  game.Advance(kSettling);
});

/// The reset stage: the code arrived and is typed, the two new passwords differ.
const State kPasswordReset("password-reset", [](Driver& game) {
  LoginScreen& screen = Launch(game);
  screen.OpenForgot();
  game.Type("ash@example.com");
  game.PressKey(host::Key::Return);
  // Nobody answers at the gallery's address: the forgot stage says so, and the reset stage is
  // shown as a sent code would show it.
  game.Step(10);
  screen.Show(menus::LoginStage::Reset);
  MenuWords::Put(screen.Recovery().Sent(), menus::ForgotPassword::SentSentence);
  game.Step();
  screen.Recovery().Code().Focus();
  game.Type("482193");
  game.PressKey(host::Key::Tab);
  game.Type("a long pass phrase");
  game.PressKey(host::Key::Tab);
  game.Type("a long pass phrasf");
  screen.Recovery().Say(
      std::string(MenuWords::Say("The two passwords don't match. Type the same one twice.")));
  game.Advance(kSettling);
});

/// The reset stage on a phone: the code typed, the first new password being typed with the
/// keyboard up, the screen risen to keep the field in sight.
const State kPasswordResetPhone("password-reset-phone", [](Driver& game) {
  LoginScreen& screen = Launch(game);
  screen.Show(menus::LoginStage::Reset);
  MenuWords::Put(screen.Recovery().Sent(), menus::ForgotPassword::SentSentence);
  game.Step();
  game.Tap("state-reset/code");
  game.Type("482193");
  // Once the screen has stopped rising for the code, as a player's eye waits for it.
  game.Advance(Seconds{0.3});
  game.Tap("new-password");
  game.Type("a long pass phrase");
  game.Advance(Seconds{0.5});
});

/// The forgot stage with the server unreachable, the focus on SEND CODE.
const State kPasswordForgot("password-forgot", [](Driver& game) {
  LoginScreen& screen = Launch(game);
  screen.OpenForgot();
  game.Type("ash@example.com");
  game.PressKey(host::Key::Return);
  game.WaitUntil("the request to fail", [&] { return !screen.Recovery().Busy(); });
  game.PressKey(host::Key::Tab);
  game.Advance(kSettling);
});

}  // namespace
}  // namespace quennath::gallery
