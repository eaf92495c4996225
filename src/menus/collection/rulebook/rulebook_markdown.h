#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/element.h"

namespace quennath::render {
class Texture;
}

namespace quennath::menus {

/// The rulebook's markdown: one small, line-based dialect. The reading half (rulebook_markdown.cpp)
/// cuts a document into a flat list of blocks with anchors and turns inline text into the
/// toolkit's rich text; it touches no interface and never fails on content. The building half
/// (rulebook_builders.cpp) turns blocks into interface elements styled by class only, grouping
/// pictures into figures and galleries.
///
/// There are no code blocks, block quotes, underlined headings, inline code, HTML, reference links
/// or hard line breaks. Whatever a line does not start as a heading, thematic rule, table or list
/// is paragraph text, and inline text that forms no bold, italic, link or image shows as written.
///
/// Static and stateless; the reading half on any thread, the building half on the main thread.
class RulebookMarkdown {
 public:
  enum class Kind { Heading = 0, Paragraph = 1, List = 2, Table = 3, Rule = 4, Image = 5 };

  class Block;

  /// One item of a list.
  class Item {
   public:
    /// As written: "-", "*", "+", or one to nine digits and "." or ")".
    std::string Marker;
    /// Continuation lines joined on: after a space, or after "\n" past a blank line.
    std::string Text;
    /// The item's nested lists, each a `List` block.
    std::vector<std::shared_ptr<const Block>> Children;
  };

  /// One block of the document. The reader fills it; everybody else only reads it.
  class Block {
   public:
    explicit Block(RulebookMarkdown::Kind kind) : kind_(kind) {}
    RulebookMarkdown::Kind Kind() const { return kind_; }

    /// Heading: its number of "#", 1 to 6; 0 otherwise.
    int Level = 0;
    /// Heading: its text as written, inline markup kept. Paragraph: its lines joined. Image: the
    /// alternative text. None for the other kinds.
    std::optional<std::string> Text;
    /// Image: the picture source as written.
    std::optional<std::string> Source;
    /// Heading: its anchor. Paragraph: the anchor of a numbered rule.
    std::optional<std::string> Anchor;
    /// Paragraph: the rule number it opens with («3.2», «5.1.4», «7.3a»).
    std::optional<std::string> Rule;
    /// Paragraph: the rule's title, when its opening carries one.
    std::optional<std::string> RuleTitle;
    /// List: whether the markers are numbers.
    bool Ordered = false;
    /// List: its items in order.
    std::vector<Item> Items;
    /// Table: the header cells, whose count is the table's column count.
    std::optional<std::vector<std::string>> Header;
    /// Table: the body rows, each as many cells as it has.
    std::vector<std::vector<std::string>> Rows;

   private:
    RulebookMarkdown::Kind kind_;
  };

  using Blocks = std::vector<std::shared_ptr<const Block>>;
  /// Where a link goes: an anchor, or an address. Links do nothing without one.
  using Follow = std::function<void(const std::string& target)>;
  /// The texture a picture source names, or none.
  using Pictures = std::function<std::shared_ptr<render::Texture>(const std::string& source)>;
  /// The element that shows each anchored block, the first registered keeping its anchor.
  using Anchors = std::map<std::string, ui::Ref<>, std::less<>>;

  // --- Reading ---

  /// The document's blocks in order, with the anchors of headings and numbered rules given out
  /// once each. Throws `ArgumentError` on "markdown" for none.
  static Blocks Parse(const std::string* markdown);
  static Blocks Parse(std::string_view markdown);
  /// Inline text as rich text: bold, italic, underlined links; a "<" never starts a tag. Throws
  /// `ArgumentError` on "markdown" for none.
  static std::string Rich(const std::string* markdown);
  static std::string Rich(std::string_view markdown);
  /// Inline text with its markup removed. Throws `ArgumentError` on "markdown" for none.
  static std::string Plain(const std::string* markdown);
  static std::string Plain(std::string_view markdown);
  /// Plain text as an anchor: «Combat & Damage» gives «combat--damage».
  static std::string Slug(std::string_view plain);
  /// Whether the text, trimmed, is one link and nothing else, and that link's target.
  static std::optional<std::string> WholeLink(std::string_view markdown);
  /// Whether some "[" not directly after a "!" starts a link.
  static bool HasLink(std::string_view markdown);
  /// Cuts the pictures that open a table cell, appending their sources to `sources` when given,
  /// and gives the rest with leading white space trimmed.
  static std::string CellIcons(std::string_view cell, std::vector<std::string>* sources);

  // --- Pictures ---

  static constexpr std::string_view PictureFolder = "rulebook/";
  static constexpr std::string_view PictureResources = "Rulebook/";
  /// «rulebook/board.png» names «board»; a source of any other form names nothing.
  static std::optional<std::string> PictureName(std::string_view source);
  /// The built-in texture a source names, loaded afresh on each call; none when it names none.
  static std::shared_ptr<render::Texture> Picture(std::string_view source);

  // --- Building ---

  static constexpr std::string_view HeadingClass = "rulebook__heading";
  static constexpr std::string_view ParagraphClass = "rulebook__p";
  static constexpr std::string_view MastheadClass = "rulebook__masthead";
  static constexpr std::string_view LogoResource = "Menus/images/Simple Logo Alt";
  static constexpr std::string_view ListClass = "rulebook__list";
  static constexpr std::string_view ItemClass = "rulebook__item";
  static constexpr std::string_view LinkItemClass = "rulebook__item--link";
  static constexpr std::string_view MarkerClass = "rulebook__marker";
  static constexpr std::string_view ItemBodyClass = "rulebook__item-body";
  static constexpr std::string_view TableClass = "rulebook__table";
  static constexpr std::string_view RowClass = "rulebook__row";
  static constexpr std::string_view HeadRowClass = "rulebook__row--head";
  static constexpr std::string_view StripedRowClass = "rulebook__row--striped";
  static constexpr std::string_view CellClass = "rulebook__cell";
  static constexpr std::string_view IconCellClass = "rulebook__cell--icon";
  static constexpr std::string_view CellWordsClass = "rulebook__cell-words";
  static constexpr std::string_view IconClass = "rulebook__icon";
  static constexpr float IconHeight = 28;
  static constexpr std::string_view RuleClass = "rulebook__rule";
  static constexpr std::string_view LinkedClass = "rulebook__linked";
  static constexpr std::string_view Bullet = "•";

  /// Adds one element per block, or per run of figures, to `into` in order, and registers the
  /// element of each anchored block. Pictures come from the resources.
  static void Build(const Blocks& blocks, ui::Element& into, Anchors& anchors,
                    const Follow& follow);
  static void Build(const Blocks& blocks, ui::Element& into, Anchors& anchors, const Follow& follow,
                    const Pictures& pictures);
};

}  // namespace quennath::menus
