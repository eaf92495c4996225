// The building half of the rulebook's markdown: blocks into interface elements, styled by class
// only, with pictures grouped into figures and galleries and links wired to the caller's follow.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/unicode.h"
#include "menus/collection/rulebook/rulebook_figure.h"
#include "menus/collection/rulebook/rulebook_markdown.h"
#include "menus/kit/touch_targets.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "platform/ui/vector_picture.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using Block = RulebookMarkdown::Block;
using Blocks = RulebookMarkdown::Blocks;
using Follow = RulebookMarkdown::Follow;
using Item = RulebookMarkdown::Item;
using Kind = RulebookMarkdown::Kind;
using Pictures = RulebookMarkdown::Pictures;
using Texture = std::shared_ptr<render::Texture>;

constexpr std::string_view kMastheadWord = "RULEBOOK";
constexpr std::string_view kMissingLogo =
    "the rulebook's logo is not at Resources/Menus/images/Simple Logo Alt";

// Makes a plain element carrying the given classes. By default it lets the pointer pass. Headings,
// lists, rows and the table pass false and so keep the element's normal picking.
ui::Ref<> Part(std::initializer_list<std::string_view> classes, bool ignoresThePointer = true) {
  ui::Ref<> part = ui::Make();
  for (const std::string_view kind : classes) part->AddClass(kind);
  if (ignoresThePointer) part->SetPicking(ui::Picking::Ignore);
  return part;
}

// An empty `pictures` function gives null just as a missing picture does, so callers have a single
// case to test.
Texture Find(const Pictures& pictures, const std::string& source) {
  return pictures ? pictures(source) : nullptr;
}

std::string Joined(std::string_view a, std::string_view b) {
  std::string joined(a);
  joined += b;
  return joined;
}

/// A text of inline markdown as a label. A label that is one link is pressed anywhere; one with
/// links among other words answers a click on one of those links.
ui::Ref<ui::Label> Words(const std::string& markdown, const Follow& follow, std::string_view face,
                         std::string_view kind) {
  ui::Ref<ui::Label> label = ui::Make<ui::Label>(RulebookMarkdown::Rich(markdown));
  label->SetMarkup(true);
  label->AddClass(face);
  label->AddClass(kind);
  // The whole-link case is tested first and the branches exclude each other, so a label gets at
  // most one of the two handlers and a click is not followed twice.
  if (const std::optional<std::string> target = RulebookMarkdown::WholeLink(markdown)) {
    label->AddClass(RulebookMarkdown::LinkedClass);
    // The handler keeps its own copies of `follow` and the target, because it runs long after the
    // block and the caller's reference may be gone. An empty `follow` turns the press into a
    // no-op.
    label->On<ui::ClickEvent>([follow, target = *target] {
      if (follow) follow(target);
    });
    TouchTargets::Pressable(*label);
  } else if (RulebookMarkdown::HasLink(markdown)) {
    label->AddClass(RulebookMarkdown::LinkedClass);
    // The text reports the link under a click, whose press and release both fell on it.
    label->On<ui::LinkEvent>([follow](const ui::LinkEvent& pressed) {
      if (follow) follow(pressed.Link);
    });
  } else {
    label->SetPicking(ui::Picking::Ignore);
  }
  return label;
}

// An anchor "setup" gives the name "h-setup"; a heading without an anchor is named just "h-", so
// such names are not unique.
std::string HeadingName(const Block& block) { return "h-" + block.Anchor.value_or(""); }

