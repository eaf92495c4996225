/*
 * Reads the rulebook's dialect in two separate jobs: cutting a document into blocks line by line,
 * and turning a stretch of inline text into rich or plain text. Parse tries the block forms at the
 * current line in a fixed order, and whichever reader takes the line moves the shared index past
 * what it consumed. Headings and numbered rules draw their anchors from one count that lives for a
 * single parse. Blocks keep their inline markup, so showing them takes a later call to Rich or
 * Plain; Parse itself strips markup only to make a heading's slug. The line views point into a
 * buffer local to Parse, while the blocks hold copies and outlive it.
 */
#include "menus/collection/rulebook/rulebook_markdown.h"

#include <cstdint>
#include <utility>

#include "core/errors.h"
#include "core/unicode.h"

// The reading half. Every line pattern of the dialect is a small matcher of its own, walking the
// line once: the document comes from a server, and a pattern engine that backtracks or recurses per
// character would let one long line of brackets or stars stall or overflow the reader.

namespace quennath::menus {
namespace {

using Block = RulebookMarkdown::Block;
using Kind = RulebookMarkdown::Kind;
using Item = RulebookMarkdown::Item;
using Lines = std::vector<std::string_view>;
using Seen = std::map<std::string, int, std::less<>>;

constexpr std::size_t npos = std::string_view::npos;

// Lists nest no deeper than this. A marker line further in reads as its item's text: each level is
// a frame of the reader and of everyone who walks the blocks, and a document of many lines, each
// indented one space more, must not exhaust the stack.
constexpr int kDeepestList = 16;

// The bytes of the white-space character ("\s", any of Unicode's) at `at`; 0 for any other.
std::size_t SpaceWidth(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  std::size_t next = at;
  // Next moves `next` past the character it decodes, so the difference is that character's length
  // in bytes.
  return unicode::IsWhiteSpace(unicode::Next(text, next)) ? next - at : 0;
}
bool SpaceOrTab(char c) { return c == ' ' || c == '\t'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Bullet(char c) { return c == '-' || c == '*' || c == '+'; }

std::size_t SkipSpace(std::string_view text, std::size_t at) {
  while (const std::size_t width = SpaceWidth(text, at)) at += width;
  return at;
}
std::size_t SkipSpaceOrTab(std::string_view text, std::size_t at) {
  while (at < text.size() && SpaceOrTab(text[at])) ++at;
  return at;
}
// Counts spaces only. A tab is not indentation here, so a line that starts with one is neither a
// heading nor a list marker.
std::size_t LeadingSpaces(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && line[at] == ' ') ++at;
  return at;
}

std::string Trimmed(std::string_view text) { return std::string(unicode::Trim(text)); }

bool Blank(std::string_view line) { return unicode::IsBlank(line); }
int Indent(std::string_view line) { return static_cast<int>(LeadingSpaces(line)); }

// --- Line patterns ---

// "^ {0,3}(#{1,6})[ \t]+(.*?)[ \t#]*$"
struct HeadingMatch {
  int Level = 0;
  std::string_view Text;
};
// The hashes must be followed by a space or tab, so "#tag" and a lone "#" are paragraph text. The
// closing run of hashes and blanks is cut: "  ## Board ##" has two leading spaces, level 2 and the
// text "Board".
std::optional<HeadingMatch> HeadingLine(std::string_view line) {
  std::size_t at = LeadingSpaces(line);
  if (at > 3) return std::nullopt;
  const std::size_t hashes = at;
  while (at < line.size() && line[at] == '#') ++at;
  const std::size_t level = at - hashes;
  if (level < 1 || level > 6 || at >= line.size() || !SpaceOrTab(line[at])) return std::nullopt;
  at = SkipSpaceOrTab(line, at);
  std::size_t end = line.size();
  while (end > at && (SpaceOrTab(line[end - 1]) || line[end - 1] == '#')) --end;
  return HeadingMatch{static_cast<int>(level), line.substr(at, end - at)};
}

// "^ {0,3}([-*_])([ \t]*\1){2,}[ \t]*$"
bool RuleLine(std::string_view line) {
  const std::size_t at = LeadingSpaces(line);
  if (at > 3 || at >= line.size()) return false;
  const char mark = line[at];
  if (mark != '-' && mark != '*' && mark != '_') return false;
  int marks = 0;
  // One pass takes marks and blanks in any mixture and gives up at anything else, so "- - -" and
  // "***" pass while "--" and "-*-" do not.
  for (std::size_t i = at; i < line.size(); ++i) {
    if (line[i] == mark) {
      ++marks;
    } else if (!SpaceOrTab(line[i])) {
      return false;
    }
  }
  return marks >= 3;
}

// "^( *)([-*+]|\d{1,9}[.)])[ \t]+(.*)$"
struct MarkerMatch {
  int Spaces = 0;
  std::string_view Marker;
  std::string_view Text;

