#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quennath::hosting {

/// An opening document that the build stages among the text resources. Nothing is cached, so
/// each call reads the resource afresh. Any thread.
class StagedDocument {
 public:
  /// The text of the resource `resourcePath`, named without its extension. Throws
  /// `InvalidOperationError`, naming the resource and the build step that writes it, when the
  /// build staged nothing there.
  static std::string Read(std::string_view resourcePath);
};

/// The staged opening of the base set, from which the client learns the name of the card set
/// compiled into the rules library, the development seat's decklist and the set's catalogue.
class BaseSetOpening {
 public:
  /// The seed that the build stages the document for.
  static constexpr std::int64_t Seed = 1;
  static constexpr std::string_view ResourcePath = "QuennathBaseSetOpeningSeed1";

  static std::string Document();
  /// The document staged for `seed`, which the build may not have staged.
  static std::string Document(std::int64_t seed);
};

}  // namespace quennath::hosting
