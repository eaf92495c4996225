// The web server's contract document, which the client's sentences cite, against what the client
// truly reads: a value or a code the readers learn and the document lacks would make those
// sentences send a server's developer to a page that does not list it.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/files.h"
#include "web/account_answers.h"
#include "web/duel_answers.h"
#include "web/matchmaking_answers.h"
#include "wire/record/operations.h"

namespace quennath::web {
namespace {

using Names = std::vector<std::string>;

/// The lines of the document from the heading that begins with `heading` up to the next heading of
/// its level or above.
std::vector<std::string> Section(std::string_view heading) {
  const std::string document = files::Read(QUENNATH_WEB_CONTRACT);
  const std::size_t level = heading.find(' ');
  std::vector<std::string> lines;
  bool inside = false;
  std::size_t at = 0;
  while (at < document.size()) {
    const std::size_t end = std::min(document.find('\n', at), document.size());
    const std::string line = document.substr(at, end - at);
    at = end + 1;
    const std::size_t hashes = line.find_first_not_of('#');
    const bool isHeading = hashes > 0 && hashes != std::string::npos && line[hashes] == ' ';
    if (inside && isHeading && hashes <= level) break;
    if (line.starts_with(heading)) inside = true;
    if (inside) lines.push_back(line);
  }
  return lines;
}

/// The words in backticks of one table cell.
Names Backticked(std::string_view cell) {
  Names words;
  for (std::size_t open = cell.find('`'); open != std::string_view::npos;) {
    const std::size_t close = cell.find('`', open + 1);
    if (close == std::string_view::npos) break;
    words.emplace_back(cell.substr(open + 1, close - open - 1));
    open = cell.find('`', close + 1);
  }
  return words;
}

/// The cells of each table row of `lines` whose first cell is in backticks.
std::vector<std::vector<std::string>> Rows(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines) {
    if (!line.starts_with("| `")) continue;
    std::vector<std::string> cells;
    for (std::size_t at = 1; at < line.size();) {
      const std::size_t bar = line.find('|', at);
      if (bar == std::string::npos) break;
      cells.push_back(line.substr(at, bar - at));
      at = bar + 1;
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

template <class E>
Names NamesRead() {
  const auto names = wire::record::TableOf<E>().Names();
  return Names(names.begin(), names.end());
}

TEST(ContractDocument, ListsEveryEnumerationValueTheReadersAcceptAndNoOther) {
  const std::map<std::string, Names> read{
      {"ProviderAttemptState", NamesRead<ProviderAttemptState>()},
      {"MatchmakingState", NamesRead<MatchmakingState>()},
      {"DuelSeat", NamesRead<DuelSeat>()},
      {"DuelEnding", NamesRead<DuelEnding>()},
      {"DuelOutcome", NamesRead<DuelOutcome>()},
      {"ReplayRecord", NamesRead<ReplayRecord>()},
  };
  std::map<std::string, Names> documented;
  for (const auto& row : Rows(Section("### 10.13 Enumerations"))) {
    ASSERT_EQ(row.size(), 2u) << row.front();
    const Names named = Backticked(row[0]);
    ASSERT_EQ(named.size(), 1u) << row[0];
    EXPECT_TRUE(documented.emplace(named.front(), Backticked(row[1])).second) << named.front();
  }
  EXPECT_EQ(documented, read);
}

TEST(ContractDocument, ListsEveryRefusalCodeTheClientKnowsOnce) {
  // Every code the client compares with is a constant of `WebRefusal`, written `= "code";`.
  const std::string constants = files::Read(QUENNATH_WEB_REFUSALS);
  std::set<std::string> known;
  for (std::size_t at = constants.find("= \""); at != std::string::npos;
       at = constants.find("= \"", at + 1)) {
    const std::size_t open = at + 3;
    known.insert(constants.substr(open, constants.find('"', open) - open));
  }
  ASSERT_TRUE(known.contains("unauthenticated"))
      << "the refusal codes were not found in their header";

  std::set<std::string> documented;
  for (const auto& row : Rows(Section("### 10.14 Refusals"))) {
    const Names code = Backticked(row.at(0));
    ASSERT_EQ(code.size(), 1u) << row.at(0);
    EXPECT_TRUE(documented.insert(code.front()).second) << code.front() << " is listed twice";
    EXPECT_GT(row.size(), 1u) << code.front() << " says nothing of what the player sees";
  }
  EXPECT_EQ(documented, known);
}

TEST(ContractDocument, HasTheSectionsTheClientsSentencesCite) {
  EXPECT_FALSE(Section("## 10. Answers").empty());
  EXPECT_FALSE(Section("### 10.1 Conventions").empty());
  EXPECT_FALSE(Section("## 9. Website news (C-NEWS)").empty());
}

}  // namespace
}  // namespace quennath::web