  bool Numbered() const { return Digit(Marker.front()); }
};
// Accepts "-" or "12)" only when a space or tab follows; "-5" and a bare "-" are text. For "  12)
// Draw" it gives 2 spaces, the marker "12)" and the text "Draw". The limit of nine digits is what
// lets MarkerValue skip an overflow check.
std::optional<MarkerMatch> MarkerLine(std::string_view line) {
  const std::size_t spaces = LeadingSpaces(line);
  std::size_t at = spaces;
  if (at >= line.size()) return std::nullopt;
  if (Bullet(line[at])) {
    ++at;
  } else {
    while (at < line.size() && Digit(line[at])) ++at;
    const std::size_t digits = at - spaces;
    if (digits < 1 || digits > 9 || at >= line.size()) return std::nullopt;
    if (line[at] != '.' && line[at] != ')') return std::nullopt;
    ++at;
  }
  if (at >= line.size() || !SpaceOrTab(line[at])) return std::nullopt;
  const std::size_t text = SkipSpaceOrTab(line, at);
  return MarkerMatch{static_cast<int>(spaces), line.substr(spaces, at - spaces), line.substr(text)};
}

// One cell of the separator: ":?-+:?\s*".
bool SeparatorCell(std::string_view line, std::size_t& at) {
  std::size_t i = at;
  if (i < line.size() && line[i] == ':') ++i;
  const std::size_t dashes = i;
  while (i < line.size() && line[i] == '-') ++i;
  if (i == dashes) return false;
  if (i < line.size() && line[i] == ':') ++i;
  at = SkipSpace(line, i);
  return true;
}

// "^\s*\|?\s*:?-+:?\s*(\|\s*:?-+:?\s*)*\|?\s*$"
bool TableSeparator(std::string_view line) {
  std::size_t at = SkipSpace(line, 0);
  if (at < line.size() && line[at] == '|') ++at;
  at = SkipSpace(line, at);
  if (!SeparatorCell(line, at)) return false;
  // A pipe followed by a cell always continues: the closing pipe could only be followed by space.
  while (at < line.size() && line[at] == '|') {
    std::size_t next = SkipSpace(line, at + 1);
    // In "|---|:-:|" the last pipe has no cell after it. The loop stops with `at` still on that
    // pipe, and the check below takes it as the closing one.
    if (!SeparatorCell(line, next)) break;
    at = next;
  }
  if (at < line.size() && line[at] == '|') ++at;
  return SkipSpace(line, at) == line.size();
}

// "!\[([^\]\n]*)\]\(\s*([^)\s]+)\s*\)" from `at`; `end` is just past the ")".
struct ImageMatch {
  std::string_view Alt;
  std::string_view Source;
  // One past the ")", unlike LinkForm::End, which is the index of the ")" itself.
  std::size_t End = 0;
};
// `at` may equal the text's length, where substr gives an empty view, but must not exceed it. For
// "![Map](a.png)" the alt ends at 5, the source runs from 7 to 12, and End is 13. An empty source,
// or a second word after the source, makes it no image.
std::optional<ImageMatch> ImageAt(std::string_view text, std::size_t at) {
  if (text.substr(at, 2) != "![") return std::nullopt;
  const std::size_t altStart = at + 2;
  std::size_t i = altStart;
  while (i < text.size() && text[i] != ']' && text[i] != '\n') ++i;
  if (text.substr(i, 2) != "](") return std::nullopt;
  const std::string_view alt = text.substr(altStart, i - altStart);
  i = SkipSpace(text, i + 2);
  const std::size_t sourceStart = i;
  while (i < text.size() && text[i] != ')' && SpaceWidth(text, i) == 0) ++i;
  if (i == sourceStart) return std::nullopt;
  const std::string_view source = text.substr(sourceStart, i - sourceStart);
  i = SkipSpace(text, i);
  if (i >= text.size() || text[i] != ')') return std::nullopt;
  return ImageMatch{alt, source, i + 1};
}

// "^!\[([^\]\n]*)\]\(\s*([^)\s]+)\s*\)$"
std::optional<ImageMatch> ImageOnly(std::string_view text) {
  auto image = ImageAt(text, 0);
  if (!image || image->End != text.size()) return std::nullopt;
  return image;
}

// "^\s*!\[[^\]\n]*\]\(\s*([^)\s]+)\s*\)"
std::optional<ImageMatch> LeadingImage(std::string_view cell) {
  return ImageAt(cell, SkipSpace(cell, 0));
}

// "^\*\*(\d+(?:\.\d+)+[a-z]?)(?:[ \t]+([^*]*?))?\*\*"
struct RuleOpeningMatch {
  std::string_view Number;
  // Unset when the number is closed at once, as in "**7.3a**"; set but empty when only blanks
  // follow the number.
  std::optional<std::string_view> Title;
};
std::optional<RuleOpeningMatch> RuleOpening(std::string_view text) {
  if (!text.starts_with("**")) return std::nullopt;
  std::size_t at = 2;
  const std::size_t start = at;
  while (at < text.size() && Digit(text[at])) ++at;
  if (at == start) return std::nullopt;
  int groups = 0;
  // A dot counts only with a digit after it, so "3.2" is one group past the first number. "**3**"
  // has none and is ordinary bold text, and "**3.2.**" fails further down because its last dot is
  // neither a blank nor the closing stars.
  while (at + 1 < text.size() && text[at] == '.' && Digit(text[at + 1])) {
    ++at;
    while (at < text.size() && Digit(text[at])) ++at;
    ++groups;
  }
  if (groups == 0) return std::nullopt;
  if (at < text.size() && text[at] >= 'a' && text[at] <= 'z') ++at;
  const std::string_view number = text.substr(start, at - start);
  if (text.substr(at, 2) == "**") return RuleOpeningMatch{number, std::nullopt};
  if (at >= text.size() || !SpaceOrTab(text[at])) return std::nullopt;
  const std::size_t title = SkipSpaceOrTab(text, at);
  // The first star after the number must begin the closing pair, so a title cannot hold a star of
  // its own.
  const std::size_t star = text.find('*', title);
  if (star == npos || text.substr(star, 2) != "**") return std::nullopt;
  return RuleOpeningMatch{number, text.substr(title, star - title)};
}

// --- Anchors ---

// Only the slugs are counted, not the numbered anchors made from them, so «Setup», «Setup» and
// «Setup 1» give «setup», «setup-1» and «setup-1» again; the builders register the first block
// under an anchor, and a link to it leads there.
std::string Unique(const std::string& slug, Seen& seen) {
  // The count is stored as 1 by the first use, which keeps the bare slug. The second use returns
  // "-1" and leaves 2, the third returns "-2", and so on.
  auto [given, first] = seen.try_emplace(slug, 1);
  if (first) return slug;
  return slug + "-" + std::to_string(given->second++);
}

// --- Tables ---

bool TableStarts(const Lines& lines, std::size_t at) {
  if (!unicode::TrimStart(lines[at]).starts_with('|')) return false;
  if (at + 1 >= lines.size()) return false;
  const std::string_view next = lines[at + 1];
  return next.find('-') != npos && TableSeparator(next);
}

// Splits a row at its unescaped pipes and trims each cell: "| a \| b | c |" gives "a | b" and "c".
// At most one outer pipe is dropped at each end, and a last pipe written as "\|" is kept because
// it belongs to the cell. At least one cell comes back, even for a row that is a single pipe.
std::vector<std::string> Cells(std::string_view line) {
  std::string_view text = unicode::Trim(line);
  if (text.starts_with('|')) text.remove_prefix(1);
  if (text.ends_with('|') && !text.ends_with("\\|")) text.remove_suffix(1);
  std::vector<std::string> cells;
  std::string cell;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (text[i] == '|') {
      cells.push_back(Trimmed(cell));
      cell.clear();
    } else {
      cell += text[i];
    }
  }
  cells.push_back(Trimmed(cell));
  return cells;
}

// Call only where TableStarts held: it proves that the separator line exists, so stepping over two
// lines is in range. Rows are not padded or cut to the header's width.
std::shared_ptr<const Block> Table(const Lines& lines, std::size_t& at) {
  auto table = std::make_shared<Block>(Kind::Table);
  table->Header = Cells(lines[at]);
  at += 2;
  while (at < lines.size() && !Blank(lines[at]) && unicode::TrimStart(lines[at]).starts_with('|')) {
    table->Rows.push_back(Cells(lines[at]));
    ++at;
  }
  return table;
}

// --- Lists ---

// The value of a numbered marker, without its "." or ")"; nine digits always fit.
std::int64_t MarkerValue(std::string_view marker) {
  std::int64_t value = 0;
  for (const char c : marker.substr(0, marker.size() - 1)) value = value * 10 + (c - '0');
  return value;
}

// Whether a line may end running text without a blank line before it. Only bullets and numbers of
// value 1 may, so a wrapped sentence whose next line begins "12. " stays in its paragraph instead
// of opening a list.
bool Interrupts(const Lines& lines, std::size_t at) {
  const std::string_view line = lines[at];
  if (HeadingLine(line) || RuleLine(line) || TableStarts(lines, at)) return true;
  const auto marker = MarkerLine(line);
  if (!marker || marker->Spaces > 3) return false;
  return !marker->Numbered() || MarkerValue(marker->Marker) == 1;
}

// Reads items whose marker stands at exactly `indent` and is of the same sort, numbered or not.
// The line at `at` must be such a marker; that makes each call consume at least one line, which
// the callers' loops rely on. On return `at` is on the first line the list did not take.
std::shared_ptr<const Block> List(const Lines& lines, std::size_t& at, int indent, int depth) {
  auto list = std::make_shared<Block>(Kind::List);
  const auto first = MarkerLine(lines[at]);
  list->Ordered = first && first->Numbered();

  while (at < lines.size()) {
    const auto marker = MarkerLine(lines[at]);
    // A marker at another indent, or a switch between bullets and numbers, ends this list and
    // leaves the line for the caller to read as a new one.
    if (!marker || marker->Spaces != indent || marker->Numbered() != list->Ordered) break;
    Item item;
    item.Marker = std::string(marker->Marker);
    item.Text = Trimmed(marker->Text);
    ++at;
    bool blank = false;
    bool ended = false;
    while (at < lines.size()) {
      const std::string_view line = lines[at];
      // Blank lines are only remembered here. They do not end the list: a following marker still
      // continues it, and the flag decides how other text is treated.
      if (Blank(line)) {
        blank = true;
        ++at;
        continue;
      }
      const auto inner = MarkerLine(line);
      // A marker at this indent or further out is not part of the item; the outer loop decides
      // whether it is a sibling. With markers indented 0, 4 and 2, the one at 2 ends the list at 4
      // and becomes a second nested list of the same item.
      if (inner && inner->Spaces <= indent) break;
      if (inner && depth < kDeepestList) {
        item.Children.push_back(List(lines, at, inner->Spaces, depth + 1));
        // The nested list swallowed the blank lines that ended it; they still part what follows
        // from this item, so a line at the margin after them starts a paragraph of its own.
        blank = Blank(lines[at - 1]);
        continue;
      }
      // Text at the margin continues the item only while no blank line came before it and it
      // starts nothing else. Text indented past the marker belongs to the item even after a blank
      // line, and is then joined with "\n".
      if (Indent(line) <= indent && (blank || Interrupts(lines, at))) {
        ended = true;
        break;
      }
      item.Text += blank ? "\n" : " ";
      item.Text += unicode::Trim(line);
      blank = false;
      ++at;
    }
    list->Items.push_back(std::move(item));
    if (ended) break;
  }
  return list;
}

// --- Paragraphs ---

std::shared_ptr<const Block> Paragraph(const Lines& lines, std::size_t& at, Seen& seen) {
  std::string text = Trimmed(lines[at]);
  for (++at; at < lines.size() && !Blank(lines[at]) && !Interrupts(lines, at); ++at) {
    text += ' ';
    text += unicode::Trim(lines[at]);
  }

  // The test runs on the joined text, so a picture becomes a block of its own only when nothing
  // else stands in its paragraph.
  if (const auto image = ImageOnly(text)) {
    auto block = std::make_shared<Block>(Kind::Image);
    block->Text = std::string(image->Alt);
    block->Source = std::string(image->Source);
    return block;
  }

  auto block = std::make_shared<Block>(Kind::Paragraph);
  if (const auto opening = RuleOpening(text)) {
    block->Rule = std::string(opening->Number);
    std::string anchor = "rule-" + block->Rule.value();
    for (char& c : anchor)
      if (c == '.') c = '-';
    // Number "7.3a" gives "rule-7-3a". It goes through the same count as the heading slugs, so a
    // rule and a heading with equal slugs still get different anchors.
    block->Anchor = Unique(anchor, seen);
    if (opening->Title) {
      std::string_view title = unicode::Trim(*opening->Title);
      while (!title.empty() && (title.back() == '.' || title.back() == ':')) title.remove_suffix(1);
      // Trimmed again because removing the closing marks can bare a space: "Damage :" becomes
      // "Damage ". A title with nothing left stays unset.
      title = unicode::Trim(title);
      if (!title.empty()) block->RuleTitle = std::string(title);
    }
  }
  block->Text = std::move(text);
  return block;
}

// Turns "\r\n" and lone "\r" into "\n", then cuts at each one. The views point into `storage`,
// which must stay alive and unchanged while they are used. Text that ends in a newline gives a
// last empty line, and empty text gives one empty line.
Lines SplitLines(std::string_view markdown, std::string& storage) {
  storage.reserve(markdown.size());
  for (std::size_t i = 0; i < markdown.size(); ++i) {
    if (markdown[i] == '\r') {
      storage += '\n';
      if (i + 1 < markdown.size() && markdown[i + 1] == '\n') ++i;
    } else {
      storage += markdown[i];
    }
  }
  Lines lines;
  std::string_view rest = storage;
  for (std::size_t end = rest.find('\n'); end != npos; end = rest.find('\n')) {
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  lines.push_back(rest);
  return lines;
}

// --- Inline text ---

// The first place of `needle` at or after a position, for positions that only grow, as one walk
// over a text asks them: each search starts where the last one stopped, so the walk stays linear
// however many openings fail.
class Ahead {
 public:
  Ahead(std::string_view text, std::string_view needle) : text_(text), needle_(needle) {}

  // A search that found nothing stays valid for each later position, so a missing needle is looked
  // for only once. A position before the last search start is still answered correctly, by
  // searching again.
  std::size_t From(std::size_t at) {
    // The last answer stands while it lies ahead of `at`: nothing between the two can match.
    if (!searched_ || at < from_ || (found_ != npos && found_ < at)) {
      found_ = text_.find(needle_, at);
      from_ = at;
      searched_ = true;
    }
    return found_;
  }

 private:
  std::string_view text_;
  std::string_view needle_;
  std::size_t from_ = 0;
  std::size_t found_ = npos;
  bool searched_ = false;
};

struct LinkForm {
  std::string_view Words;
  std::string Href;
  // The index of the closing ")"; callers resume one past it.
  std::size_t End = 0;
};

// The link forms of one text, read as one walk asks for them in order.
class LinkForms {
 public:
  explicit LinkForms(std::string_view text)
      : text_(text), opening_(text, "]("), closing_(text, ")"), newline_(text, "\n") {}

  /// The link form whose "[" is at `at`.
  std::optional<LinkForm> LinkAt(std::size_t at) {
    // The words run to the first "](" and the target to the first ")" after it. For
    // "[Setup](#setup)" these are at 6 and 14, which gives the words "Setup" and the target
    // "setup" with its "#" dropped. The words therefore never contain "](" themselves.
    const std::size_t middle = opening_.From(at + 1);
    if (middle == npos) return std::nullopt;
    const std::size_t close = closing_.From(middle + 2);
    if (close == npos) return std::nullopt;
    const std::size_t newline = newline_.From(at);
    // A link must lie within one line; a list item's text can hold "\n" where a blank line was.
    if (newline != npos && newline < close) return std::nullopt;
    std::string_view href = unicode::Trim(text_.substr(middle + 2, close - middle - 2));
    if (href.starts_with('#')) href.remove_prefix(1);
    return LinkForm{text_.substr(at + 1, middle - at - 1), std::string(href), close};
  }

 private:
  std::string_view text_;
  Ahead opening_;
  Ahead closing_;
  Ahead newline_;
};

// The character that the backslash at `at` escapes, as its bytes; empty when it escapes none.
std::string_view Escaped(std::string_view text, std::size_t at) {
  if (text[at] != '\\' || at + 1 >= text.size()) return {};
  std::size_t end = at + 1;
  if (!unicode::IsPunctuationOrSymbol(unicode::Next(text, end))) return {};
  return text.substr(at + 1, end - at - 1);
}

bool WhiteAt(std::string_view text, std::size_t at) {
  return unicode::IsWhiteSpace(unicode::Next(text, at));
}
bool WhiteBefore(std::string_view text, std::size_t at) {
  return unicode::IsWhiteSpace(unicode::Previous(text, at));
}

class Emphasis {
 public:
  explicit Emphasis(std::string_view text) : text_(text), bold_(text, "**"), italic_(text, "*") {}

  // A marker opens only when the next character is neither a star nor white space and a closing
  // marker lies somewhere ahead. The star in "2 * 3" thus stays a star, and so does one at the end
  // of the text.
  bool Opens(std::size_t at, std::size_t width) {
    const std::size_t after = at + width;
    if (after >= text_.size() || text_[after] == '*' || WhiteAt(text_, after)) return false;
    return (width == 2 ? bold_ : italic_).From(after) != npos;
  }

  bool Closes(std::size_t at) const { return at > 0 && !WhiteBefore(text_, at); }

 private:
  std::string_view text_;
  Ahead bold_;
  Ahead italic_;
};

void Literal(std::string& rich, char c) {
  // A bare "<" could start a tag in the rich text, so it is wrapped to show as itself.
  if (c == '<') {
    rich += "<noparse><</noparse>";
  } else {
    rich += c;
  }
}

std::string RichOf(std::string_view text);

void WriteLink(std::string& rich, const LinkForm& link) {
  rich += "<link=\"";
  for (const char c : link.Href)
    if (c != '"') rich += c;
  rich += "\"><u>";
  // The words hold no "](", so the inner call finds no further link and the recursion goes one
  // level deep. Bold and italic start afresh inside the words.
  rich += RichOf(link.Words);
  rich += "</u></link>";
}

std::string RichOf(std::string_view text) {
  std::string rich;
  rich.reserve(text.size());
  LinkForms links(text);
  Emphasis emphasis(text);
  bool bold = false;
  bool italic = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '!' && at + 1 < text.size() && text[at + 1] == '[') {
      // The image form is read as a link that starts at the "[" after the "!"; only its
      // alternative text is shown.
      if (const auto image = links.LinkAt(at + 1)) {
        rich += RichOf(image->Words);
        at = image->End + 1;
        continue;
      }
    }
    if (c == '*' && at + 1 < text.size() && text[at + 1] == '*') {
      // Closing is tried before opening. An open bold ends at the next "**" the walk meets,
      // whatever stands before it, while italic also needs a character other than white space
      // before its star.
      if (bold) {
        rich += "</b>";
        bold = false;
        at += 2;
        continue;
      }
      if (emphasis.Opens(at, 2)) {
        rich += "<b>";
        bold = true;
        at += 2;
        continue;
      }
    }
    // A "**" that neither closed nor opened bold falls through to here one star at a time: in
    // "*a**" the first of the two ends the italic and the last is shown.
    if (c == '*') {
      if (italic && emphasis.Closes(at)) {
        rich += "</i>";
        italic = false;
        ++at;
        continue;
      }
      if (!italic && emphasis.Opens(at, 1)) {
        rich += "<i>";
        italic = true;
        ++at;
        continue;
      }
    }
    if (c == '[') {
      if (const auto link = links.LinkAt(at)) {
        WriteLink(rich, *link);
        at = link->End + 1;
        continue;
      }
    }
    if (const std::string_view escaped = Escaped(text, at); !escaped.empty()) {
      for (const char byte : escaped) Literal(rich, byte);
      at += 1 + escaped.size();
      continue;
    }
    Literal(rich, c);
    ++at;
  }
  // A style can still be open here, since its closing star may have been refused or swallowed by a
  // link: "*a *" gives "<i>a *</i>".
  if (italic) rich += "</i>";
  if (bold) rich += "</b>";
  return rich;
}

