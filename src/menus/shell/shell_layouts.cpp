/*
 * Loads the menus' layout documents, finds the one for a screen and turns a document into an
 * element tree. A missing document travels as a null pointer through Shipped and Of and becomes an
 * error only in Required, so go through that before using one.
 */
#include "menus/shell/shell_layouts.h"

#include <stdexcept>

#include <string>
#include "core/errors.h"

#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

ShellLayouts::Document Read(std::string_view path) { return ui::LayoutDocument::Load(path); }

}  // namespace

ShellLayouts ShellLayouts::Shipped() {
  ShellLayouts layouts;
  layouts.login = Read("screens/Login.xml");
  layouts.register_ = Read("screens/Register.xml");
  layouts.dashboard = Read("screens/Dashboard.xml");
  layouts.matchmaking = Read("screens/Matchmaking.xml");
  layouts.deckManager = Read("screens/DeckManager.xml");
  layouts.deckBuilder = Read("screens/DeckBuilder.xml");
  layouts.store = Read("screens/Store.xml");
  layouts.settings = Read("screens/Settings.xml");
  layouts.rulebook = Read("screens/Rulebook.xml");
  layouts.tutorials = Read("screens/Tutorials.xml");
  layouts.collection = Read("screens/Collection.xml");
  layouts.dialog = Read("components/Dialog.xml");
  layouts.matchHistoryRow = Read("components/MatchHistoryRow.xml");
  layouts.liveMatchRow = Read("components/LiveMatchRow.xml");
  layouts.cardArtLoading = Read("components/CardArtLoading.xml");
  layouts.warmupLoading = Read("components/WarmupLoading.xml");
  return layouts;
}

// The reference points into this object and lasts no longer than it does.
const ShellLayouts::Document& ShellLayouts::Of(MenuScreen screen) const {
  switch (screen) {
    case MenuScreen::Login: return login;
    case MenuScreen::Register: return register_;
    case MenuScreen::Dashboard: return dashboard;
    case MenuScreen::Matchmaking: return matchmaking;
    case MenuScreen::DeckManager: return deckManager;
    case MenuScreen::DeckBuilder: return deckBuilder;
    case MenuScreen::Store: return store;
    case MenuScreen::Settings: return settings;
    case MenuScreen::Rulebook: return rulebook;
    case MenuScreen::Tutorials: return tutorials;
    case MenuScreen::Collection: return collection;
  }
  // Reached by a value that no case names, such as one cast from a number out of range; such a
  // value has no name to print, so the message gives the number.
  throw std::invalid_argument("no menu screen is numbered " +
                              std::to_string(static_cast<int>(screen)));
}

// The returned reference shares no ownership: the shared pointer behind it must outlive its use.
// The name in `called` serves only the message.
const ui::LayoutDocument& ShellLayouts::Required(const Document& document,
                                                 std::string_view called) {
  if (!document)
    throw InvalidOperationError(
        "the menu shell has no layout for " + std::string(called) +
        "; the scene's MenuShell is missing a component. Quennath ▸ Configure "
        "project writes them");
  return *document;
}

// Each call makes a new tree, so one document can serve several places. The words are translated
// before the tree is handed out, so callers receive it ready to show.
ui::Ref<> ShellLayouts::Instantiated(const ui::LayoutDocument& document, std::string_view name) {
  ui::Ref<> tree = document.Instantiate();
  words::MenuWords::Translate(*tree);
  tree->SetName(std::string(name));
  tree->AddClass("menus");
  tree->Style().Set(ui::style::FlexGrow, 1.f);
  return tree;
}

}  // namespace quennath::menus
