#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/json.h"

namespace quennath::hosting::script {

// The checks that every object of a tutorial script goes through, each failing with a
// `TutorialFormatError` whose sentence names the place. A place is a path from the root, "the
// document", as in "steps[2].say[0].target" or "start.playerOne.hand[1]". Private to the
// tutorial reader; stateless, any thread.

/// The words for the kind a member should have had: "an object", "a list", "a string", "a number",
/// and "true or false" for the rest.
std::string_view KindWord(json::Kind kind);

/// `place` + "[" + index + "]" or `place` + "." + key.
std::string Entry(std::string_view place, std::size_t index);
std::string Inside(std::string_view place, std::string_view key);

/// No member outside `allowed`, and none twice; the first offender in document order is reported.
void AllowOnly(const json::Value& object, std::string_view place,
               std::initializer_list<std::string_view> allowed);

/// Present and of `kind`.
const json::Value& Required(const json::Value& object, std::string_view place, std::string_view key,
                            json::Kind kind);
/// Null when absent; of `kind` when present.
const json::Value* Optional(const json::Value& object, std::string_view place, std::string_view key,
                            json::Kind kind);

/// A string member; the kind is reported as "P.key is a string".
std::string_view RequiredString(const json::Value& object, std::string_view place,
                                std::string_view key);
const json::Value* OptionalString(const json::Value& object, std::string_view place,
                                  std::string_view key);

/// A number that fits 32 bits; a member that is missing or no number fails as a member does.
void RequiredWhole(const json::Value& object, std::string_view place, std::string_view key);
void OptionalWhole(const json::Value& object, std::string_view place, std::string_view key);
/// Absent, true or false.
void Flag(const json::Value& object, std::string_view place, std::string_view key);

/// "One" or "Two" at `place`.
void SeatName(const json::Value& name, std::string_view place);

/// An authored start, the board a tutorial may open on.
void CheckStart(const json::Value& start, std::string_view place);

}  // namespace quennath::hosting::script
