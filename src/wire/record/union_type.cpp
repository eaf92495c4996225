/*
 * Passes a union's operations on to the table of the kind it holds, found by the number in
 * `UnionState`. The record pointer, not that number, says whether there is a kind, so it is tested
 * before a held value's table is looked up. `Read` settles the kind from the first JSON member,
 * and `Write` puts that member back in front.
 */
#include <fmt/format.h>

#include <utility>

#include "core/errors.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "wire/record/member.h"
#include "wire/record/member_types.h"
#include "wire/record/mismatch.h"
#include "wire/record/type.h"

namespace quennath::wire::record {
namespace {

// `Union` passes its own address, so its `UnionState` must stay at the very start: a virtual
// function or an earlier field would break this cast.
const UnionState& StateOf(const void* value) { return *static_cast<const UnionState*>(value); }

}  // namespace

std::string_view UnionType::KindName(const UnionState& state) const {
  return state.Record ? TableOf(state.Kind).Name() : std::string_view();
}

const void* UnionType::SharedMember(const UnionState& state, int index) const {
  if (!state.Record) throw InvalidOperationError(fmt::format("this {} is of no kind", Name()));
  // The index is not checked. It must name a shared member, since just those hold the same place
  // in every kind.
  return TableOf(state.Kind).Members()[index].In(state.Record.get());
}

void UnionType::ThrowWrongKind(const UnionState& state, const RecordType& wanted) const {
  throw InvalidOperationError(fmt::format("this {} is {}, not {}", Name(),
                                          state.Record ? KindName(state) : "of no kind",
                                          wanted.Name()));
}

void UnionType::Read(const json::Value& source, void* value) const {
  auto& state = *static_cast<UnionState*>(value);
  if (source.IsNull()) {
    state = {};
    return;
  }
  const int kind = KindNamedBy(source);
  const RecordType& table = TableOf(kind);
  auto record = table.Share(nullptr);
  // `KindNamedBy` has shown that there is a first member to skip. Left in, "type" would be looked
  // up among the record's own members.
  table.ReadMembers(source.Children().subspan(1), record.get());
  // Stored last, so a read that throws leaves the old value, and copies that share the old record
  // never change.
  state = {.Kind = kind, .Record = std::move(record)};
}

int UnionType::KindNamedBy(const json::Value& object) const {
  const auto members = MembersOf(object);
  if (members.empty() || members.front().Name() != kDiscriminator) {
    throw NotSupportedError(fmt::format("a {} cannot be read unless its first member is \"{}\"",
                                        Name(), kDiscriminator));
  }
  const auto discriminator = members.front().String();
  if (!discriminator) throw Mismatch("the name of a kind", members.front());
  // Kinds count from 1, hence `<=`: three kinds are tried as 1, 2 and 3, which `TableOf` maps to
  // places 0, 1 and 2.
  for (int kind = 1; kind <= std::ssize(kinds_); ++kind) {
    if (TableOf(kind).Discriminator() == *discriminator) return kind;
  }
  throw Mismatch(fmt::format("{} has no kind \"{}\"", Name(), *discriminator));
}

void UnionType::Write(json::Writer& writer, const void* value) const {
  const UnionState& state = StateOf(value);
  if (!state.Record) {
    writer.Null();
    return;
  }
  const RecordType& table = TableOf(state.Kind);
  writer.BeginObject().Name(kDiscriminator).String(table.Discriminator());
  table.WriteMembers(writer, state.Record.get());
  writer.EndObject();
}

void UnionType::Print(std::string& text, const void* value) const {
  const UnionState& state = StateOf(value);
  if (state.Record) TableOf(state.Kind).Print(text, state.Record.get());
}

bool UnionType::Equal(const void* left, const void* right) const {
  // Comes first because two unions without a record may still carry different numbers.
  if (IsNull(left) || IsNull(right)) return IsNull(left) && IsNull(right);
  const UnionState& first = StateOf(left);
  const UnionState& second = StateOf(right);
  // The records are bare `void*`, so the kinds must match before one table may compare both.
  return first.Kind == second.Kind &&
         TableOf(first.Kind).Equal(first.Record.get(), second.Record.get());
}

std::uint32_t UnionType::Hash(const void* value) const {
  const UnionState& state = StateOf(value);
  return state.Record ? TableOf(state.Kind).Hash(state.Record.get()) : 0;
}

bool UnionType::IsNull(const void* value) const { return !StateOf(value).Record; }

}  // namespace quennath::wire::record
