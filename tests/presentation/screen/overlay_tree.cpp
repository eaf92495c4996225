/*
 * Supplies what tests of the inspect panel and the tooltip run on: an element tree with the names
 * those classes bind, a status row, a small card catalogue and a double for keyword glossing. The
 * tree is made top down by a builder that can hold back one named element, so a test can see what
 * its absence does. The catalogue's rules text mentions the same two keywords that the glossing
 * double has rows for. The double remembers across calls which rows it has explained, so one
 * instance serves one glossing.
 */
#include "overlay_tree.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/screen/screen_records.h"
#include "wire/record/operations.h"

namespace quennath::presentation {

namespace {

/// Makes the named elements of one part of the tree, leaving out the one asked.
class Builder {
 public:
  // Keeps a view and not a copy, so the text behind the name has to outlive the builder.
  explicit Builder(std::string_view leaveOut) : leaveOut_(leaveOut) {}

  // An element whose name is left out is still made and returned, just not attached. Callers can
  // therefore go on adding children to it, and the whole subtree stays out of reach from the root:
  // leaving out "tip-host" also takes the tip, its title and its lines away.
  template <class T = ui::Element>
  ui::Ref<T> Add(ui::Element& parent, std::string_view name) {
    auto made = ui::Make<T>();
    made->SetName(std::string(name));
    if (name != leaveOut_) parent.Add(made);
    return made;
  }