// Mirrors RichOf for links, images and escapes, but does not pair stars: each one that is not
// escaped is dropped. A "<" needs no wrapping, as the result is not rich text.
std::string PlainOf(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  LinkForms links(text);
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '!' && at + 1 < text.size() && text[at + 1] == '[') {
      if (const auto image = links.LinkAt(at + 1)) {
        plain += PlainOf(image->Words);
        at = image->End + 1;
        continue;
      }
    }
    if (c == '[') {
      if (const auto link = links.LinkAt(at)) {
        plain += PlainOf(link->Words);
        at = link->End + 1;
        continue;
      }
    }
    if (const std::string_view escaped = Escaped(text, at); !escaped.empty()) {
      plain += escaped;
      at += 1 + escaped.size();
      continue;
    }
    if (c != '*') plain += c;
    ++at;
  }
  return plain;
}

}  // namespace

namespace {

// The string overloads go through here, so a null pointer becomes an ArgumentError before anything
// is read.
const std::string& Given(const std::string* markdown) {
  if (!markdown) throw ArgumentError("markdown", "markdown to read is needed, and none was given");
  return *markdown;
}

}  // namespace

RulebookMarkdown::Blocks RulebookMarkdown::Parse(const std::string* markdown) {
  return Parse(std::string_view(Given(markdown)));
}

