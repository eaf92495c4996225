#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "wire/record/type.h"

namespace quennath::wire::record {

enum class Trait {
  Required,
  /// May be absent from the JSON, and then holds its default.
  Optional,
  /// Optional, and left out of the JSON when it is null.
  OmittedWhenNull,
  /// Required, and never printed.
  Secret,
  /// Required, and a field of the kind that this one extends.
  Inherited,
};

/// A declared name in lower camel case: "BaseMaxHp" gives "baseMaxHp", "HPLeft" gives "hpLeft".
class JsonName {
 public:
  consteval explicit JsonName(std::string_view declared) : size_(declared.size()) {
    std::size_t capitals = 0;
    while (capitals < size_ && declared[capitals] >= 'A' && declared[capitals] <= 'Z') ++capitals;
    const bool lastBeginsAWord =
        capitals > 1 && capitals < size_ && declared[capitals] >= 'a' && declared[capitals] <= 'z';
    if (lastBeginsAWord) --capitals;
    for (std::size_t i = 0; i < size_; ++i) {
      text_[i] = i < capitals ? static_cast<char>(declared[i] - 'A' + 'a') : declared[i];
    }
  }

  constexpr std::string_view View() const { return {text_.data(), size_}; }

 private:
  std::array<char, 48> text_{};
  std::size_t size_;
};

/// One row of a record's table.
struct Member {
  std::string_view Name;
  record::JsonName JsonName;
  /// A function, so that tables can name each other in circles and still be constants.
  const record::Type& (*Type)();
  void* (*Locate)(void* record);
  record::Trait Trait = record::Trait::Required;

  const void* In(const void* record) const { return Locate(const_cast<void*>(record)); }
  bool MayBeAbsent() const { return Trait == Trait::Optional || Trait == Trait::OmittedWhenNull; }
};

}  // namespace quennath::wire::record
