#pragma once

#include <map>
#include <string>
#include <string_view>

#include "decks/deck_store.h"
#include "menus/account/menu_session.h"
#include "menus/account/session_settings.h"
#include "support/temporary_folder.h"

namespace quennath::gallery {

/// The settings document in memory, pointed at a web server nobody asks.
class IdleSettings final : public menus::SessionSettings {
 public:
  std::string Text(std::string_view key) const override {
    const auto found = values_.find(std::string(key));
    return found == values_.end() ? std::string() : found->second;
  }
  bool Has(std::string_view key) const override { return values_.contains(std::string(key)); }
  void Set(std::string_view key, std::string text) override {
    values_[std::string(key)] = std::move(text);
  }
  void Remove(std::string_view key) override { values_.erase(std::string(key)); }
  void Save() override {}

 private:
  std::map<std::string, std::string> values_{{"webServer", "http://127.0.0.1:9"}};
};

/// A menu session for a pictured screen: its settings in memory, an empty deck store, and a web
/// server that is never asked.
struct IdleSession {
  IdleSettings settings;
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path()};
  menus::MenuSession session{settings, menus::SessionVault("gallery"), nullptr, decks};
};

}  // namespace quennath::gallery