/// The level-1 heading: the logo and the screen's word stand for its text.
ui::Ref<> Masthead(const Block& block) {
  ui::Ref<> masthead = Part({RulebookMarkdown::HeadingClass, RulebookMarkdown::MastheadClass});
  masthead->SetName(HeadingName(block));
  ui::Ref<> logo = Part({"rulebook__masthead-logo"});
  logo->SetName("masthead-logo");
  // A logo that fails to load is logged and leaves its element empty; the word is still added and
  // the masthead still built.
  if (auto picture = ui::VectorPicture::Load(RulebookMarkdown::LogoResource)) {
    logo->Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
    logo->Style().Set(ui::style::BackgroundSize,
                      ui::BackgroundSize{.Kind = ui::BackgroundSize::Fit::Contain});
    logo->Style().Set(ui::style::BackgroundRepeat, ui::BackgroundRepeat::NoRepeat);
  } else {
    log::Error("{}", kMissingLogo);
  }
  masthead->Add(logo);
  ui::Ref<ui::Label> word = ui::Make<ui::Label>();
  word->SetName("masthead-word");
  word->SetPicking(ui::Picking::Ignore);
  word->AddClass("t-display");
  word->AddClass("rulebook__masthead-word");
  words::MenuWords::Put(*word, kMastheadWord);
  masthead->Add(word);
  return masthead;
}

ui::Ref<> Heading(const Block& block, const Follow& follow) {
  if (block.Level == 1) return Masthead(block);
  // The joined class name is a temporary that the list only views. It lives until this whole
  // expression ends, so the call must not be split into a stored list and a later `Part`.
  ui::Ref<> heading = Part(
      {RulebookMarkdown::HeadingClass, Joined("rulebook__heading--", std::to_string(block.Level))},
      false);
  heading->SetName(HeadingName(block));
  // The label's class stops at 3 while the container's class keeps the real level: a level 5
  // heading gets "rulebook__heading--5" outside and "rulebook__h3" on its words.
  heading->Add(Words(block.Text.value_or(""), follow, "t-display",
                     Joined("rulebook__h", std::to_string(std::min(block.Level, 3)))));
  if (block.Level == 2) heading->Add(Part({"rule", "rule--panel"}));
  return heading;
}

bool IsBullet(std::string_view marker) { return marker == "-" || marker == "*" || marker == "+"; }

// Declared ahead because the two overloads call each other: the short one passes on a block's own
// items, and this one goes back to the short one for nested lists.
ui::Ref<> List(const Block& block, const std::vector<Item>& items, const Follow& follow);

ui::Ref<> List(const Block& block, const Follow& follow) {
  return List(block, block.Items, follow);
}

// The items come apart from the block so that `Figure` can build each half of a key as its own
// list. For the list itself, only `Ordered` is read from the block.
ui::Ref<> List(const Block& block, const std::vector<Item>& items, const Follow& follow) {
  ui::Ref<> list = Part({RulebookMarkdown::ListClass,
                         block.Ordered ? "rulebook__list--ordered" : "rulebook__list--bullets"},
                        false);
  for (const Item& item : items) {
    ui::Ref<> row = Part({RulebookMarkdown::ItemClass}, false);
    row->SetClass(RulebookMarkdown::LinkItemClass,
                  RulebookMarkdown::WholeLink(item.Text).has_value());
    // Numbers stand as the author wrote them, not counted again.
    ui::Ref<ui::Label> marker = ui::Make<ui::Label>(
        IsBullet(item.Marker) ? std::string(RulebookMarkdown::Bullet) : item.Marker);
    // Markup is off so that the marker's characters are shown as they stand.
    marker->SetMarkup(false);
    marker->SetPicking(ui::Picking::Ignore);
    marker->AddClass("t-body");
    marker->AddClass(RulebookMarkdown::MarkerClass);
    row->Add(marker);
    ui::Ref<> body = Part({RulebookMarkdown::ItemBodyClass}, false);
    body->Add(Words(item.Text, follow, "t-body", RulebookMarkdown::ParagraphClass));
    // Nested lists go into the item's body, after its words and not beside the marker. Null
    // children are skipped.
    for (const std::shared_ptr<const Block>& child : item.Children)
      if (child) body->Add(List(*child, follow));
    row->Add(body);
    list->Add(row);
  }
  return list;
}

