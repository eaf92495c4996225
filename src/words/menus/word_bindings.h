#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quennath::ui {
class Element;
class TextElement;
class TextField;
}  // namespace quennath::ui

namespace quennath::words {

/// The elements whose words are said again when the language changes. Process state behind
/// `MenuWords`; main thread.
///
/// Each bound element carries its `Holder` as an attachment, so the holder lives exactly as long as
/// the element and the element is its own entry in the lookup. The registry itself only lists weak
/// references, in binding order, and never keeps an element alive. The list grows by one for each
/// newly bound element and is swept of dead entries only when it passes a limit, which then
/// doubles with what is left, so binding never scans.
class WordBindings {
 public:
  using Producer = std::function<std::string()>;

  struct Holder {
    Producer Text;
    std::string TextSaid;
    Producer Placeholder;
    std::string PlaceholderSaid;
  };

  /// `words` has been called already: a producer that throws binds nothing.
  void Put(ui::TextElement& element, Producer words, std::string said);
  void Placeholder(ui::TextField& field, Producer words, std::string said);
  bool Says(const ui::TextElement& element) const;
  static const Holder* Held(const ui::Element& element);
  void Resay();
  std::size_t Listed() const { return written_.size(); }

 private:
  static constexpr std::size_t kFirstLimit = 1024;

  Holder& HolderOf(ui::Element& element);
  void Forget();
  void Resay(ui::Element& element);

  std::vector<std::weak_ptr<ui::Element>> written_;
  std::size_t forgetAt_ = kFirstLimit;
};

}  // namespace quennath::words