std::string RulebookMarkdown::Rich(const std::string* markdown) {
  return Rich(std::string_view(Given(markdown)));
}

std::string RulebookMarkdown::Plain(const std::string* markdown) {
  return Plain(std::string_view(Given(markdown)));
}

// The order of the tests matters: "* * *" is both a thematic rule and a bullet line, and testing
// for the rule first settles it. A marker indented four or more spaces opens no list here and is
// read as a paragraph.
RulebookMarkdown::Blocks RulebookMarkdown::Parse(std::string_view markdown) {
  std::string storage;
  const Lines lines = SplitLines(markdown, storage);
  Seen seen;
  Blocks blocks;
  std::size_t at = 0;
  while (at < lines.size()) {
    const std::string_view line = lines[at];
    if (Blank(line)) {
      ++at;
    } else if (const auto heading = HeadingLine(line)) {
      auto block = std::make_shared<Block>(Kind::Heading);
      block->Level = heading->Level;
      block->Text = std::string(heading->Text);
      // Markup is stripped before the slug is made, so a link in a heading adds its words to the
      // anchor but not its target.
      block->Anchor = Unique(Slug(Plain(heading->Text)), seen);
      blocks.push_back(std::move(block));
      ++at;
    } else if (RuleLine(line)) {
      blocks.push_back(std::make_shared<Block>(Kind::Rule));
      ++at;
    } else if (TableStarts(lines, at)) {
      blocks.push_back(Table(lines, at));
    } else if (const auto marker = MarkerLine(line); marker && marker->Spaces <= 3) {
      blocks.push_back(List(lines, at, marker->Spaces, 1));
    } else {
      blocks.push_back(Paragraph(lines, at, seen));
    }
  }
  return blocks;
}

