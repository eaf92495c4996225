/*
 * Drives the openssl command line to make an RSA key and sign with it. The constructor writes
 * key.pem into the signer's folder, and Modulus and Sign name that file in each command, so the
 * key lives on disk and not in the object. Key builds on Modulus, and Envelope on Sign.
 */
#include "release_signer.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/crypto.h"
#include "core/files.h"
#include "platform/host/child_process.h"

namespace quennath::menus {
namespace {

std::string Openssl(const std::vector<std::string>& arguments) {
  const host::ProcessResult ran =
      host::ChildProcess::Run({.Program = "openssl", .Arguments = arguments});
  if (ran.ExitCode != 0) throw std::runtime_error("openssl failed: " + ran.Errors);
  return ran.Output;
}

// Reads two digits at a time, so "010001" gives 01 00 01; an odd last digit is left out.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t index = 0; index + 1 < hex.size(); index += 2) {
    bytes.push_back(
        static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(index, 2)), nullptr, 16)));
  }
  return bytes;
}

}  // namespace

ReleaseSigner::ReleaseSigner(int bits) {
  Openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", fmt::format("rsa_keygen_bits:{}", bits),
           "-out", (folder_ / "key.pem").string()});
}

std::vector<std::uint8_t> ReleaseSigner::Modulus() const {
  std::string out = Openssl({"rsa", "-in", (folder_ / "key.pem").string(), "-noout", "-modulus"});
  const std::size_t equals = out.find('=');
  // openssl prints "Modulus=" and the hex digits. The line ending has to go, since a leftover
  // "\r\n" would count as a pair of digits and make std::stoi throw.
  std::string hex = out.substr(equals + 1);
  while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r')) hex.pop_back();
  return FromHex(hex);
}

ReleaseKey ReleaseSigner::Key() const {
  // openssl's keys all take the usual public exponent.
  const std::vector<std::uint8_t> exponent = {0x01, 0x00, 0x01};
  // The constructor passes openssl no exponent, so its default of 65537 (01 00 01) holds; a change
  // there must be matched here.
  return ReleaseKey(Modulus(), exponent);
}

std::vector<std::uint8_t> ReleaseSigner::Sign(std::string_view payload,
                                              const std::vector<std::string>& options) const {
  // Both names are fixed, so each call overwrites the files of the one before; the signature is
  // read into memory before returning.
  const auto payloadFile = folder_ / "payload";
  const auto signatureFile = folder_ / "signature";
  files::Replace(payloadFile, payload);
  std::vector<std::string> arguments = {"dgst"};
  // The options must stand before the payload's file name, which dgst expects last.
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), {"-sign", (folder_ / "key.pem").string(), "-out",
                                     signatureFile.string(), payloadFile.string()});
  Openssl(arguments);
  const std::string signature = files::Read(signatureFile);
  return {signature.begin(), signature.end()};
}

std::string ReleaseSigner::Envelope(std::string_view payload) const {
  return fmt::format(R"({{"payload":"{}","signature":"{}"}})",
                     crypto::Base64(crypto::BytesOf(payload)), crypto::Base64(Sign(payload)));
}

}  // namespace quennath::menus