// Builds the header and the body rows alike, so that both use the same weights and their columns
// line up.
ui::Ref<> Row(const std::vector<std::string>& cells, const std::vector<float>& weights, float slot,
              const Follow& follow, const Pictures& pictures, bool head, bool striped) {
  ui::Ref<> row = Part({RulebookMarkdown::RowClass}, false);
  row->SetClass(RulebookMarkdown::HeadRowClass, head);
  row->SetClass(RulebookMarkdown::StripedRowClass, striped);
  const std::string_view face = head ? "t-display" : "t-body";
  // The weights, one for each header cell, set the number of columns. A shorter row is filled up
  // with empty cells, and cells beyond the header are not shown.
  for (std::size_t column = 0; column < weights.size(); ++column) {
    std::vector<std::string> sources;
    // The icon sources are collected apart from the remaining words, because icons become image
    // elements and the words a label.
    const std::string rest = RulebookMarkdown::CellIcons(
        column < cells.size() ? std::string_view(cells[column]) : std::string_view(), &sources);
    std::vector<Texture> icons;
    for (const std::string& source : sources)
      if (Texture icon = Find(pictures, source)) icons.push_back(std::move(icon));
    // Sources without a picture were dropped above. When none is left, the cell is a single label
    // with no wrapper, and the weight goes on that label.
    if (icons.empty()) {
      ui::Ref<ui::Label> cell = Words(rest, follow, face, RulebookMarkdown::CellClass);
      cell->Style().Set(ui::style::FlexGrow, weights[column]);
      row->Add(cell);
      continue;
    }
    ui::Ref<> cell = Part({RulebookMarkdown::CellClass, RulebookMarkdown::IconCellClass});
    cell->Style().Set(ui::style::FlexGrow, weights[column]);
    for (Texture& icon : icons) {
      ui::Ref<ui::Image> image = ui::Make<ui::Image>(ui::Picture{std::move(icon)});
      image->SetPicking(ui::Picking::Ignore);
      image->AddClass(RulebookMarkdown::IconClass);
      image->Style().Set(ui::style::Height, ui::Length(RulebookMarkdown::IconHeight));
      // Each image takes the same slot width, even a narrower picture, so that words following one
      // icon start at the same place from row to row.
      image->Style().Set(ui::style::Width, ui::Length(slot));
      cell->Add(image);
    }
    cell->Add(Words(rest, follow, face, RulebookMarkdown::CellWordsClass));
    row->Add(cell);
  }
  return row;
}

/// Columns share the width by the square root of their longest words, at least 4; every icon
/// of the table takes the width of the widest one at the icon height.
ui::Ref<> Table(const Block& block, const Follow& follow, const Pictures& pictures) {
  const std::vector<std::string> header = block.Header.value_or(std::vector<std::string>{});
  std::vector<float> weights;
  weights.reserve(header.size());
  for (std::size_t column = 0; column < header.size(); ++column) {
    // Lengths are measured on the plain text, so that markup and link targets do not widen a
    // column.
    std::size_t longest = unicode::Utf16Length(RulebookMarkdown::Plain(header[column]));
    for (const std::vector<std::string>& cells : block.Rows) {
      // A row that ends before this column has no say in its width.
      if (column >= cells.size()) continue;
      // Only the words are wanted here, so no list for the sources is passed.
      const std::string words = RulebookMarkdown::CellIcons(cells[column], nullptr);
      longest = std::max(longest, unicode::Utf16Length(RulebookMarkdown::Plain(words)));
    }
    // The root keeps one long column from starving the others: longest texts of 100 and 16 units
    // give weights 10 and 4, a ratio of 2.5 instead of 6.25. A text of 4 units would give 2 and is
    // raised to 4.
    weights.push_back(std::max(4.F, std::sqrt(static_cast<float>(longest))));
  }

  // Starting from the icon height means that a slot is at least square. A 64 by 32 picture widens
  // it to twice the height, while a 32 by 64 one would need only half and changes nothing.
  float slot = RulebookMarkdown::IconHeight;
  for (const std::vector<std::string>& cells : block.Rows) {
    for (const std::string& cell : cells) {
      std::vector<std::string> sources;
      RulebookMarkdown::CellIcons(cell, &sources);
      for (const std::string& source : sources) {
        const Texture icon = Find(pictures, source);
        // A missing picture takes no room, and a height of zero must not reach the division below.
        if (!icon || icon->Size().y <= 0) continue;
        slot = std::max(slot, static_cast<float>(icon->Size().x) * RulebookMarkdown::IconHeight /
                                  static_cast<float>(icon->Size().y));
      }
    }
  }

  ui::Ref<> table = Part({RulebookMarkdown::TableClass}, false);
  table->Add(Row(header, weights, slot, follow, pictures, true, false));
  // Striping counts body rows from 0 without the header, so the second, fourth and later even ones
  // are striped.
  for (std::size_t row = 0; row < block.Rows.size(); ++row)
    table->Add(Row(block.Rows[row], weights, slot, follow, pictures, false, row % 2 == 1));
  return table;
}