std::string RulebookMarkdown::Rich(std::string_view markdown) { return RichOf(markdown); }

std::string RulebookMarkdown::Plain(std::string_view markdown) { return PlainOf(markdown); }

// Each space becomes its own hyphen and other signs vanish, which is why a sign between two spaces
// leaves a double hyphen. Runs are not merged.
std::string RulebookMarkdown::Slug(std::string_view plain) {
  const std::string lower = unicode::ToLower(unicode::Trim(plain));
  std::string slug;
  slug.reserve(lower.size());
  for (std::size_t at = 0; at < lower.size();) {
    const std::size_t start = at;
    const char32_t c = unicode::Next(lower, at);
    if (unicode::IsLetter(c) || unicode::IsDigit(c)) {
      // Copies the character's bytes as they stand, so letters outside ASCII survive whole.
      slug.append(lower, start, at - start);
    } else if (c == U' ') {
      slug += '-';
    } else if (c == U'-' || c == U'_') {
      slug += static_cast<char>(c);
    }
  }
  return slug;
}

std::optional<std::string> RulebookMarkdown::WholeLink(std::string_view markdown) {
  const std::string_view text = unicode::Trim(markdown);
  if (!text.starts_with('[')) return std::nullopt;
  LinkForms links(text);
  auto link = links.LinkAt(0);
  // The ")" must be the last character, so a link followed by a full stop does not count. The
  // leading "[" already proves that the text is not empty.
  if (!link || link->End != text.size() - 1) return std::nullopt;
  return std::move(link->Href);
}

bool RulebookMarkdown::HasLink(std::string_view markdown) {
  LinkForms links(markdown);
  for (std::size_t at = markdown.find('['); at != npos; at = markdown.find('[', at + 1)) {
    // The bracket of an image is passed over, but the search goes on from the next character, so a
    // link later in the text is still found.
    if (at > 0 && markdown[at - 1] == '!') continue;
    if (links.LinkAt(at)) return true;
  }
  return false;
}

// Takes pictures only while they stand at the front: "![a](x.png) ![b](y.png) 2 gold" appends
// "x.png" and "y.png" and returns "2 gold". A picture after the first word stays in the text.
// `sources` is added to, not cleared.
std::string RulebookMarkdown::CellIcons(std::string_view cell, std::vector<std::string>* sources) {
  std::string_view rest = cell;
  while (const auto image = LeadingImage(rest)) {
    if (sources) sources->emplace_back(image->Source);
    rest.remove_prefix(image->End);
  }
  return std::string(unicode::TrimStart(rest));
}

}  // namespace quennath::menus
