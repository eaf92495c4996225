/*
 * Writes a small set of sheets and documents to a temporary folder, mounts it, and checks what
 * loading, parsing and instantiating make of them. Documents include others by instance and sheets
 * include others by import, so one file can reach the tree by several ways. The last test leaves
 * the fixture aside and loads the interface files found among the assets.
 */
#include "platform/ui/layout_document.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/host/resources.h"
#include "platform/ui/element_kinds.h"
#include "platform/ui/source_error.h"
#include "platform/ui/style_sheet.h"
#include "platform/ui/styled_panel.h"
#include "platform/ui/text_element.h"
#include "support/temporary_folder.h"

namespace quennath::ui {
namespace {

class MountedFiles {
 protected:
  MountedFiles() {
    // Label.title outweighs .title, so the height is kept apart from the rules that the other
    // sheets override.
    Write("styles/base.css", ".title { opacity: 0.25; width: 1px } Label.title { height: 1px }");
    Write("styles/bar.css", "@import 'base.css'; .title { opacity: 0.5 }");
    // This names base.css by another path than bar.css does, yet both have to count as the same
    // sheet.
    Write("styles/page.css", "@import url('../styles/base.css'); .title { width: 2px }");
    // The doubled id outweighs every other selector here, so this rule can lose only because its
    // sheet ranks below the others.
    Write("styles/toolkit.css", "#title#title { height: 9px; top: 9px }");
    Write("components/Bar.xml", R"(<Layout class="bar"><Style src="styles/bar.css"/>
      <Label name="title" class="title" text="BAR"/></Layout>)");
    Write("components/Loop.xml", "<Layout>\n<Instance src=\"components/Loop.xml\"/></Layout>");
    Write("screens/Page.xml", R"(<Layout><Style src="styles/page.css"/>
      <Instance src="components/Bar.xml" name="top" class="wide">
        <Override element="title" text="A &amp; B"/><Element name="extra" picking="ignore"/>
      </Instance>
      <Instance src="components/Bar.xml" name="bottom"/></Layout>)");
    host::Assets::Mount(folder.Path());
  }

  void Write(const char* path, std::string_view text) {
    // Documents and sheets name their files from UI on, so that folder goes in front of each path.
    const auto file = folder / "UI" / path;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is closed and complete when the statement ends.
    std::ofstream(file) << text;
  }

