/*
 * Checks the link between user interface elements and the words they show. Put runs a producer at
 * once, writes the result and lists the element; Resay later runs the producers again in the
 * current language, skipping text that other code has since changed. The list does not own its
 * elements, so entries of destroyed ones stay counted until Resay or a sweep inside Put removes
 * them. Several tests compare Listed with exact numbers, so the list must be empty and the
 * language English when they start.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::words {
namespace {

using ui::Label;
using ui::Make;
using ui::Ref;

/// Words that show which language they were said in, since no other language's menu words are
/// written yet.
std::string CodeOfTheLanguage() { return std::string(Narration::Code(Narration::Language())); }

TEST(WordBindings, PutShowsThePhraseAndKeepsWhatItSaid) {
  const Ref<Label> label = Make<Label>("before");
  MenuWords::Put(*label, "DECKS");
  EXPECT_EQ(label->Text(), "DECKS");
  EXPECT_TRUE(MenuWords::Says(*label));
  ASSERT_NE(MenuWords::Held(*label), nullptr);
  EXPECT_EQ(MenuWords::Held(*label)->TextSaid, "DECKS");
}

TEST(WordBindings, AnUnknownPhraseOrNoWordsBindNothing) {
  const Ref<Label> label = Make<Label>("before");
  EXPECT_THROW(MenuWords::Put(*label, "Decks"), InvalidOperationError);
  // The producer runs inside Put, and its exception reaches the caller unchanged. Together with
  // the checks at the end, this shows that words are produced before the label is changed or
  // listed, so a failed Put leaves no trace.
  EXPECT_THROW(MenuWords::Put(*label, []() -> std::string { throw IoError("Unreadable."); }),
               IoError);
  try {
    MenuWords::Put(*label, MenuWords::Producer{});
    ADD_FAILURE() << "an empty producer was taken";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "words");
  }
  EXPECT_EQ(label->Text(), "before");
  EXPECT_EQ(MenuWords::Held(*label), nullptr);
  EXPECT_EQ(MenuWords::Listed(), 0u);
}

TEST(WordBindings, ABoundElementIsSaidAgainWhenTheLanguageChanges) {
  const Ref<Label> label = Make<Label>();
  MenuWords::Put(*label, CodeOfTheLanguage);
  EXPECT_EQ(label->Text(), "en");

  Narration::SetLanguage(GameLanguage::German);
  MenuWords::Resay();
  EXPECT_EQ(label->Text(), "de");
  EXPECT_TRUE(MenuWords::Says(*label));
  // The remembered text has to move on with each saying. If it stayed at "en", the next Resay
  // would take "de" for text written by other code and stop updating the label.
  EXPECT_EQ(MenuWords::Held(*label)->TextSaid, "de");
}

TEST(WordBindings, ALanguageWithoutWordsLeavesEveryElementAsItWas) {
  const Ref<Label> first = Make<Label>();
  const Ref<Label> phrase = Make<Label>();
  const Ref<Label> last = Make<Label>();
  MenuWords::Put(*first, CodeOfTheLanguage);
  MenuWords::Put(*phrase, "DECKS");
  MenuWords::Put(*last, CodeOfTheLanguage);

  Narration::SetLanguage(static_cast<GameLanguage>(40));
  // The phrase is bound between two producers, so a Resay that throws partway must keep the
  // entries on both sides of it. The count of 3 and the successful Resay after the return to
  // English depend on that.
  EXPECT_THROW(MenuWords::Resay(), InvalidOperationError);
  EXPECT_EQ(phrase->Text(), "DECKS");
  EXPECT_EQ(MenuWords::Listed(), 3u);

  Narration::SetLanguage(GameLanguage::English);
  MenuWords::Resay();
  EXPECT_EQ(first->Text(), "en");
  EXPECT_EQ(last->Text(), "en");
  EXPECT_TRUE(MenuWords::Says(*phrase));
}

TEST(WordBindings, TextThatCodeOverwroteIsLeftAloneButPlaceholdersAreSaidAgain) {
  const auto field = Make<ui::TextField>();
  const Ref<Label> label = Make<Label>();
  int said = 0;
  // The counter makes each run of the producer visible: Put gives "1", and a second run would give
  // "2".
  MenuWords::Put(*label, [&said] { return std::to_string(++said); });
  MenuWords::Placeholder(*field, "Password");
  field->SetPlaceholder("typed over");
  label->SetText("a name from the server");
  EXPECT_FALSE(MenuWords::Says(*label));

  MenuWords::Resay();
  EXPECT_EQ(label->Text(), "a name from the server");
  EXPECT_EQ(said, 1);
  // The record itself remains, but its producer is emptied, which is how the binding ends for this
  // label.
  EXPECT_FALSE(MenuWords::Held(*label)->Text);
  EXPECT_EQ(field->Placeholder(), "Password");

  // Once dropped, the producer is gone for good, even when the text comes back.
  label->SetText("1");
  // The label again shows "1", exactly what was said at Put, so comparing texts alone would revive
  // the binding. The counter staying at 1 proves that it doesn't.
  MenuWords::Resay();
  EXPECT_EQ(said, 1);
}

TEST(WordBindings, BindingAgainReplacesTheProducer) {
  const Ref<Label> label = Make<Label>();
  MenuWords::Put(*label, "DECKS");
  MenuWords::Put(*label, "STORE");
  MenuWords::Resay();
  EXPECT_EQ(label->Text(), "STORE");
  EXPECT_EQ(MenuWords::Listed(), 1u);
}

TEST(WordBindings, ABindingNeverKeepsItsElementAlive) {
  std::weak_ptr<Label> gone;
  {
    const Ref<Label> label = Make<Label>();
    MenuWords::Put(*label, "DECKS");
    gone = label;
  }
  EXPECT_TRUE(gone.expired());
  // The entry outlives its label here; destroying an element does not touch the list.
  EXPECT_EQ(MenuWords::Listed(), 1u);
  MenuWords::Resay();
  EXPECT_EQ(MenuWords::Listed(), 0u);
}

TEST(WordBindings, ResayingKeepsElementsThatAProducerBinds) {
  const Ref<Label> later = Make<Label>();
  const Ref<Label> label = Make<Label>();
  // The producer calls Put while Put or Resay is still at work, so the list can change during the
  // walk over it. Resay must not lose such entries, for instance by replacing the list with one it
  // built before the producer ran.
  MenuWords::Put(*label, [&later] {
    MenuWords::Put(*later, "STORE");
    return std::string("DECKS");
  });
  ASSERT_EQ(MenuWords::Listed(), 2u);
  MenuWords::Resay();
  EXPECT_EQ(MenuWords::Listed(), 2u);
  later->SetText("STORE");
  EXPECT_TRUE(MenuWords::Says(*later));
}

TEST(WordBindings, GoneElementsAreForgottenOncePastTheLimit) {
  std::vector<Ref<Label>> labels;
  // The vector holds the only lasting references, so erasing from it destroys the labels while
  // their entries stay listed.
  const auto bind = [&labels](int count) {
    for (int index = 0; index < count; ++index) {
      labels.push_back(Make<Label>());
      MenuWords::Put(*labels.back(), "DECKS");
    }
  };
  bind(1024);
  labels.erase(labels.begin() + 400, labels.end());
  EXPECT_EQ(MenuWords::Listed(), 1024u);
  // At 1024 entries nothing is swept. One more passes the limit, the 624 dead entries go, and 400
  // + 1 = 401 remain.
  bind(1);
  EXPECT_EQ(MenuWords::Listed(), 401u);

  // With every entry alive, the sweep leaves 1025, and the limit becomes twice that.
  bind(623);
  bind(1);
  EXPECT_EQ(MenuWords::Listed(), 1025u);
  labels.clear();
  // 1025 dead and 1025 live entries make 2050, exactly the limit, so none is removed yet. The next
  // Put passes it and leaves 1025 + 1 = 1026. The limit also can't have dropped to 802, twice 401,
  // after the first sweep, as the later sweeps would then have come at other counts.
  bind(1025);
  EXPECT_EQ(MenuWords::Listed(), 2050u);
  bind(1);
  EXPECT_EQ(MenuWords::Listed(), 1026u);
}

TEST(WordBindings, TranslateBindsTheLayoutTextsThatArePhrases) {
  const Ref<> tree = ui::LayoutDocument::Parse(
                         R"(<Layout>
                              <Label name="title" text="PLAY VS AI"/>
                              <Label name="own" text="Ember Rush"/>
                              <Button name="cancel" text="CANCEL"/>
                              <TextField name="user" value="CANCEL" placeholder="Username"/>
                            </Layout>)",
                         "test.xml")
                         ->Instantiate();
  MenuWords::Translate(*tree);
  EXPECT_TRUE(MenuWords::Says(*tree->Find<Label>("title")));
  EXPECT_TRUE(MenuWords::Says(*tree->Find<ui::Button>("cancel")));
  // Unlike Put, Translate doesn't throw on text that is no phrase; it leaves the element unbound
  // with its text intact.
  EXPECT_EQ(MenuWords::Held(*tree->Find<Label>("own")), nullptr);
  EXPECT_EQ(tree->Find<Label>("own")->Text(), "Ember Rush");

  // Nothing inside a field is a layout text: its placeholder is bound through `Placeholder`.
  const auto field = tree->Find<ui::TextField>("user");
  // The field's value is deliberately a known phrase. If Translate bound it, a change of language
  // would rewrite what the user had typed.
  for (const auto& inside : field->FindAll<ui::TextElement>())
    EXPECT_EQ(MenuWords::Held(*inside), nullptr) << inside->Text();
  EXPECT_EQ(field->Value(), "CANCEL");
  EXPECT_EQ(MenuWords::Listed(), 2u);
}

}  // namespace
}  // namespace quennath::words
