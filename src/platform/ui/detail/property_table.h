#pragma once

#include <any>
#include <bitset>
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/ui/style_properties.h"

namespace quennath::ui::detail {

enum class Inheritance { Own, Inherited };
/// What a change to a property invalidates.
enum class Effect { Nothing, Compose, Paint, Text, Layout };

/// One property, for code that treats them all alike.
struct PropertyInfo {
  PropertyId Id;
  std::string_view Name;
  detail::Inheritance Inheritance;
  detail::Effect Effect;

  std::any (*Read)(const ComputedStyle& style);
  void (*Write)(ComputedStyle& style, const std::any& value);
  bool (*Equal)(const ComputedStyle& one, const ComputedStyle& other);
  /// Writes the value at `progress` into `style`; false when the two have nothing between them.
  bool (*Blend)(ComputedStyle& style, const ComputedStyle& from, const ComputedStyle& to,
                float progress);
};

#define QUENNATH_COUNT(...) +1
inline constexpr std::size_t kPropertyCount = 0 QUENNATH_STYLE_PROPERTIES(QUENNATH_COUNT);
#undef QUENNATH_COUNT

std::span<const PropertyInfo> AllProperties();
const PropertyInfo& InfoOf(PropertyId property);

/// Initial values, but for what comes down from `parent`.
ComputedStyle InheritedFrom(const ComputedStyle& parent);

/// How two styles differ.
class StyleDifference {
 public:
  StyleDifference(const ComputedStyle& one, const ComputedStyle& other);

  bool Has(PropertyId property) const { return properties_[static_cast<std::size_t>(property)]; }
  bool Has(Effect effect) const { return (effects_ >> static_cast<unsigned>(effect) & 1) != 0; }
  bool ReachesChildren() const { return inherited_; }

 private:
  void Note(PropertyId property);

  std::bitset<kPropertyCount> properties_;
  unsigned effects_ = 0;
  bool inherited_ = false;
};

}  // namespace quennath::ui::detail
