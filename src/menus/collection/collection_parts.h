/*
 * Builds detached elements and labels with picking turned off; the caller adds them to a tree, and
 * sets picking back to Position on those that must take presses, as the shelf's stands do.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ui/element.h"
#include "platform/ui/text_element.h"

/// The collection's small building blocks: named elements and labels that the pointer passes
/// through, dressed in their classes.
namespace quennath::menus::collection_parts {

inline ui::Ref<> Quiet(std::string name, std::initializer_list<std::string_view> kinds) {
  ui::Ref<> part = ui::Make<ui::Element>();
  part->SetName(std::move(name));
  // Empty class names are skipped, so the single-class overload below also accepts one and gives
  // an element without a class.
  for (const std::string_view kind : kinds)
    if (!kind.empty()) part->AddClass(kind);
  part->SetPicking(ui::Picking::Ignore);
  return part;
}

inline ui::Ref<> Quiet(std::string name, std::string_view kind) {
  return Quiet(std::move(name), {kind});
}

inline ui::Ref<ui::Label> QuietLabel(std::string name,
                                     std::initializer_list<std::string_view> kinds) {
  ui::Ref<ui::Label> label = ui::Make<ui::Label>();
  label->SetName(std::move(name));
  for (const std::string_view kind : kinds) label->AddClass(kind);
  label->SetPicking(ui::Picking::Ignore);
  return label;
}

}  // namespace quennath::menus::collection_parts
