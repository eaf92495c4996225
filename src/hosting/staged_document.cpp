#include "hosting/staged_document.h"

#include <fmt/format.h>

#include "core/errors.h"
#include "platform/host/resources.h"

namespace quennath::hosting {
namespace {

constexpr std::string_view kBaseSetStem = "QuennathBaseSetOpeningSeed";
constexpr std::string_view kStagingCommand = "cmake --build build --target staged-openings";

}  // namespace

std::string StagedDocument::Read(std::string_view resourcePath) {
  // The name is only ever a key of the resource index, so it cannot reach any other file.
  if (auto text = host::Resources::Text(resourcePath)) return std::move(*text);
  throw InvalidOperationError(
      fmt::format("no opening document at Resources/{}. It is a build output and is written by "
                  "`quennath-stage-openings`, which needs a prior `{}` in the project's root",
                  resourcePath, kStagingCommand));
}

std::string BaseSetOpening::Document() { return StagedDocument::Read(ResourcePath); }

std::string BaseSetOpening::Document(std::int64_t seed) {
  return StagedDocument::Read(fmt::format("{}{}", kBaseSetStem, seed));
}

}  // namespace quennath::hosting
