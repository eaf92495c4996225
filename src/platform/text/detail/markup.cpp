/*
 * Turns marked-up text into plain text and spans of emphasis in one pass from front to back. Each
 * step either takes a tag, which changes the current depths or link, or shows text, which is
 * appended under whatever emphasis holds at that moment. Unread input is a view that shrinks from
 * the front, while the result owns its strings.
 */
#include "platform/text/detail/markup.h"

#include <algorithm>
#include <utility>

namespace quennath::text::detail {
namespace {

class MarkupReader {
 public:
  explicit MarkupReader(std::string_view markup) : rest_(markup) {}

  MarkedText Read() && {
    while (!rest_.empty()) {
      // The search starts at 1 so that a '<' that opens no tag is shown as text and the loop moves
      // on: "a<3" is shown as "a", then "<3", in one span.
      if (!TakeTag()) Show(rest_.find('<', 1));
    }
    return std::move(marked_);
  }

 private:
  bool TakeTag() {
    return TakeNesting("<b>", "</b>", bold_) || TakeNesting("<i>", "</i>", italic_) ||
           TakeNesting("<u>", "</u>", underlined_) || TakeUnparsed() || TakeLinkStart() ||
           TakeLinkEnd();
  }

  // Depths are counted, so in "<b><b>x</b>y</b>" the y is still bold.
  bool TakeNesting(std::string_view opening, std::string_view closing, int& depth) {
    if (Take(opening)) {
      ++depth;
      return true;
    }
    if (!Take(closing)) return false;
    depth = std::max(depth - 1, 0);
    return true;
  }

  bool TakeUnparsed() {
    constexpr std::string_view kClosing = "</noparse>";
    if (!Take("<noparse>")) return false;
    // Without a closing tag the search gives npos, which shows all the rest.
    Show(rest_.find(kClosing));
    Take(kClosing);
    return true;
  }

  bool TakeLinkStart() {
    constexpr std::string_view kOpening = "<link=\"";
    constexpr std::string_view kClosing = "\">";
    if (!rest_.starts_with(kOpening)) return false;

    // The search ends at the next opening's own quote at the latest, which keeps reading linear.
    const std::size_t quote = rest_.find('"', kOpening.size());
    if (quote == std::string_view::npos || !rest_.substr(quote).starts_with(kClosing)) return false;

    // Links do not nest: a second opening replaces the first, and one closing tag ends it.
    link_ = static_cast<int>(marked_.Links.size());
    marked_.Links.emplace_back(rest_.substr(kOpening.size(), quote - kOpening.size()));
    rest_.remove_prefix(quote + kClosing.size());
    return true;
  }

  bool TakeLinkEnd() {
    if (!Take("</link>")) return false;
    link_ = -1;
    return true;
  }

  bool Take(std::string_view tag) {
    if (!rest_.starts_with(tag)) return false;
    rest_.remove_prefix(tag.size());
    return true;
  }

  void Show(std::size_t length) {
    const std::string_view shown = rest_.substr(0, length);
    if (shown.empty()) return;
    rest_.remove_prefix(shown.size());
    marked_.Text += shown;

    const Emphasis emphasis{bold_ > 0, italic_ > 0, underlined_ > 0, link_};
    // Links compare by index, so neighbouring links to the same target keep separate spans.
    if (marked_.Spans.empty() || marked_.Spans.back().Emphasis != emphasis) {
      marked_.Spans.push_back({.Emphasis = emphasis});
    }
    marked_.Spans.back().End = marked_.Text.size();
  }

  std::string_view rest_;
  MarkedText marked_;
  int bold_ = 0;
  int italic_ = 0;
  int underlined_ = 0;
  int link_ = -1;
};

}  // namespace

MarkedText Unmarked(std::string_view text) {
  return {.Text = std::string(text), .Spans = {{.End = text.size()}}};
}

MarkedText ReadMarkup(std::string_view markup) { return MarkupReader(markup).Read(); }

}  // namespace quennath::text::detail
