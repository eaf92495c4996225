#pragma once

#include <string>
#include <string_view>

namespace quennath::menus {

/// What the menu session reads and writes of the settings document. The menu shell plugs its
/// settings store in; the session never outlives it. Main thread.
class SessionSettings {
 public:
  /// Text: the web API's base address.
  static constexpr std::string_view WebServer = "webServer";
  /// Text: the remembered session, sealed by a `SessionVault`.
  static constexpr std::string_view SessionToken = "sessionToken";
  /// Text: an outside provider's sign-in waiting to complete, sealed like a session.
  static constexpr std::string_view PendingSignIn = "pendingSignIn";

  virtual ~SessionSettings() = default;

  /// The document's text under `key`; else the platform's default; else the empty text.
  virtual std::string Text(std::string_view key) const = 0;
  /// Whether the document itself holds `key`; defaults do not count.
  virtual bool Has(std::string_view key) const = 0;
  /// In memory only, until `Save`.
  virtual void Set(std::string_view key, std::string text) = 0;
  virtual void Remove(std::string_view key) = 0;
  /// Writes the whole document. A file that cannot be written is the store's to warn of: this
  /// does not throw.
  virtual void Save() = 0;
};

}  // namespace quennath::menus
