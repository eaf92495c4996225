/*
 * Shows one menu dialog over the menus' backdrop in three forms: terms to agree to, an offer with
 * two choices, and a plain news post. Each state goes through Launch, which builds the scene and
 * hands back its dialog, then opens the dialog in one form and calls Settle before any further
 * input. The callbacks passed in are empty, so a choice made in the dialog sets off nothing here.
 */
#include <memory>
#include <string>

#include "gallery/gallery.h"
#include "menus/kit/menu_dialog.h"
#include "menus/shell/news_and_population.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "web/account_answers.h"
#include "web/news_post.h"
#include "words/menus/menu_words.h"

namespace quennath::gallery {
namespace {

using menus::DialogSize;
using menus::MenuDialog;

/// Keeps the scene's dialog for as long as the scene lives.
class HeldDialog final : public scene::Component {
 public:
  // The dialog works on the layer through a plain pointer, so the layer has to stay in the panel's
  // tree while the dialog is in use.
  explicit HeldDialog(ui::Element& layer) : dialog(std::make_shared<MenuDialog>(&layer)) {}
  std::shared_ptr<MenuDialog> dialog;
};

// Joins an opening paragraph and the numbered clauses into one marked-up text, with a blank line
// after each part, the last included.
std::string Terms() {
  std::string text =
      "These terms are between you and the keepers of <b>Quennath</b>. By creating an account "
      "you agree to them.\n\n";
  const char* clauses[] = {
      "<b>Your account.</b> Keep your password to yourself. You answer for what is done with "
      "your account.",
      "<b>Fair play.</b> Play each duel yourself. Tools that play for you, read hidden cards or "
      "slow the game server are not allowed.",
      "<b>Your cards.</b> Cards, decks and ratings belong to the game and may change as the game "
      "is balanced.",
      "<b>Conduct.</b> Display names must not offend. We may rename or close an account that "
      "breaks these terms.",
      "<b>Purchases.</b> What you buy in the store is yours to play with while the game runs; "
      "it has no worth outside it.",
      "<b>Outages.</b> The servers may be away for upkeep. A duel cut short by an outage counts "
      "for neither side.",
      "<b>Privacy.</b> What we keep about you, and why, is told in the privacy policy.",
      "<b>Closing.</b> You may close your account at any time from the settings.",
      "<b>Changes.</b> When these terms change, you will be asked to agree again before you "
      "play.",
  };
  int number = 0;
  // The number is raised before it is written, so the first clause starts "1. <b>Your
  // account.</b>" and the ninth "9. <b>Changes.</b>"; a clause added or moved in the array is
  // renumbered by itself.
  for (const char* clause : clauses) text += std::to_string(++number) + ". " + clause + "\n\n";
  return text;
}

void Build(scene::Scene& scene) {
  ui::Element& root = scene.Add("menus").Add<ui::PanelHost>().Root();
  root.Add(ui::Instantiate("screens/MenusBackdrop.xml"));
  // Added after the backdrop, so that the dialog's layer lies over it.
  const ui::Ref<> layer = ui::Instantiate(MenuDialog::Document);
  root.Add(layer);
  // Runs once both trees hang under the root, so that one pass from there can reach the backdrop
  // and the dialog's layer alike.
  words::MenuWords::Translate(root);
  scene.Add("dialog").Add<HeldDialog>(*layer);
}

/// Opens the dialog once the menus run, as the shell does, and lets it settle.
MenuDialog& Launch(Driver& game) {
  LaunchMenus(game, "Dialog", Build);
  game.Step();
  // The scene is looked up by the name given to LaunchMenus, so the two must match. The reference
  // is good only while that scene holds its HeldDialog.
  return *scene::Scenes::Find("Dialog")->Find<HeldDialog>()->dialog;
}

// Waits for the dialog to be shown before counting the 0.3 seconds, so that a late opening does
// not eat into the settling time.
void Settle(Driver& game) {
  game.WaitUntilShown("dialog");
  game.Advance(Seconds{0.3});
}

/// The registration's terms, read to their end, with AGREE lit and in focus.
const State kDialog("dialog", [](Driver& game) {
  Launch(game).Agreeing(MenuDialog::TitleOf(web::LegalDocumentName::Terms), Terms(), [] {});
  Settle(game);
  // Scrolling comes before Tab, so the terms stand at their end when the focus moves; the second
  // 0.3 seconds lets that change show.
  game.Wheel("body", {0, 40});
  game.PressKey(host::Key::Tab);
  game.Advance(Seconds{0.3});
});

/// The deck-import offer, brief, with the caller's two words.
const State kDialogOffer("dialog-offer", [](Driver& game) {
  // Title and message go through Say here, while the two button words are handed over as they are
  // written.
  Launch(game).Offering(
      std::string(words::MenuWords::Say("IMPORT YOUR DECKS")),
      std::string(
          words::MenuWords::Say("This device holds decks made before decks were kept with your "
                                "account. Import them into this account, or leave them on this "
                                "device for another account.")),
      "IMPORT", "NOT NOW", [] {}, [] {}, DialogSize::Brief);
  Settle(game);
});

/// A news post as the shell opens it: plain and wide, its sections laid out by the shell's own
/// news text.
const State kDialogNews("dialog-news", [](Driver& game) {
  const web::NewsPost post{
      .Id = "rise-of-the-phoenix",
      .Title = "Rise of the Phoenix",
      .Body =
          "The second season opens today. Two starter decks, Ember and Tide, wait under Decks; "
          "take one to the table, or build your own from the collection.",
      .Sections = {{.Label = "NEW IN THIS SEASON",
                    .Groups = {{.Name = "Cards",
                                .Notes = {"Forty cards join the set, among them the Immortal "
                                          "Phoenix.",
                                          "Every starter deck gains a second Legend."}},
                               {.Name = "Ranked",
                                .Notes = {"Ratings are carried over; the season's first ten duels "
                                          "move them twice as far."}}}}}};
  // The title is passed apart from the body, which NewsText makes out of the whole post.
  Launch(game).ReadingPlain(post.Title, menus::NewsAndPopulation::NewsText(post));
  Settle(game);
});

}  // namespace
}  // namespace quennath::gallery