// Null covers three cases: the block is no image, it has no source, or no picture was found for
// the source.
Texture PictureOf(const Block& block, const Pictures& pictures) {
  if (block.Kind() != Kind::Image || !block.Source) return nullptr;
  return Find(pictures, *block.Source);
}

/// A found picture at `at`, with the ordered list after it as its key, split into a left half of
/// the first (count + 1) / 2 items and a right half of the rest. `at` is left on the last block
/// used; without a figure it is unchanged.
ui::Ref<RulebookFigure> Figure(const Blocks& blocks, std::size_t& at, const Follow& follow,
                               const Pictures& pictures) {
  if (at >= blocks.size() || !blocks[at]) return nullptr;
  const Block& image = *blocks[at];
  Texture texture = PictureOf(image, pictures);
  // An image without a picture is no figure. It ends the run in `Build` and reaches `Built`, which
  // shows its text instead.
  if (!texture) return nullptr;
  const std::string alt = RulebookMarkdown::Plain(image.Text.value_or(""));

  const std::size_t next = at + 1;
  // Only an ordered list directly after the picture is taken as its key. A bullet list, or a null
  // entry in between, leaves the picture without one.
  if (next < blocks.size() && blocks[next] && blocks[next]->Kind() == Kind::List &&
      blocks[next]->Ordered) {
    const Block& key = *blocks[next];
    // Moving `at` onto the list tells the caller that it is used up; otherwise the key would be
    // built a second time as an ordinary list.
    at = next;
    // The odd item goes left: five items split into three and two. A single item gives one and
    // none, and then the right half is null.
    const std::size_t leftCount = (key.Items.size() + 1) / 2;
    const std::vector<Item> leftItems(key.Items.begin(),
                                      key.Items.begin() + static_cast<std::ptrdiff_t>(leftCount));
    const std::vector<Item> rightItems(key.Items.begin() + static_cast<std::ptrdiff_t>(leftCount),
                                       key.Items.end());
    ui::Ref<> left = List(key, leftItems, follow);
    ui::Ref<> right = rightItems.empty() ? nullptr : List(key, rightItems, follow);
    return ui::Make<RulebookFigure>(std::move(texture), alt, std::move(left), std::move(right));
  }
  return ui::Make<RulebookFigure>(std::move(texture), alt);
}

// Turns one block into one element. `Build` calls it only for blocks that did not become part of a
// figure.
ui::Ref<> Built(const Block& block, const Follow& follow, const Pictures& pictures) {
  switch (block.Kind()) {
    case Kind::Heading: return Heading(block, follow);
    case Kind::List: return List(block, follow);
    case Kind::Table: return Table(block, follow, pictures);
    case Kind::Rule: return Part({RulebookMarkdown::RuleClass});
    case Kind::Image:
      if (Texture texture = PictureOf(block, pictures))
        return ui::Make<RulebookFigure>(std::move(texture),
                                        RulebookMarkdown::Plain(block.Text.value_or("")));
      // Without a picture, the image's text stands in its place as an ordinary paragraph.
      return Words(block.Text.value_or(""), follow, "t-body", RulebookMarkdown::ParagraphClass);
    case Kind::Paragraph: break;
  }
  return Words(block.Text.value_or(""), follow, "t-body", RulebookMarkdown::ParagraphClass);
}

