// Any text reads as rulebook blocks without throwing, in time that grows with its length. Each
// block carries only what its kind carries, lists nest no deeper than a few levels, and the rich
// text of every inline run holds no tag but the reader's own: the document never writes markup.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "menus/collection/rulebook/rulebook_markdown.h"

namespace quennath::menus {
namespace {

using Block = RulebookMarkdown::Block;
using Kind = RulebookMarkdown::Kind;

constexpr int kDeepestList = 16;

void Require(bool holds) {
  if (!holds) std::abort();
}

// Every "<" opens one of the tags that the reader writes, and a link's target ends at its quote.
void CheckRich(std::string_view rich) {
  constexpr std::string_view kTags[] = {"<b>", "</b>", "<i>",     "</i>",
                                        "<u>", "</u>", "</link>", "<noparse><</noparse>"};
  for (std::size_t at = rich.find('<'); at != std::string_view::npos; at = rich.find('<', at)) {
    const std::string_view rest = rich.substr(at);
    bool known = false;
    for (const std::string_view tag : kTags) {
      if (rest.starts_with(tag)) {
        at += tag.size();
        known = true;
        break;
      }
    }
    if (known) continue;
    Require(rest.starts_with("<link=\""));
    const std::size_t quote = rest.find('"', 7);
    Require(quote != std::string_view::npos && rest.substr(quote).starts_with("\">"));
    at += quote + 2;
  }
}

void CheckInline(std::string_view markdown) {
  CheckRich(RulebookMarkdown::Rich(markdown));
  static_cast<void>(RulebookMarkdown::Plain(markdown));
  if (RulebookMarkdown::WholeLink(markdown)) Require(RulebookMarkdown::HasLink(markdown));
}

void CheckList(const Block& list, int depth) {
  Require(list.Kind() == Kind::List && depth <= kDeepestList && !list.Items.empty());
  for (const RulebookMarkdown::Item& item : list.Items) {
    Require(!item.Marker.empty());
    Require((item.Marker.front() >= '0' && item.Marker.front() <= '9') == list.Ordered);
    CheckInline(item.Text);
    for (const auto& child : item.Children) CheckList(*child, depth + 1);
  }
}

void CheckCell(const std::string& cell) {
  std::vector<std::string> sources;
  const std::string words = RulebookMarkdown::CellIcons(cell, &sources);
  for (const std::string& source : sources) Require(!source.empty());
  // What is left opens with no picture and no white space.
  Require(RulebookMarkdown::CellIcons(words, nullptr) == words);
  CheckInline(words);
}

void CheckSlug(std::string_view slug) {
  for (const char c : slug) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) continue;
    Require((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_');
  }
}

void Check(const Block& block) {
  const bool heading = block.Kind() == Kind::Heading;
  Require(heading == (block.Level != 0));
  Require(block.Kind() == Kind::Table ? block.Header && !block.Header->empty()
                                      : !block.Header && block.Rows.empty());
  Require(block.Kind() == Kind::List || block.Items.empty());
  Require(block.Source.has_value() == (block.Kind() == Kind::Image));
  Require(!block.Rule || (block.Kind() == Kind::Paragraph && block.Anchor));
  Require(!block.RuleTitle || (block.Rule && !block.RuleTitle->empty()));
  switch (block.Kind()) {
    case Kind::Heading:
      Require(block.Level >= 1 && block.Level <= 6 && block.Text && block.Anchor);
      CheckSlug(*block.Anchor);
      CheckInline(*block.Text);
      break;
    case Kind::Paragraph:
      Require(block.Text && !block.Text->empty());
      CheckInline(*block.Text);
      if (block.Rule) Require(block.Anchor->starts_with("rule-"));
      break;
    case Kind::List: CheckList(block, 1); break;
    case Kind::Table:
      for (const std::string& cell : *block.Header) CheckCell(cell);
      for (const auto& row : block.Rows)
        for (const std::string& cell : row) CheckCell(cell);
      break;
    case Kind::Rule: Require(!block.Text && !block.Anchor); break;
    case Kind::Image: Require(block.Text && !block.Source->empty()); break;
  }
}

}  // namespace
}  // namespace quennath::menus

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quennath::menus::RulebookMarkdown;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& block : RulebookMarkdown::Parse(text)) quennath::menus::Check(*block);
  quennath::menus::CheckInline(text);
  return 0;
}
