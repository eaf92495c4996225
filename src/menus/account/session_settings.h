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
  /// Text: that sign-in's provider, by member name ("Google").
  static constexpr std::string_view PendingProvider = "pendingProvider";
  /// Flag: whether that sign-in's session is to be remembered.
  static constexpr std::string_view PendingRemember = "pendingRemember";

  virtual ~SessionSettings() = default;

  /// The document's text under `key`; else the platform's default; else the empty text.
  virtual std::string Text(std::string_view key) const = 0;
  /// Whether the document itself holds `key`; defaults do not count.
  virtual bool Has(std::string_view key) const = 0;
  /// In memory only, until `Save`.
  virtual void Set(std::string_view key, std::string text) = 0;
  virtual void Remove(std::string_view key) = 0;
  /// A flag of the document. A store that keeps flags as JSON booleans overrides both; these
  /// read and write the texts "true" and "false".
  virtual bool Flag(std::string_view key) const { return Text(key) == "true"; }
  virtual void SetFlag(std::string_view key, bool on) { Set(key, on ? "true" : "false"); }
  /// Writes the whole document. The session is kept in the background: a file that cannot be
  /// written is the store's to warn of, and this does not throw.
  virtual void Save() = 0;
};

}  // namespace quennath::menus
