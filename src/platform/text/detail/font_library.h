#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/text/font.h"

namespace quennath::text::detail {

/// One of the faces that cmake/Fonts.cmake stages.
struct ShippedFace {
  std::string_view Resource;
  std::string_view Family;
  int Weight = 400;
  bool Italic = false;
  /// The resource that holds the face, when it has no file of its own, and its place there.
  std::string_view Collection = {};
  int Index = 0;
};

const ShippedFace* FindShippedFace(std::string_view resource);
/// Null for an unknown family.
const ShippedFace* NearestShippedFace(std::string_view family, int weight, bool italic);

/// Owns the process's fonts.
class FontLibrary {
 public:
  /// Null when the face's file is not among the resources.
  const Font* Find(const ShippedFace& face, bool slanted);

 private:
  std::map<std::pair<const ShippedFace*, bool>, std::unique_ptr<Font>> fonts_;
};

}  // namespace quennath::text::detail
