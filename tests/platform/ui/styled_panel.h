#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "platform/ui/element.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"

namespace quennath::ui {

/// A panel of one pixel to the unit on a driven clock.
class StyledPanel : public testing::Test {
 protected:
  /// Fills the panel's root and updates it once.
  void Show(std::string_view css, std::string_view xml) {
    panel.Root().AddSheet(StyleSheet::Parse(css, "test.css"));
    LayoutDocument::Parse("<Layout>" + std::string(xml) + "</Layout>", "test.xml")
        ->InstantiateInto(panel.Root());
    panel.Update();
  }

  template <class T = Element>
  T& Named(std::string_view name) {
    return *panel.Root().Require<T>(name, "test.xml");
  }

  const ComputedStyle& StyleOf(std::string_view name) { return Named(name).Resolved(); }

  void Wait(double seconds) {
    clock.Advance(Seconds{seconds});
    panel.Update();
  }

  /// How many elements the next update restyles.
  int RestylesOfUpdate() {
    const int before = panel.Restyles();
    panel.Update();
    return panel.Restyles() - before;
  }

  DrivenClock clock;
  Panel panel{{.Mode = ScaleMode::ConstantPixels}};
};

}  // namespace quennath::ui
