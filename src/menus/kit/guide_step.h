#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quennath::menus {

/// One step of a screen's guide: the elements it points at by name (none for a step that points at
/// nothing), its title and its body, in English, with a touch wording where tapping differs from
/// clicking. An immutable value; any thread.
class GuideStep {
 public:
  /// One element, or none for an empty list.
  GuideStep(std::optional<std::string> element, std::string title, std::string body,
            std::optional<std::string> touchBody = std::nullopt);
  /// Throws `ArgumentError` on "elements", "title" or "body" for a missing one, in that order.
  GuideStep(const std::vector<std::string>* elements, const std::string* title,
            const std::string* body, std::optional<std::string> touchBody);

  const std::vector<std::string>& Elements() const { return elements_; }
  /// The first element's name; none when the step points at nothing.
  std::optional<std::string> Element() const;
  const std::string& Title() const { return title_; }
  const std::string& Body() const { return body_; }
  const std::optional<std::string>& TouchBody() const { return touchBody_; }
  /// The touch wording on a touch layout where there is one, else the body.
  const std::string& BodyOn(bool touch) const;

 private:
  std::vector<std::string> elements_;
  std::string title_;
  std::string body_;
  std::optional<std::string> touchBody_;
};

}  // namespace quennath::menus
