#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "menus/delivery/release_key.h"
#include "support/temporary_folder.h"

namespace quennath::menus {

/// A release signer made with the `openssl` command: a fresh key pair in a temporary folder, and
/// envelopes signed by the command, so that our check meets signatures it did not make itself.
class ReleaseSigner {
 public:
  explicit ReleaseSigner(int bits = 2048);

  /// The public half, as the client holds it.
  ReleaseKey Key() const;
  /// The modulus in big-endian bytes.
  std::vector<std::uint8_t> Modulus() const;
  /// The signature over `payload` that `openssl dgst` makes with `options` ("-sha256").
  std::vector<std::uint8_t> Sign(std::string_view payload,
                                 const std::vector<std::string>& options = {"-sha256"}) const;
  /// {"payload": base64, "signature": base64} over `payload`.
  std::string Envelope(std::string_view payload) const;

 private:
  TemporaryFolder folder_;
};

}  // namespace quennath::menus
