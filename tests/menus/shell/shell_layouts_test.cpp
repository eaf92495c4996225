/*
 * Checks the errors raised when a layout document is missing, and the element tree made from a
 * parsed one. The error sentences are compared whole, since they name the lacking file and the
 * menu entry that writes it.
 */
#include "menus/shell/shell_layouts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "core/errors.h"
#include "menus/shell/shell_build.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {
namespace {

TEST(ShellLayouts, AMissingDocumentIsNamedInTheSentence) {
  try {
    ShellLayouts::Required(nullptr, "components/WarmupLoading.xml");
    FAIL() << "a missing layout was accepted";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "the menu shell has no layout for components/WarmupLoading.xml; the scene's "
                 "MenuShell is missing a component. Quennath ▸ Configure project writes them");
  }
}

TEST(ShellLayouts, TheDialogsLayerSaysWhichDocumentItLacks) {
  // An empty Document and a null pointer to one both count as a missing layout and must raise the
  // same sentence. The cast is needed because a bare nullptr would leave the braced list without a
  // single element type.
  const ShellLayouts::Document none;
  const ui::Ref<> root = ui::Make();
  for (const ShellLayouts::Document* layout :
       {&none, static_cast<const ShellLayouts::Document*>(nullptr)})
    EXPECT_THAT([&] { ShellBuild::Overlay(*root, "Dialog", layout, "components/Dialog.xml"); },
                testing::ThrowsMessage<InvalidOperationError>(testing::StrEq(
                    "the menu shell has no layout for the dialog; the scene's MenuShell is missing "
                    "components/Dialog.xml. Quennath ▸ Configure project writes it")));
  EXPECT_TRUE(ShellBuild::Overlay(*root, "Guide", nullptr, {})) << "other layers need none";
}

// The name, the class and the grow factor go on the root of the tree, while the document's own
// elements stay reachable below it by name.
TEST(ShellLayouts, AnInstantiatedTreeIsNamedClassedAndGrows) {
  const auto document = ui::LayoutDocument::Parse(
      R"(<Layout><Element name="inner"><Label name="word" text="LOADING"/></Element></Layout>)",
      "t.xml");
  ASSERT_TRUE(document);
  const ui::Ref<> tree = ShellLayouts::Instantiated(*document, "Login");
  EXPECT_EQ(tree->Name(), "Login");
  EXPECT_TRUE(tree->HasClass("menus"));
  EXPECT_EQ(tree->Style().Get(ui::style::FlexGrow), std::optional<float>(1.f));
  EXPECT_TRUE(tree->Find("inner"));
}

}  // namespace
}  // namespace quennath::menus
