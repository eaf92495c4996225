#pragma once

#include <string>
#include <string_view>

#include "core/json.h"

namespace quennath::wire::record {

/// JSON that does not fit its type. It gathers its path on the way out, so that a read that
/// succeeds pays nothing for good messages.
class Mismatch : public json::JsonError {
 public:
  using JsonError::JsonError;
  /// `found` stands where `wanted`, as in "a string", belongs.
  Mismatch(std::string_view wanted, const json::Value& found);

  void Inside(const std::string& step) { path_.insert(0, step); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace quennath::wire::record
