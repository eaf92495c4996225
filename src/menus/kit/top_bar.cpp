/*
 * Ties a title and a back button found in a screen's tree to the phrase and the function that the
 * screen hands in, and refuses to be built without them.
 */
#include "menus/kit/top_bar.h"

#include <string>
#include <utility>

#include "core/errors.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

// Called from the initializer of `goBack_`, the first member declared, because members are
// initialised in that order: `root` must be checked before the `Find` calls dereference it.
TopBarScreen::BackFunction Checked(ui::Element* root, TopBarScreen::BackFunction back) {
  if (!root) throw ArgumentError("root", "A top bar needs the screen's tree to stand in.");
  if (!back) throw ArgumentError("back", "A top bar needs its screen's way back.");
  return back;
}

}  // namespace

TopBarScreen::TopBarScreen(ui::Element* root, std::string_view title, BackFunction back)
    : goBack_(Checked(root, std::move(back))),
      bar_(root->Find(BarName)),
      title_(root->Find<ui::Label>(TitleName)),
      back_(root->Find<ui::Button>(BackName)) {
  if (!title_ || !back_) throw InvalidOperationError(std::string(MissingSentence));
  words::MenuWords::Put(*title_, title);
  connections_.Add(back_->Clicked(), [this] { GoBack(); });
}

void TopBarScreen::GoBack() { (void)goBack_(); }

}  // namespace quennath::menus
