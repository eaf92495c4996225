/*
 * Builds the immutable hand-over of a tutorial and refuses one without an id or a script.
 */
#include "hosting/tutorials/held_tutorial.h"

#include "core/errors.h"

namespace quennath::hosting {

HeldTutorial::HeldTutorial(std::string id, std::shared_ptr<const Tutorial> tutorial,
                           std::optional<std::string> name, std::optional<std::string> avatar)
    : id_(std::move(id)),
      tutorial_(std::move(tutorial)),
      name_(std::move(name)),
      avatar_(std::move(avatar)) {
  // The members are tested, not the parameters, which have already been moved from.
  if (id_.empty()) throw ArgumentError("id", "a tutorial is handed over by its id");
  if (!tutorial_) throw ArgumentError("tutorial", "a tutorial is handed over with its script");
}

}  // namespace quennath::hosting
