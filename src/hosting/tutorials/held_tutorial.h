#pragma once

#include <memory>
#include <optional>
#include <string>

#include "hosting/tutorials/tutorial.h"

namespace quennath::hosting {

/// A tutorial as the menu shell hands it to the duel scene: its id, its script and the person
/// who plays it. Immutable; any thread.
class HeldTutorial {
 public:
  /// Throws `ArgumentError` on "id" ("a tutorial is handed over by its id") for an empty id, and
  /// on "tutorial" for none.
  HeldTutorial(std::string id, std::shared_ptr<const Tutorial> tutorial,
               std::optional<std::string> name, std::optional<std::string> avatar);

  const std::string& Id() const { return id_; }
  const std::shared_ptr<const Tutorial>& Script() const { return tutorial_; }
  /// The display name of the person who plays; none when signed out.
  const std::optional<std::string>& Name() const { return name_; }
  /// That person's avatar resource name.
  const std::optional<std::string>& Avatar() const { return avatar_; }

 private:
  std::string id_;
  std::shared_ptr<const Tutorial> tutorial_;
  std::optional<std::string> name_;
  std::optional<std::string> avatar_;
};

}  // namespace quennath::hosting
