#pragma once

#include <functional>
#include <string_view>

#include "platform/ui/element.h"

namespace quennath::ui {

/// The tags that layout documents may use. The toolkit's own are always there; a room adds its
/// kinds before it instantiates a document that names them. Main thread.
class ElementKinds {
 public:
  /// Under the tag `T::kType`.
  template <class T>
  static void Add() {
    Add(T::kType, [] { return Make<T>(); });
  }
  static void Add(std::string_view tag, std::function<Ref<>()> make);

  /// Null for an unknown tag.
  static Ref<> Create(std::string_view tag);
};

// For `Element::SetAttribute`; each throws for any other text.
/// "true" or "false".
bool FlagAttribute(std::string_view value);
int IntegerAttribute(std::string_view value);

}  // namespace quennath::ui
