#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "web/web_session.h"

namespace quennath::menus {

/// Seals a web session into a text that may rest in the settings file, and opens such a text again.
/// The seal hides and authenticates the token and binds it to this device: its keys are derived
/// from the device's identifier with a fresh salt, so a text copied to another device, or altered
/// in any byte, does not open. No key is kept; the vault holds only the identifier.
///
/// The text is base64 of: the version byte, a 16-byte salt, a 16-byte initialisation vector, a
/// 32-byte HMAC-SHA256 tag over the whole layout with the tag's own bytes zero, and AES-256-CBC
/// ciphertext of "<expiry>\n<token>". PBKDF2-HMAC-SHA256 of the identifier and the salt gives 64
/// bytes: the cipher's key, then the MAC's. Made by the menu shell; any thread, at the same time.
class SessionVault {
 public:
  static constexpr std::uint8_t Version = 1;
  static constexpr int Iterations = 100000;
  static constexpr std::size_t SaltLength = 16;
  static constexpr std::size_t IvLength = 16;
  static constexpr std::size_t MacLength = 32;
  static constexpr std::size_t KeyLength = 32;

  /// Throws `ArgumentError` naming "deviceIdentifier" for an empty identifier.
  explicit SessionVault(std::string deviceIdentifier);

  /// A fresh salt and vector every time, so two seals of one session differ. Fails only when the
  /// platform's cryptography does.
  std::string Seal(const web::WebSession& session) const;
  /// None for every kind of damage, and for a text sealed on another device. An expired session
  /// opens: what that means is the caller's to decide.
  std::optional<web::WebSession> Open(std::string_view sealed) const;

 private:
  std::string deviceIdentifier_;
};

}  // namespace quennath::menus
