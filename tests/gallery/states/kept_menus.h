#pragma once

#include "menus/kit/menu_upkeep.h"
#include "menus/shell/menu_shell.h"
#include "platform/scene/component.h"
#include "platform/scene/frame.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"

namespace quennath::gallery {

/// Keeps a screen's panel each frame as the menus keep theirs: its safe area, its touch targets
/// and its keyboard lift, so that a phone's picture shows the focused field where a player sees it.
class KeptMenus final : public scene::Component {
 public:
  explicit KeptMenus(ui::Element& tree) : tree_(tree) {}

  void OnUpdate() override {
    ui::Element* root = tree_.Panel() ? &tree_.Panel()->Root() : &tree_;
    upkeep_.Keep(root, static_cast<float>(scene::Time::UnscaledStep().count()));
  }

 private:
  ui::Element& tree_;
  menus::MenuUpkeep upkeep_{menus::MenuShell::Grounds};
};

}  // namespace quennath::gallery
