#include <map>
#include <memory>
#include <optional>
#include <string>

#include "decks/deck_store.h"
#include "gallery/gallery.h"
#include "idle_session.h"
#include "kept_menus.h"
#include "menus/account/menu_session.h"
#include "menus/account/register_screen.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/text_field.h"
#include "support/temporary_folder.h"
#include "words/menus/menu_words.h"

namespace quennath::gallery {
namespace {

using menus::RegisterScreen;

/// The screen and what it stands on, for as long as the scene lives.
class HeldRegister final : public scene::Component {
 public:
  IdleSession idle;
  std::optional<RegisterScreen> screen;
};

RegisterScreen* shown = nullptr;

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("register");
  ui::Element& root = object.Add<ui::PanelHost>().Root();
  const ui::Ref<> tree = ui::Instantiate(RegisterScreen::Document);
  tree->AddClass("menus");
  words::MenuWords::Translate(*tree);
  root.Add(tree);
  HeldRegister& held = object.Add<HeldRegister>();
  held.screen.emplace(
      tree.get(), &held.idle.session,
      [](std::string_view, std::string_view, std::function<void()>) {}, [] {}, [] {},
      [](RegisterScreen::Retry) {});
  object.Add<KeptMenus>(*tree);
  shown = &*held.screen;
}

RegisterScreen& Launch(Driver& game) {
  LaunchMenus(game, "Register", Build);
  game.Step();
  // As the shell does each time it displays the screen.
  shown->Shown();
  return *shown;
}

/// The form half filled, the terms agreed, the privacy policy not yet: the refusal that says so,
/// with the focus on REGISTER.
const State kRegister("register", [](Driver& game) {
  RegisterScreen& screen = Launch(game);
  game.Type("ashwalker");
  game.PressKey(host::Key::Tab);
  game.Type("a long pass phrase");
  game.PressKey(host::Key::Tab);
  game.Type("a long pass phrase");
  game.PressKey(host::Key::Tab);
  game.Type("ash@example.com");
  screen.Agreed(web::LegalDocumentName::Terms, "1");
  screen.Submit().Focus();
  game.PressKey(host::Key::Return);
  game.Advance(Seconds{0.3});
});

/// The code stage of an account the sign-in screen found unverified, with a code half typed.
const State kRegisterVerify("register-verify", [](Driver& game) {
  RegisterScreen& screen = Launch(game);
  screen.Unverified("ashwalker", "a long pass phrase");
  game.Step();
  game.PressKey(host::Key::Tab);
  game.Type("4821");
  game.Advance(Seconds{0.3});
});

/// The phone's form filled by touch, the terms agreed, and the keyboard up under the e-mail field,
/// which the screen has risen to keep in sight.
const State kRegisterPhone("register-phone", [](Driver& game) {
  RegisterScreen& screen = Launch(game);
  // Each field is tapped once the screen has stopped rising for the one before, as a player's
  // eye waits for it.
  const auto tap = [&](const char* field) {
    game.Advance(Seconds{0.3});
    game.Tap(field);
  };
  tap("username");
  game.Type("ashwalker");
  tap("password");
  game.Type("a long pass phrase");
  tap("confirm");
  game.Type("a long pass phrase");
  screen.Agreed(web::LegalDocumentName::Terms, "1");
  tap("email");
  game.Type("ash@example.com");
  game.Advance(Seconds{0.5});
});

}  // namespace
}  // namespace quennath::gallery
