/*
 * Looks for a 32-digit hexadecimal identifier in a list of files and then in the program's own
 * file, passing over any that are missing, unreadable or hold something else, and only then makes
 * one up and saves it.
 */
#include "platform/host/detail/device_identifier.h"

#include <optional>
#include <random>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/files.h"
#include "core/log.h"

namespace quennath::host {
namespace {

constexpr std::size_t kIdentifierDigits = 32;

/// An image that has never booted holds nothing, or the word "uninitialized", on every machine.
std::optional<std::string> IdentifierIn(const std::filesystem::path& file) {
  try {
    std::string text = files::ReadIfPresent(file).value_or("");
    // Cuts at the first character that is no lowercase hex digit, so a trailing newline goes, and
    // "uninitialized" leaves 0 digits and fails the length check.
    text = text.substr(0, text.find_first_not_of("0123456789abcdef"));
    if (text.size() == kIdentifierDigits) return text;
  } catch (const IoError& error) {
    log::Warning("{}", error.what());
  }
  return std::nullopt;
}

std::string RandomIdentifier() {
  std::random_device random("/dev/urandom");
  // Zero padding gives 4 x 8 = 32 digits even for small numbers, the length that IdentifierIn
  // accepts when the file is read back.
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

}  // namespace

std::string ReadOrMakeIdentifier(std::span<const std::filesystem::path> systemFiles,
                                 const std::filesystem::path& ownFile) {
  for (const auto& file : systemFiles)
    if (auto identifier = IdentifierIn(file)) return *identifier;
  if (auto identifier = IdentifierIn(ownFile)) return *identifier;

  std::string identifier = RandomIdentifier();
  try {
    files::Replace(ownFile, identifier + "\n", files::Access::OwnerOnly);
  } catch (const IoError& error) {
    log::Warning("This device will not be recognised next time. {}", error.what());
  }
  return identifier;
}

}  // namespace quennath::host
