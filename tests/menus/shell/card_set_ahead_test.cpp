/*
 * Checks that a card set described ahead of need is computed once, waited for when asked for, and
 * described again on the spot if the early attempt failed. Everything is called on the class
 * itself, with no object of a test's own, so each test first installs its describer through
 * DescribeWith().
 */
#include "menus/shell/card_set_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>

#include "support/log_capture.h"

namespace quennath::menus {
namespace {

// Passing the document as the fingerprint lets a test tell which document was described.
wire::CataloguedCardSet SetOf(std::string fingerprint) {
  wire::CatalogueEntry entry;
  entry.Name = "Ember Drake";
  return {.Catalogue = {.Printings = {entry}}, .Fingerprint = std::move(fingerprint)};
}

TEST(CardSetAhead, TheDescriptionAheadIsWaitedForAndKept) {
  // The describer blocks on this promise, so Pending() is certain to be seen as true. It also
  // means that DescribeAhead() must return without waiting: the release comes later on this same
  // thread.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> described = 0;
  CardSetAhead::DescribeWith([&](std::string_view document) {
    released.wait();
    ++described;
    return SetOf(std::string(document));
  });
  CardSetAhead::DescribeAhead("opening");
  EXPECT_TRUE(CardSetAhead::Pending());
  CardSetAhead::DescribeAhead("another");  // one under way: nothing more starts
  release.set_value();
  EXPECT_EQ(CardSetAhead::Fingerprint(), "opening");
  EXPECT_TRUE(CardSetAhead::Known());
  EXPECT_FALSE(CardSetAhead::Pending());
  CardSetAhead::DescribeAhead("later");  // known: nothing starts
  EXPECT_EQ(CardSetAhead::Fingerprint(), "opening");
  EXPECT_EQ(described, 1);
}

TEST(CardSetAhead, AFailedDescriptionAheadIsLoggedAndMadeAgainHere) {
  std::atomic<int> calls = 0;
  CardSetAhead::DescribeWith([&](std::string_view) -> wire::CataloguedCardSet {
    // The first call is the one made ahead and throws; the second is made by Fingerprint() and
    // succeeds.
    if (calls++ == 0) throw std::runtime_error("the library did not load");
    return SetOf("second");
  });
  LogCapture log;
  CardSetAhead::DescribeAhead("opening");
  EXPECT_EQ(CardSetAhead::Fingerprint(), "second");
  EXPECT_TRUE(
      log.Contains("Quennath boot: the card set described ahead failed, so it is described "
                   "now — the library did not load"));
}

TEST(CardSetAhead, AFailureOfTheDescriptionOnTheSpotReachesTheCaller) {
  CardSetAhead::DescribeWith(
      [](std::string_view) -> wire::CataloguedCardSet { throw std::runtime_error("refused"); });
  EXPECT_THROW(CardSetAhead::Described(), std::runtime_error);
  // A failure is not kept as a result.
  EXPECT_FALSE(CardSetAhead::Known());
  EXPECT_THROW(CardSetAhead::DescribeAhead(std::nullopt), std::exception);
}

TEST(CardSetAhead, PrintingsAreANewListEachTime) {
  CardSetAhead::DescribeWith([](std::string_view) { return SetOf("f"); });
  std::vector<wire::CatalogueEntry> printings = CardSetAhead::Printings();
  // Emptying the returned list must leave the kept catalogue with its one printing.
  printings.clear();
  EXPECT_EQ(CardSetAhead::Printings().size(), 1u);
  EXPECT_EQ(CardSetAhead::Catalogue().Printings.size(), 1u);
}

}  // namespace
}  // namespace quennath::menus
