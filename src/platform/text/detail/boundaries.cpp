/*
 * Splits UTF-8 text at Unicode's boundaries with ICU and returns byte offsets. One break iterator
 * for each kind of boundary is opened on first need, kept in the process state and pointed at the
 * new text by each call.
 */
#include "platform/text/detail/boundaries.h"

#include <map>

#include <fmt/format.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/text/detail/owned.h"

namespace quennath::text::detail {
namespace {

/// Opening an iterator costs far more than walking a label with it.
struct Iterators {
  std::map<Boundary, Owned<UBreakIterator, ubrk_close>> ByKind;
};

void Check(UErrorCode status) {
  if (U_FAILURE(status)) {
    throw Error(fmt::format("a text could not be segmented: {}", u_errorName(status)));
  }
}

UBreakIteratorType TypeOf(Boundary kind) {
  if (kind == Boundary::Grapheme) return UBRK_CHARACTER;
  return kind == Boundary::Word ? UBRK_WORD : UBRK_LINE;
}

UBreakIterator* IteratorFor(Boundary kind) {
  auto& iterator = ProcessState::Get<Iterators>().ByKind[kind];
  if (!iterator) {
    UErrorCode status = U_ZERO_ERROR;
    iterator.reset(ubrk_open(TypeOf(kind), "", nullptr, 0, &status));
    Check(status);
  }
  return iterator.get();
}

}  // namespace

std::vector<std::size_t> BoundariesOf(std::string_view text, Boundary kind) {
  UBreakIterator* iterator = IteratorFor(kind);
  UErrorCode status = U_ZERO_ERROR;
  // Over a UTF-8 view ICU counts in bytes: for "éa" with a precomposed é, the grapheme boundaries
  // are 0, 2 and 3.
  const Owned<UText, utext_close> view(
      utext_openUTF8(nullptr, text.data(), std::ssize(text), &status));
  ubrk_setUText(iterator, view.get(), &status);
  // ICU calls do nothing once the status holds a failure, so one check covers both.
  Check(status);

  std::vector<std::size_t> offsets;
  for (int at = ubrk_first(iterator); at != UBRK_DONE; at = ubrk_next(iterator)) {
    offsets.push_back(at);
  }
  return offsets;
}

}  // namespace quennath::text::detail
