#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"

namespace quennath::ui {

/// Gives a scene object a panel, which is active while the component runs. The tree can be built
/// before that, and is kept while the object is switched off.
class PanelHost final : public scene::Component {
 public:
  /// With `document` ("screens/Login.xml"), the root is filled from that layout document; throws
  /// `InvalidOperationError` when there is none.
  explicit PanelHost(PanelSettings settings = {}, std::string_view document = {});

  ui::Panel& Panel() { return panel_; }
  Element& Root() const { return panel_.Root(); }

 private:
  void OnEnable() override { panel_.SetActive(true); }
  void OnDisable() override { panel_.SetActive(false); }

  ui::Panel panel_;
};

}  // namespace quennath::ui
