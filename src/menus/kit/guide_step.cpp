/*
 * Builds a guide step either from values or from pointers that may be null, and picks the body
 * wording for the layout in use.
 */
#include "menus/kit/guide_step.h"

#include <utility>

#include "core/errors.h"

namespace quennath::menus {

GuideStep::GuideStep(std::optional<std::string> element, std::string title, std::string body,
                     std::optional<std::string> touchBody)
    : title_(std::move(title)), body_(std::move(body)), touchBody_(std::move(touchBody)) {
  // No name leaves the list empty, which `Element` later reports as none.
  if (element) elements_.push_back(std::move(*element));
}

GuideStep::GuideStep(const std::vector<std::string>* elements, const std::string* title,
                     const std::string* body, std::optional<std::string> touchBody) {
  // The three pointers are tested before a member is assigned, in parameter order, so the first
  // one missing names the error.
  if (!elements) throw ArgumentError("elements", "a guide step needs its list of elements");
  if (!title) throw ArgumentError("title", "a guide step needs a title");
  if (!body) throw ArgumentError("body", "a guide step needs a body");
  elements_ = *elements;
  title_ = *title;
  body_ = *body;
  touchBody_ = std::move(touchBody);
}

std::optional<std::string> GuideStep::Element() const {
  if (elements_.empty()) return std::nullopt;
  return elements_.front();
}

const std::string& GuideStep::BodyOn(bool touch) const {
  return touch && touchBody_ ? *touchBody_ : body_;
}

}  // namespace quennath::menus
