/*
 * Holds the tutorials in the build's resources to the promises their scripts make: they read, run
 * to the end, carry well-formed ids and texts, and point their callouts at things that are there.
 * Shipped supplies the tutorials, and Scripts narrows them to the documents that the content tests
 * walk. The card test plays each script on a real duel through Pointing, which stands between the
 * runner and the scripted choices and compares callouts with the person's encoded view. The
 * element test looks names up in instantiated screen documents, and the last test counts over all
 * scripts together.
 */
#include <cstddef>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/json.h"
#include "hosting/staged_base_set.h"
#include "hosting/staged_document.h"
#include "hosting/tutorials/shipped_tutorial.h"
#include "hosting/tutorials/tutorial.h"
#include "hosting/tutorials/tutorial_check.h"
#include "hosting/tutorials/tutorial_choices.h"
#include "platform/host/resources.h"
#include "platform/ui/element.h"
#include "platform/ui/layout_document.h"
#include "presentation/table/staged_table.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_choices.h"
#include "session/runner/duel_runner.h"
#include "wire/protocol_json.h"

namespace quennath::hosting {
namespace {

using session::OfferedAction;
using session::OfferedAnswer;
using wire::PlayerId;

/// What the build ships, read once for the suite.
const std::vector<ShippedTutorial>& Shipped() {
  static const std::vector<ShippedTutorial> shipped = ShippedTutorial::InResources();
  return shipped;
}

/// The scripts of every shipped tutorial that reads; one that does not fails its own test.
std::vector<std::pair<std::string, std::shared_ptr<const Tutorial>>> Scripts() {
  std::vector<std::pair<std::string, std::shared_ptr<const Tutorial>>> scripts;
  for (const ShippedTutorial& each : Shipped())
    if (auto document = each.Document()) scripts.emplace_back(each.Id(), std::move(document));
  return scripts;
}

// An absent text becomes the empty string, so one comparison with "" catches both a missing text
// and a blank one.
std::string English(const std::optional<TutorialText>& text) {
  return text ? text->In(std::string_view(TutorialText::English)) : std::string();
}

/// Every card instance that appears in the view, wherever it lies.
void Seen(const json::Value& value, std::set<int>& into) {
  // An object counts as a card when it has a definitionId, and is noted only if its id reads as a
  // 32-bit integer: with a definitionId and id 12 it adds 12, while an id without a definitionId
  // adds nothing.
  if (value.IsObject() && value.Find("definitionId")) {
    if (const json::Value* id = value.Find("id"); id && id->Int32()) into.insert(*id->Int32());
  }
  // The descent goes on below a card too, so cards nested inside another card's object are found.
  for (const json::Value& child : value.Children()) Seen(child, into);
}

std::set<int> SeenBy(session::IDuelSession& duel, PlayerId viewer) {
  // Searching the encoded view rather than its fields finds a card wherever the encoding places
  // it, and limits the search to what this viewer's view tells.
  const json::Document view = json::Document::Parse(wire::ProtocolJson::Encode(duel.View(viewer)));
  std::set<int> seen;
  Seen(view.Root(), seen);
  return seen;
}

/// Plays a script as the check does, and before each step is taken notes every callout of that
/// step whose card the person cannot see on the board at that moment: there would be nothing to
/// point at.
class Pointing final : public session::IDuelChoices, public session::IDuelSets {
 public:
  // Keeps references only, so the script, the choices and the duel must outlive this object.
  Pointing(const Tutorial& script, TutorialChoices& choices, session::IDuelSession& duel)
      : script_(script), choices_(choices), duel_(duel) {}

  int ChooseAction(PlayerId player, std::span<const OfferedAction> offered) override {
    // Looking comes before forwarding, since answering may move Next() on and the callouts of the
    // step being taken would then be missed.
    Look();
    return choices_.ChooseAction(player, offered);
  }
  int Choose(PlayerId player, std::span<const OfferedAnswer> options) override {
    Look();
    return choices_.Choose(player, options);
  }
  std::vector<int> ChooseSeveral(PlayerId player, std::span<const OfferedAnswer> options) override {
    Look();
    return choices_.ChooseSeveral(player, options);
  }

  std::vector<std::string> unseen;

 private:
  void Look() {
    const int step = choices_.Next();
    // The range is tested before the insert, so a number outside the steps is neither recorded nor
    // used as an index. The insert fails for a step already looked at, which keeps a second
    // question in the same step from reporting its cards twice.
    if (step < 0 || step >= static_cast<int>(script_.Steps().size()) ||
        !looked_.insert(step).second)
      return;
    const std::set<int> seen = SeenBy(duel_, script_.Person());
    const TutorialStep& pending = script_.Steps()[static_cast<std::size_t>(step)];
    for (const TutorialCallout& callout : pending.Say()) {
      // Callouts without a target, or aimed at something other than a card, have no card to look
      // for.
      if (!callout.Target || !callout.Target->Card()) continue;
      const int card = callout.Target->Card()->Value;
      if (!seen.contains(card))
        unseen.push_back(pending.Label() + ": card " + std::to_string(card));
    }
  }

