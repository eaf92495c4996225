#pragma once

#include <string_view>

/// What the sandbox publishes: the two legal documents, the rulebook and the website's news.
namespace quennath::sandbox::documents {

struct Legal {
  std::string_view Name;
  std::string_view Version;
  std::string_view Body;
};

inline constexpr std::string_view kTermsVersion = "2025-06-01";
inline constexpr std::string_view kPrivacyVersion = "2025-06-01";

/// "terms" or "privacy"; null for any other name.
const Legal* LegalNamed(std::string_view name);

/// The rulebook in markdown, from "rulebook.md" beside this file. It is written in English only.
std::string_view Rulebook();

/// The latest news post, as its JSON text.
std::string_view NewsPost();

}  // namespace quennath::sandbox::documents
