// The rulebook: a short book served by a web API of the gallery's own, read part way down its
// second chapter, the outline marking the rule in view. On a phone the outline is a drawer,
// pictured open over the book.

#include <memory>
#include <optional>
#include <string>

#include "core/http.h"
#include "decks/deck_store.h"
#include "gallery/gallery.h"
#include "menus/account/menu_session.h"
#include "menus/collection/rulebook/rulebook_screen.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "support/held_session_settings.h"
#include "support/temporary_folder.h"

namespace quennath::gallery {
namespace {

using menus::RulebookScreen;

constexpr std::string_view kBook = R"(# Rulebook

## Contents

- [1. The Duel](#1-the-duel)
- [2. Turn Structure](#2-turn-structure)

## 1. The Duel

Two players meet across the table. Each brings a deck and a life total of 20; the first to bring the other's life to 0 wins.

**1.1 Decks.** A deck holds at least 40 cards. Legends and Wishes wait in the Nexus Deck, apart from the main deck.

**1.2 The opening hand.** Each player shuffles and draws five cards. A player who dislikes the hand may shuffle it away once and draw five anew.

## 2. Turn Structure

A turn passes through its phases in order. Nothing is skipped, though a phase may pass with nothing done in it.

### 2.1 Beginning

**2.1a Untap.** Everything you control stands up again.

**2.1b Draw.** You draw a card. The player who goes first skips the draw of the very first turn.

### 2.2 Main Phase

**2.2a Playing cards.** Pay a card's cost from your resources to play it. See [the opening hand](#rule-1-2) for how the duel begins.

| Phase | What happens |
|---|---|
| Untap | Your cards stand up again |
| Draw | You draw one card |
| Main | Play cards and use abilities |
| Combat | Attack with your creatures |
| End | Effects that last the turn end |

- Resources refill at the start of your turn.
- Unspent resources are lost at its end.

---

Read more about the game at [the site](https://example.com/rules).
)";

/// Answers the rulebook route with the book above.
class GalleryBook final : public HttpTransport {
 public:
  HttpResponse Send(const HttpRequest&, Seconds, std::stop_token) override {
    std::string escaped;
    for (const char c : kBook) {
      if (c == '\n')
        escaped += "\\n";
      else if (c == '"' || c == '\\')
        escaped += std::string("\\") + c;
      else
        escaped += c;
    }
    return {.Status = 200, .Body = R"({"body":")" + escaped + R"("})"};
  }
};

/// The session and the screen, for as long as the scene lives.
class HeldRulebook final : public scene::Component {
 public:
  menus::HeldSessionSettings settings{{{"webServer", "http://127.0.0.1:9"}}};
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path()};
  menus::MenuSession session{settings, menus::SessionVault("gallery"),
                             std::make_shared<GalleryBook>(), decks};
  std::optional<RulebookScreen> screen;
  void OnDestroy() override { screen.reset(); }
};

RulebookScreen* shown = nullptr;

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("rulebook");
  ui::Element& root = object.Add<ui::PanelHost>().Root();
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(RulebookScreen::LayoutPath), "Rulebook");
  root.Add(tree);
  HeldRulebook& held = object.Add<HeldRulebook>();
  held.screen.emplace(tree.get(), &held.session, [] { return true; });
  shown = &*held.screen;
}

void Reading(Driver& game, bool drawer) {
  LaunchMenus(game, "Rulebook", Build);
  game.Step();
  const Task<> loading = shown->Refresh();
  game.WaitUntil("the rulebook has loaded", [&] { return loading.IsDone(); });
  game.Step(2);
  shown->Follow("rule-2-1b");
  if (drawer) shown->OpenDrawer();
  game.Step(2);
}

const State kRulebook("rulebook", [](Driver& game) { Reading(game, false); });
const State kRulebookPhone("rulebook-phone", [](Driver& game) { Reading(game, true); });

}  // namespace
}  // namespace quennath::gallery
