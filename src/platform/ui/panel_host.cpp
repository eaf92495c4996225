/*
 * Builds the panel switched off, so that it stays inactive until the component is enabled, and
 * fills its root from a layout document when one is named.
 */
#include "platform/ui/panel_host.h"

#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "platform/ui/layout_document.h"

namespace quennath::ui {

PanelHost::PanelHost(PanelSettings settings, std::string_view document)
    : panel_(std::move(settings)) {
  panel_.SetActive(false);
  if (document.empty()) return;
  const auto layout = LayoutDocument::Load(document);
  if (!layout) throw InvalidOperationError(fmt::format("There is no layout \"{}\".", document));
  layout->InstantiateInto(panel_.Root());
}

}  // namespace quennath::ui