/// Each distinct source is asked once for the whole build; a miss is remembered too.
Pictures Remembering(const Pictures& pictures) {
  if (!pictures) return nullptr;
  // The map is shared, so copies of the returned function remember together, and it lives as long
  // as the last of them.
  auto asked = std::make_shared<std::map<std::string, Texture, std::less<>>>();
  return [pictures, asked](const std::string& source) -> Texture {
    if (const auto found = asked->find(source); found != asked->end()) return found->second;
    Texture texture = pictures(source);
    asked->emplace(source, texture);
    return texture;
  };
}

}  // namespace

// Gives the bare file name only for a ".png" directly in the picture folder; anything else yields
// nothing.
std::optional<std::string> RulebookMarkdown::PictureName(std::string_view source) {
  constexpr std::string_view extension = ".png";
  if (!source.starts_with(PictureFolder) || !source.ends_with(extension)) return std::nullopt;
  // Folder and extension could overlap in a shorter source that passes both tests. The unsigned
  // length below would then wrap around.
  if (source.size() < PictureFolder.size() + extension.size()) return std::nullopt;
  const std::string_view name =
      source.substr(PictureFolder.size(), source.size() - PictureFolder.size() - extension.size());
  // A slash would lead into a subfolder, and a dot would allow a second extension or "..", so
  // names with either are refused.
  if (name.empty() || name.find_first_of("/.") != std::string_view::npos) return std::nullopt;
  return std::string(name);
}

// The extension is dropped for loading: a file "dice.png" in the picture folder is asked for as
// `PictureResources` followed by "dice". A source that `PictureName` refuses gives null without a
// load.
std::shared_ptr<render::Texture> RulebookMarkdown::Picture(std::string_view source) {
  const std::optional<std::string> name = PictureName(source);
  if (!name) return nullptr;
  return render::Texture::Load(Joined(PictureResources, *name));
}

void RulebookMarkdown::Build(const Blocks& blocks, ui::Element& into, Anchors& anchors,
                             const Follow& follow) {
  Build(blocks, into, anchors, follow,
        [](const std::string& source) { return RulebookMarkdown::Picture(source); });
}

// Each turn first gathers a run of figures and otherwise builds one block. Elements are appended
// to `into`, and `anchors` is not cleared, so entries already there win over new ones.
void RulebookMarkdown::Build(const Blocks& blocks, ui::Element& into, Anchors& anchors,
                             const Follow& follow, const Pictures& pictures) {
  // A copy of the list is walked, so changes to the caller's list during the build cannot disturb
  // the loop.
  const Blocks walked = blocks;
  const Pictures once = Remembering(pictures);
  std::size_t at = 0;
  while (at < walked.size()) {
    std::vector<ui::Ref<RulebookFigure>> run;
    std::size_t next = at;
    // Collects neighbouring figures. For picture, ordered list, picture, paragraph, the first
    // figure leaves `last` at 1 and the second at 2; the paragraph at 3 ends the run, and the two
    // become one gallery.
    for (;;) {
      std::size_t last = next;
      ui::Ref<RulebookFigure> figure = Figure(walked, last, follow, once);
      if (!figure) break;
      run.push_back(std::move(figure));
      next = last + 1;
    }
    // A lone figure is added directly, since a gallery refuses fewer than two.
    if (run.size() == 1) {
      into.Add(run.front());
    } else if (run.size() > 1) {
      into.Add(ui::Make<RulebookGallery>(std::move(run)));
    }
    // The run has used these blocks up, so the loop starts again behind them, where the next block
    // is known not to begin a figure.
    if (next != at) {
      at = next;
      continue;
    }

    if (!walked[at]) {
      ++at;
      continue;
    }
    const Block& block = *walked[at];
    ui::Ref<> element = Built(block, follow, once);
    into.Add(element);
    // The first element with an anchor keeps it.
    if (block.Anchor && !anchors.contains(*block.Anchor)) anchors.emplace(*block.Anchor, element);
    ++at;
  }
}

}  // namespace quennath::menus
