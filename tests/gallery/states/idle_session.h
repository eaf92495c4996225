#pragma once

#include <map>
#include <string>
#include <string_view>

#include "decks/deck_store.h"
#include "menus/account/menu_session.h"
#include "menus/account/session_settings.h"
#include "support/held_session_settings.h"
#include "support/temporary_folder.h"

namespace quennath::gallery {

/// A menu session for a pictured screen: its settings in memory, an empty deck store, and a web
/// server that is never asked.
struct IdleSession {
  menus::HeldSessionSettings settings;
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path()};
  menus::MenuSession session{settings, menus::SessionVault("gallery"), nullptr, decks};
};

}  // namespace quennath::gallery
