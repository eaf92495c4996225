#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "hosting/tutorials/tutorial.h"

namespace quennath::hosting {

/// One tutorial as it ships among the text resources, under "Tutorials/" and its id. Its text is
/// read once, on the first ask for what it holds, and a text that does not read keeps the reader's
/// sentence as the reason. Main thread.
class ShippedTutorial {
 public:
  /// Throws `ArgumentError` on "id" ("a tutorial is shipped under its id") for an empty id.
  ShippedTutorial(std::string id, std::string text);

  /// Every tutorial of `TutorialSeries::Ids`, in that order; one whose resource does not load is
  /// left out.
  static std::vector<ShippedTutorial> InResources();

  const std::string& Id() const { return id_; }
  const std::string& Text() const { return text_; }
  /// None when the text does not read.
  std::shared_ptr<const Tutorial> Document() const;
  /// The reader's sentence when the text does not read.
  std::optional<std::string> Unreadable() const;
  std::optional<TutorialText> Title() const;
  std::optional<TutorialText> Description() const;

 private:
  struct Parsed {
    std::once_flag Once;
    std::shared_ptr<const Tutorial> Document;
    std::optional<std::string> Unreadable;
    /// Any other failure of the one reading, thrown again on every ask.
    std::exception_ptr Failed;
  };
  const Parsed& Read() const;

  std::string id_;
  std::string text_;
  /// Shared by copies, so that a list handed on keeps one reading.
  std::shared_ptr<Parsed> parsed_;
};

}  // namespace quennath::hosting
