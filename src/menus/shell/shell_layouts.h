#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "menus/kit/menu_screen.h"
#include "platform/ui/element.h"
#include "platform/ui/layout_document.h"

namespace quennath::menus {

/// The layout documents that the menu scene hands its shell: one per screen, the dialog, the two
/// match rows and the two loading screens. A document that the build needs and does not find stops
/// the build with a sentence that names it.
struct ShellLayouts {
  using Document = std::shared_ptr<const ui::LayoutDocument>;

  /// The screens' documents, in `MenuScreen` order.
  Document login, register_, dashboard, matchmaking, deckManager, deckBuilder, store, settings,
      rulebook, tutorials, collection;
  Document dialog, matchHistoryRow, liveMatchRow, cardArtLoading, warmupLoading;

  /// Every document that ships with the game, read from the interface's resources ("screens/"
  /// and "components/" under the UI folder); any that is missing stays empty.
  static ShellLayouts Shipped();

  /// The screen's own document, possibly empty.
  const Document& Of(MenuScreen screen) const;

  /// The document, or the error "the menu shell has no layout for " + `called` + "; the scene's
  /// MenuShell is missing a component. Quennath ▸ Configure project writes them".
  static const ui::LayoutDocument& Required(const Document& document, std::string_view called);

  /// A tree of the document, translated by the menu words, named `name`, under the style class
  /// "menus" and growing to fill its parent.
  static ui::Ref<> Instantiated(const ui::LayoutDocument& document, std::string_view name);
};

}  // namespace quennath::menus