 private:
  std::string_view leaveOut_;
};

void Absolute(ui::Element& element, Rect at) {
  element.Style().Set(ui::style::Position, ui::Position::Absolute);
  element.Style().SetRect(at);
}

}  // namespace

void BuildOverlay(ui::Element& root, std::string_view leaveOut, std::string_view bareSection) {
  Builder made(leaveOut);

  auto host = made.Add(root, "tip-host");
  // The rectangles are x, y, width and height. The host covers y 0 to 300 and the inspect overlay
  // starts at y 300, so the two do not overlap.
  Absolute(*host, {0, 0, 400, 300});
  auto tip = made.Add(*host, DuelTooltip::TipName);
  Absolute(*tip, {0, 0, 100, 40});
  made.Add<ui::Label>(*tip, DuelTooltip::TipTitleName);
  made.Add(*tip, DuelTooltip::TipLinesName);

  auto overlay = made.Add(root, InspectPanel::InspectOverlayName);
  Absolute(*overlay, {0, 300, 1000, 500});
  overlay->Style().SetPadding(ui::Length(10));
  made.Add(*overlay, InspectPanel::InspectStageName);
  auto detail = made.Add(*overlay, InspectPanel::InspectDetailName);
  made.Add<ui::Label>(*detail, InspectPanel::InspectedNameName);
  made.Add<ui::Label>(*detail, InspectPanel::InspectedPrintedNameName);
  auto cost = made.Add(*detail, InspectPanel::InspectedCostName);
  made.Add(*cost, InspectPanel::InspectedCostIconName);
  made.Add<ui::Label>(*cost, InspectPanel::InspectedCostValueName);
  made.Add(*detail, InspectPanel::InspectedTypesName);
  auto stats = made.Add(*detail, InspectPanel::InspectedStatsName);
  auto atk = made.Add(*stats, InspectPanel::InspectedAtkBlockName);
  made.Add(*atk, InspectPanel::InspectedAtkIconName);
  made.Add<ui::Label>(*atk, InspectPanel::InspectedAtkName);
  auto hp = made.Add(*stats, InspectPanel::InspectedHpBlockName);
  made.Add(*hp, InspectPanel::InspectedHpIconName);
  made.Add<ui::Label>(*hp, InspectPanel::InspectedHpName);
  made.Add<ui::Label>(*hp, InspectPanel::InspectedHpMaxName);
  auto sections = made.Add<ui::ScrollView>(*detail, InspectPanel::InspectSectionsName);
  // Sections enter the scroll view in the order of this list: requirements first, then one for
  // each trigger value, then the card's own section. A trigger value added to the wire type gets
  // its section without a change here.
  std::vector<std::string> names{std::string(InspectPanel::RequirementsSection)};
  for (const wire::Trigger trigger : wire::ValuesOf<wire::Trigger>())
    names.push_back(InspectPanel::SectionFor(trigger));
  names.emplace_back(InspectPanel::OnThisCardSection);
  for (const std::string& name : names) {
    auto section = made.Add(*sections, name);
    made.Add<ui::Label>(*section, "title");
    // The sections of triggers alone get an icon and a bar. The other two are told apart by a
    // piece of their name, so their constants have to keep containing these words.
    if (name.find("requirements") == std::string::npos &&
        name.find("on-this-card") == std::string::npos) {
      made.Add(*section, "icon");
      made.Add(*section, "bar");
    }
    // The names "title", "icon", "bar" and "lines" recur from section to section. Passing one of
    // them as the name to leave out drops it everywhere, whereas a bare section loses its lines
    // alone.
    if (name != bareSection) made.Add(*section, "lines");
  }
  made.Add<ui::Button>(*detail, InspectPanel::InspectCloseName);
  made.Add<ui::Label>(*detail, InspectPanel::InspectedFooterName);
}

ui::Ref<> StatusRow(ui::Element& root, Vec2 at,
                    const std::vector<std::pair<wire::StatusInstance, bool>>& stickers) {
  auto row = ui::Make();
  // The row is exactly as wide as its stickers: three of them make 60 units, and an empty list
  // makes a row of no width.
  Absolute(*row, {at.x, at.y, 20.f * stickers.size(), 20});
  row->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  for (const auto& [status, held] : stickers) {
    auto sticker = ui::Make();
    sticker->Style().Set(ui::style::Width, ui::Length(20));
    sticker->Style().Set(ui::style::Height, ui::Length(20));
    // Picking passes over the sticker, so a test finds it by its place in the row and not as the
    // target of a pointer.
    sticker->SetPicking(ui::Picking::Ignore);
    sticker->Attach<Carried>(status, held);
    row->Add(std::move(sticker));
  }
  root.Add(row);
  return row;
}

// The ogre's text is laid out to cover several cases: two lines before the first tag, an untagged
// line after the ENTRANCE one, and two PASSIVE lines, the last of which names both keywords.
wire::CardCatalogue InspectCatalogue() {
  wire::CatalogueEntry ogre{
      .Id = {"ogre"},
      .Name = "Moss Ogre",
      .Kind = wire::CardKind::Creature,
      .ResourceValue = 2,
      .ResourceType = wire::ResourceType::Mana,
      .Stats = wire::CreatureStats{.BaseAtk = 3, .BaseMaxHp = 4},
      .RulesText =
          "Sacrifice a creature.\n"
          "Pay 1 life.\n"
          "<ENTRANCE> Deal 1 damage.\n"
          "It gains Sturdy.\n"
          "<ACTIVE> Draw a card.\n"
          "<PASSIVE> Sturdy allies.\n"
          "<PASSIVE> Haunt and Sturdy.",
      .Metadata = {.Rarity = "rare", .SetCode = "core", .Serial = "001", .Artist = "Ana Ruiz"}};
  // Has a cost and stats but neither rules text nor metadata, so it covers a card with those parts
  // empty.
  wire::CatalogueEntry queen{.Id = {"queen"},
                             .Name = "Ash Queen",
                             .Kind = wire::CardKind::LegendaryCreature,
                             .ResourceValue = 5,
                             .ResourceType = wire::ResourceType::Mana,
                             .Stats = wire::CreatureStats{.BaseAtk = 2, .BaseMaxHp = 6}};
  // Sets neither a resource type nor stats; both stay at their defaults.
  wire::CatalogueEntry blade{
      .Id = {"blade"}, .Name = "Old Blade", .Kind = wire::CardKind::Equipment, .ResourceValue = 1};
  wire::CatalogueEntry odd{.Id = {"odd"},
                           .Name = "Odd Charm",
                           .Kind = wire::CardKind::Spell,
                           .ResourceValue = 3,
                           .ResourceType = wire::ResourceType::Gold};
  return {.Printings = {ogre, queen, blade, odd}, .Keywords = {"Haunt", "Sturdy"}};
}

// The rows are function statics, so a keyword yields the same address at each call. Read compares
// these addresses to know what it has explained. An unknown keyword yields null.
const words::KeywordGlossaryRow* GlossingDouble::RowOf(std::string_view keyword) {
  static const words::KeywordGlossaryRow haunt{
      .Keywords = {"Haunt"}, .Source = "glossary", .Text = "Acts from the discard pile."};
  static const words::KeywordGlossaryRow sturdy{
      .Keywords = {"Sturdy"}, .Source = "glossary", .Text = "Survives one hit."};
  if (keyword == "Haunt") return &haunt;
  if (keyword == "Sturdy") return &sturdy;
  return nullptr;
}

// Goes line by line and, within a line, in the order of the keywords given. With "Haunt" and
// "Sturdy" as keywords, the lines "Sturdy allies." and "Haunt and Sturdy." explain Sturdy first,
// then Haunt. A second call with the same lines explains nothing but still reports both for bold.
std::vector<KeywordGlossing::Explanation> GlossingDouble::Read(std::span<const std::string> english,
                                                               Bolded& bold) {
  std::vector<Explanation> explained;
  for (const std::string& line : english) {
    for (const std::string& keyword : keywords_) {
      const words::KeywordGlossaryRow* row = RowOf(keyword);
      if (!row || line.find(keyword) == std::string::npos) continue;
      // Has to come before the check below: a keyword explained earlier is still set in bold in
      // later lines.
      bold.insert(keyword);
      if (std::find(defined_.begin(), defined_.end(), row) != defined_.end()) continue;
      defined_.push_back(row);
      explained.emplace_back(keyword, row);
    }
  }
  return explained;
}

// The 7 is the length of the two tags put around the keyword, 3 and 4 characters. For "Haunt" at 0
// the next search starts at 12, just behind the closing tag. Searching from any place before the
// wrapped word would find it again and never end.
std::string GlossingDouble::Bold(std::string_view shown, const Bolded& bold) const {
  std::string line(shown);
  for (const std::string& keyword : bold) {
    for (std::size_t at = line.find(keyword); at != std::string::npos;
         at = line.find(keyword, at + keyword.size() + 7)) {
      line.replace(at, keyword.size(), "<b>" + keyword + "</b>");
    }
  }
  return line;
}

std::string GlossingDouble::Explained(std::string_view keyword,
                                      const words::KeywordGlossaryRow& row) const {
  return "<b>" + std::string(keyword) + "</b> — " + row.Text;
}

}  // namespace quennath::presentation