  const Tutorial& script_;
  TutorialChoices& choices_;
  session::IDuelSession& duel_;
  std::set<int> looked_;
};

TEST(ShippedTutorials, EveryShippedScriptReadsAndFollowsTheRulesToItsEnd) {
  // An empty list would let the loops below pass without checking anything.
  ASSERT_FALSE(Shipped().empty());
  // None is left out for a resource that does not load.
  EXPECT_EQ(Shipped().size(), TutorialSeries::Ids().size());
  for (const ShippedTutorial& each : Shipped()) {
    SCOPED_TRACE(each.Id());
    ASSERT_EQ(each.Unreadable(), std::nullopt);
    const std::shared_ptr<const Tutorial> script = each.Document();
    // Asserted, not expected, because the script is dereferenced next.
    ASSERT_NE(script, nullptr);
    EXPECT_FALSE(script->Steps().empty());
    EXPECT_EQ(TutorialCheck::Run(*script).Printed(), "finished");
  }
}

TEST(ShippedTutorials, IdsAreZeroPaddedAndNumberedInTheOrderOfTheSeries) {
  // The whole id must match: "01-first-duel" does and yields "01" as its first group, while
  // "1-first" and "01-First" do not.
  const std::regex shape("([0-9]{2,})-[a-z0-9]+(-[a-z0-9]+)*");
  std::optional<std::size_t> width;
  std::optional<int> last;
  std::vector<std::string> ids;
  for (const ShippedTutorial& each : Shipped()) {
    SCOPED_TRACE(each.Id());
    ids.push_back(each.Id());
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(each.Id(), parts, shape));
    const std::string number = parts[1].str();
    // One width for all, so that the order of the characters is the order of the numbers.
    if (!width) width = number.size();
    // At width two, "02" sorts before "10"; unpadded, "2" would sort after it.
    EXPECT_EQ(number.size(), *width);
    const int at = std::stoi(number);
    EXPECT_GE(at, 1);
    // After 3 only 4 passes, so a gap, a repeat or a step back fails.
    if (last) EXPECT_EQ(at, *last + 1);
    last = at;
  }
  EXPECT_EQ(ids, TutorialSeries::Ids());
}

TEST(ShippedTutorials, EachHasATitleADescriptionAndAnOpponentWithAPortrait) {
  for (const auto& [id, script] : Scripts()) {
    SCOPED_TRACE(id);
    EXPECT_NE(English(script->Title()), "");
    EXPECT_NE(English(script->Description()), "");
    EXPECT_NE(English(script->Opponent().Name), "");
    ASSERT_TRUE(script->Opponent().Avatar.has_value());
    const std::string& avatar = *script->Opponent().Avatar;
    // The name is appended to a fixed folder below, so it must be a bare file name with neither
    // kind of slash.
    EXPECT_THAT(avatar, testing::Not(testing::ContainsRegex("[/\\\\]")));
    EXPECT_TRUE(host::Resources::Find("Menus/avatars/" + avatar).has_value()) << avatar;
  }
}

TEST(ShippedTutorials, CardTargetsNameCardsThatThePersonSeesWhileTheirCalloutShows) {
  const std::string cardSet = StagedBaseSet::CardSet(BaseSetOpening::Document());
  for (const auto& [id, script] : Scripts()) {
    SCOPED_TRACE(id);
    auto duel = session::InProcessDuelSession::Open(script->Opening(cardSet));
    auto choices = TutorialChoices::Unattended(script);
    Pointing pointing(*script, *choices, *duel);
    // The body is empty because Advance does the work, asking pointing for choices as it goes. The
    // loop ends when the script is finished or when the duel will not advance; the expectation
    // after it tells the two apart.
    while (!choices->Finished() && session::DuelRunner::Advance(*duel, pointing)) {
    }
    EXPECT_TRUE(choices->Finished());
    EXPECT_THAT(pointing.unseen, testing::IsEmpty());
    choices->Dispose();
    duel->Dispose();
  }
}

// The overlay and the turn strip's own panel, where a callout looks for its element.
TEST(ShippedTutorials, ElementTargetsNameElementsOfTheDuelScreen) {
  const ui::Ref<> screen = ui::Instantiate("screens/Duel.xml");
  const ui::Ref<> strip = ui::Instantiate(presentation::kTurnStripDocument);
  for (const auto& [id, script] : Scripts()) {
    SCOPED_TRACE(id);
    for (const TutorialStep& step : script->Steps())
      for (const TutorialCallout& callout : step.Say())
        if (callout.Target && callout.Target->Element())
          EXPECT_TRUE(screen->Find(*callout.Target->Element()) ||
                      strip->Find(*callout.Target->Element()))
              << step.Label() << " points at " << *callout.Target->Element();
  }
}

TEST(ShippedTutorials, TogetherTheyPointAtEveryKindOfThingAndAskForSeveralAnswers) {
  int cards = 0, zones = 0, elements = 0, touched = 0, several = 0;
  for (const auto& [id, script] : Scripts()) {
    for (const TutorialStep& step : script->Steps()) {
      // Only the person's own steps with two or more answers count; a single answer, or a step of
      // the other seat, does not.
      if (step.Answer() && step.Answer()->size() > 1 && step.Seat() == script->Person()) ++several;
      for (const TutorialCallout& callout : step.Say()) {
        // Counted before the target is tested, so a touch callout without a target is included.
        if (callout.Touch) ++touched;
        if (!callout.Target) continue;
        if (callout.Target->Card()) ++cards;
        if (callout.Target->Zone()) ++zones;
        if (callout.Target->Element()) ++elements;
      }
    }
  }
  EXPECT_GT(cards, 0);
  EXPECT_GT(zones, 0);
  EXPECT_GT(elements, 0);
  EXPECT_GT(touched, 0);
  EXPECT_GT(several, 0);
}

}  // namespace
}  // namespace quennath::hosting
