#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/json_writer.h"
#include "wire/protocol_json.h"

namespace quennath::wire {

/// A value, and the same value as the other side of the wire writes it.
template <class T>
struct Literal {
  T Value;
  std::string Json;
  /// The members of `Json` that may be left out.
  std::set<std::string_view> Optional = {};
};

inline std::string Without(const json::Value& object, std::string_view name) {
  json::Writer writer;
  writer.BeginObject();
  for (const json::Value& member : object.Children()) {
    if (member.Name() != name) writer.Name(member.Name()).Copy(member);
  }
  return writer.EndObject().Take();
}

template <class T>
bool Decodes(std::string_view text) {
  try {
    ProtocolJson::Decode<T>(text);
    return true;
  } catch (const QuennathProtocolException&) {
    return false;
  }
}

/// The value writes as the text, the text reads as the value, and just the right members are
/// required.
template <class T>
void ExpectLiteral(const Literal<T>& literal) {
  SCOPED_TRACE(literal.Json);
  EXPECT_EQ(ProtocolJson::Encode(literal.Value), literal.Json);

  const T read = ProtocolJson::Decode<T>(literal.Json);
  EXPECT_EQ(Print(read), Print(literal.Value));
  // Printing leaves out the entries of lists.
  EXPECT_EQ(ProtocolJson::Encode(read), literal.Json);

  const auto document = json::Document::Parse(literal.Json);
  for (const json::Value& member : document.Root().Children()) {
    if (member.Name() == "type") continue;
    EXPECT_EQ(Decodes<T>(Without(document.Root(), member.Name())),
              literal.Optional.contains(member.Name()))
        << "without " << member.Name();
  }
}

/// Checks each literal, and that no kind of the union lacks one.
template <class U>
void ExpectEveryKind(const std::vector<Literal<U>>& literals) {
  std::set<std::string_view> covered;
  for (const Literal<U>& literal : literals) {
    ExpectLiteral(literal);
    covered.insert(literal.Value.KindName());
  }
  for (const auto kind : U::TypeTable().Kinds()) {
    EXPECT_TRUE(covered.contains(kind().Name())) << "no literal of " << kind().Name();
  }
}

}  // namespace quennath::wire
