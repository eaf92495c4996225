#pragma once

#include <string_view>

#include "platform/ui/element.h"

namespace quennath::ui::detail {

/// Adds a part of a control to `whole`, under the class that styles/toolkit.css knows it by.
template <class T = Element>
Ref<T> MakePart(Element& whole, std::string_view className, Picking picking = Picking::Ignore) {
  Ref<T> part = Make<T>();
  part->AddClass(className);
  part->SetPicking(picking);
  whole.AddPart(part);
  return part;
}

}  // namespace quennath::ui::detail