  TemporaryFolder folder;
};

/// The files come first, since a panel loads the toolkit's sheet as it is made.
class LayoutDocuments : MountedFiles, public StyledPanel {};

TEST_F(LayoutDocuments, InstancesTakeAttributesChildrenAndOverrides) {
  panel.Root().Add(Instantiate("screens/Page.xml"));
  // The class on the document's root comes first and the one on the instance is added to it, not
  // put in its place.
  EXPECT_THAT(Named("top").Classes(), testing::ElementsAre("bar", "wide"));
  EXPECT_EQ(Named("top").Find<Label>()->Text(), "A & B");
  EXPECT_EQ(Named("bottom").Find<Label>()->Text(), "BAR");
  // An element inside the instance tag that is no override becomes a child of the instance's root.
  EXPECT_EQ(Named("extra").Parent(), &Named("top"));
  EXPECT_EQ(Named("extra").Picking(), Picking::Ignore);
  // Loading a path twice gives the same document, and a missing file gives null instead of
  // throwing.
  EXPECT_EQ(LayoutDocument::Load("screens/Page.xml"), LayoutDocument::Load("screens/Page.xml"));
  EXPECT_EQ(LayoutDocument::Load("screens/Absent.xml"), nullptr);
}

TEST_F(LayoutDocuments, AnInstanceKnowsItsDocumentAndMakesMoreOfItWithoutItsOverrides) {
  panel.Root().Add(Instantiate("screens/Page.xml"));
  const InstanceOf* made = Named("top").Attachment<InstanceOf>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Document, LayoutDocument::Load("components/Bar.xml"));
  const Ref<> another = made->Document->Instantiate();
  // The override belongs to the instance on the page, so a fresh one from the same document has
  // the text of the file again.
  EXPECT_EQ(another->Find<Label>()->Text(), "BAR");
  EXPECT_EQ(panel.Root().Children().front()->Attachment<InstanceOf>(), nullptr)
      << "a document's own root came from no instance";
}

TEST_F(LayoutDocuments, AnImportAppliesOnceAndTheToolkitSheetYields) {
  panel.Root().Add(Instantiate("screens/Page.xml"));
  panel.Update();
  const ComputedStyle& title = StyleOf("title");
  EXPECT_EQ(title.Opacity, 0.5f);
  // Page.css sets 2px after importing base.css. If the import in bar.css applied base.css again,
  // its 1px would come later with equal weight and win.
  EXPECT_EQ(title.Width, Length(2));
  EXPECT_EQ(title.Height, Length(1));
  // No other sheet sets the top, so here the toolkit's value comes through, while its height of
  // 9px loses to 1px.
  EXPECT_EQ(title.Top, Length(9));
}

TEST_F(LayoutDocuments, ARoomAddsItsOwnKinds) {
  struct Gauge : Element {
    std::string_view Type() const override { return "Gauge"; }
  };
  // The same name has to serve the registration, the tag in the markup and the selector in the
  // sheet.
  ElementKinds::Add("Gauge", [] { return Make<Gauge>(); });
  Show("Gauge { opacity: 0 }", "<Gauge/>");
  EXPECT_EQ(panel.Root().Find<Gauge>()->Resolved().Opacity, 0);
}

TEST_F(LayoutDocuments, AMistakeNamesItsFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"<Layout>\n<Label>\n</Layout>", "x.xml:3: "},
      {"<Page/>", "x.xml:1: a document is one <Layout>"},
      {"<Layout>\n<Lable/></Layout>", "x.xml:2: there is no kind of element Lable"},
      {"<Layout>\n\n<Element text='a'/></Layout>", "x.xml:3: Element has no attribute text"},
      {"<Layout enabled='no'/>", "x.xml:1: \"no\" is neither true nor false"},
      {"<Layout>\n<Label style='wdth: 1px'/></Layout>", "x.xml:2: there is no property wdth"},
      {"<Layout>\n<Label>words</Label></Layout>", "x.xml:2: text belongs in a text attribute"},
      {"<Layout>\n<Style src='no.css'/></Layout>", "x.xml:2: there is no file \"no.css\""},
      {"<Layout><Instance src='components/Bar.xml'>\n<Override element='z'/></Instance></Layout>",
       "x.xml:2: the instance has nothing named \"z\""},
      {"<Layout><Instance src='components/Loop.xml'/></Layout>",
       "components/Loop.xml:2: components/Loop.xml includes itself"},
  };
  for (const auto& [text, message] : cases) {
    // Parsing and instantiating share the lambda, so a mistake may come to light in either step.
    EXPECT_THAT([&] { LayoutDocument::Parse(text, "x.xml")->Instantiate(); },
                testing::ThrowsMessage<SourceError>(testing::StartsWith(message)));
  }
}

TEST(ShippedInterface, EverySheetAndDocumentParses) {
  const auto assets = host::Assets::Under("UI");
  // Without any assets the loop below would pass without having checked anything.
  ASSERT_FALSE(assets.empty());
  for (const host::Asset& asset : assets) {
    // Drops the three characters of "UI/", since both loaders take paths from that folder on.
    const std::string_view path = std::string_view(asset.Path).substr(3);
    if (path.ends_with(".css")) EXPECT_NE(StyleSheet::Load(path), nullptr);
    if (path.ends_with(".xml")) EXPECT_NE(LayoutDocument::Load(path), nullptr);
  }
}

}  // namespace
}  // namespace quennath::ui
