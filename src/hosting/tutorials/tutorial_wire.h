#pragma once

#include <string>
#include <string_view>

#include "wire/actions.h"
#include "wire/questions.h"

namespace quennath::hosting {

/// The one text form in which a tutorial stores a move and compares it with what the duel
/// offers: the engine protocol's member names in lower camel case, compact, in the wire model's
/// member order, enumerations by their member names, a card instance id as a number (its decimal
/// text as an object key) and a card definition id as a string. Decoding refuses members the type
/// does not declare and numbers written as strings. Stateless; any thread.
///
/// Two moves are the same move exactly when their wire texts are equal.
class TutorialWire {
 public:
  static std::string Encode(const wire::DuelAction& action);
  static std::string Encode(const wire::OfferedOption& option);

  /// Throws `JsonError` for "null" ("a DuelAction is an object, and this is a null: null") and for
  /// text that is not the type's JSON form, and `NotSupportedError` where the decoder says so.
  static wire::DuelAction DecodeAction(std::string_view json);
  static wire::OfferedOption DecodeOption(std::string_view json);
};

}  // namespace quennath::hosting
