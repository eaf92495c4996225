#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "menus/account/session_settings.h"

namespace quennath::menus {

/// The settings document as a menu session sees it, held in memory and counting its saves. By
/// default it points the session at a web server that nobody answers.
class HeldSessionSettings final : public SessionSettings {
 public:
  static constexpr std::string_view Unanswered = "http://127.0.0.1:9";

  HeldSessionSettings() : Values{{std::string(WebServer), std::string(Unanswered)}} {}
  explicit HeldSessionSettings(std::map<std::string, std::string> values)
      : Values(std::move(values)) {}

  std::string Text(std::string_view key) const override {
    const auto found = Values.find(std::string(key));
    return found == Values.end() ? std::string() : found->second;
  }
  bool Has(std::string_view key) const override { return Values.contains(std::string(key)); }
  void Set(std::string_view key, std::string text) override {
    Values[std::string(key)] = std::move(text);
  }
  void Remove(std::string_view key) override { Values.erase(std::string(key)); }
  void Save() override { ++Saves; }

  std::map<std::string, std::string> Values;
  int Saves = 0;
};

}  // namespace quennath::menus
