/*
 * Looks up and dresses elements of the duel screen's tree, and turns a failed look-up into an
 * exception that names the element's kind and name. The two throwing helpers serve the look-up
 * templates in the header, which call them once a search has come back empty. Marked goes through
 * Picture for its image and reads an empty picture as "nothing to show". No state is kept between
 * calls, so whatever changes is on the element handed in.
 */
#include "presentation/screen/screen_elements.h"

#include <fmt/format.h>

#include <utility>

#include "core/errors.h"
#include "core/unicode.h"
#include "platform/ui/text_element.h"
#include "platform/ui/vector_picture.h"

namespace quennath::presentation {

void ScreenElements::ThrowMissing(std::string_view kind, std::string_view name) {
  throw InvalidOperationError(fmt::format(
      "the duel screen's tree has no {} named {}"
      ", so assets/UI/screens/Duel.xml is not what was built over. The names this controller reads "
      "are the constants on DuelScreen",
      kind, name));
}

void ScreenElements::ThrowMissingInEntry(std::string_view kind, std::string_view name,
                                         std::string_view component) {
  throw InvalidOperationError(fmt::format(
      "an instance of {} has no {} named {}, so the template handed to this screen is not that "
      "component. The names it reads are the constants on DuelScreen",
      component, kind, name));
}

void ScreenElements::Labelled(ui::Element& button, std::string words) {
  const ui::Ref<ui::TextElement> label = button.FindByClass<ui::TextElement>("btn__label");
  if (!label)
    throw InvalidOperationError(fmt::format(
        "the control {} "
        "of assets/UI/screens/Duel.xml carries no label styled btn__label to write its words into",
        button.Name()));
  label->SetText(std::move(words));
}

bool ScreenElements::Marked(ui::Element& mark, std::string_view icon, Color ink) {
  // The tint is set before the picture is looked up, so it applies on both paths, including to the
  // style sheet's own picture when the icon is absent.
  mark.Style().Set(ui::style::BackgroundTint, ink);
  ui::Picture picture = Picture(icon);
  if (std::holds_alternative<std::monostate>(picture)) {
    // Clearing matters when an earlier call on the same mark set a picture: without it the old
    // icon would stay up under the new tint.
    mark.Style().Clear(ui::style::BackgroundImage);
    return false;
  }
  mark.Style().Set(ui::style::BackgroundImage, std::move(picture));
  return true;
}

ui::Picture ScreenElements::Picture(std::string_view icon) {
  if (auto picture = ui::VectorPicture::Load(icon)) return ui::Picture{std::move(picture)};
  // A default picture holds std::monostate, which is the case Marked tests for.
  return ui::Picture{};
}

std::string ScreenElements::Upper(std::string_view text) { return unicode::ToUpper(text); }

std::optional<Rect> ScreenElements::Showing(const ui::Element& element) {
  // The area is asked first: a hidden element has none, and its resolved style would be worked out
  // afresh all the way down to it, for nothing.
  const Rect world = element.WorldRect();
  if (!world.HasArea() || element.ResolvedNow().Display == ui::Display::None) return std::nullopt;
  return world;
}

}  // namespace quennath::presentation
