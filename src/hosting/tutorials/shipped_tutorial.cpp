#include "hosting/tutorials/shipped_tutorial.h"

#include <utility>

#include "core/errors.h"
#include "hosting/tutorials/tutorial_check.h"
#include "platform/host/resources.h"

namespace quennath::hosting {

ShippedTutorial::ShippedTutorial(std::string id, std::string text)
    : id_(std::move(id)), text_(std::move(text)), parsed_(std::make_shared<Parsed>()) {
  if (id_.empty()) throw ArgumentError("id", "a tutorial is shipped under its id");
}

std::vector<ShippedTutorial> ShippedTutorial::InResources() {
  std::vector<ShippedTutorial> shipped;
  for (std::string& id : TutorialSeries::Ids()) {
    std::optional<std::string> text;
    try {
      text = host::Resources::Text(std::string(TutorialSeries::Folder) + "/" + id);
    } catch (const IoError&) {
      continue;  // listed, but gone or unreadable: the list goes on without it
    }
    if (text) shipped.emplace_back(std::move(id), std::move(*text));
  }
  return shipped;
}

// A broken script is a shipping mistake the menus show as an unavailable row; anything else that
// goes wrong while reading is a fault of the program and goes on to the caller, at this ask and
// every later one: the script is read once.
const ShippedTutorial::Parsed& ShippedTutorial::Read() const {
  std::call_once(parsed_->Once, [this] {
    try {
      parsed_->Document = std::make_shared<const Tutorial>(Tutorial::Read(text_));
    } catch (const TutorialFormatError& error) {
      parsed_->Unreadable = error.what();
    } catch (const ArgumentError& error) {
      parsed_->Unreadable = error.what();
    } catch (...) {
      // Not read again: the failure stands for the life of the list.
      parsed_->Failed = std::current_exception();
    }
  });
  if (parsed_->Failed) std::rethrow_exception(parsed_->Failed);
  return *parsed_;
}

std::shared_ptr<const Tutorial> ShippedTutorial::Document() const { return Read().Document; }

std::optional<std::string> ShippedTutorial::Unreadable() const { return Read().Unreadable; }

std::optional<TutorialText> ShippedTutorial::Title() const {
  const auto& document = Read().Document;
  return document ? document->Title() : std::nullopt;
}

std::optional<TutorialText> ShippedTutorial::Description() const {
  const auto& document = Read().Document;
  return document ? document->Description() : std::nullopt;
}

}  // namespace quennath::hosting
