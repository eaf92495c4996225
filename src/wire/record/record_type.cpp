/*
 * Handles any record by walking its array of `Member` rows, each giving a table, a JSON name and a
 * place in the record. `Read` and `Write` deal with null and the enclosing object, then leave the
 * rest to `ReadMembers` and `WriteMembers`, which `UnionType` calls directly because its objects
 * also carry a "type".
 */
#include <fmt/format.h>

#include <bitset>
#include <functional>

#include "core/json.h"
#include "core/json_writer.h"
#include "wire/record/member.h"
#include "wire/record/member_types.h"
#include "wire/record/mismatch.h"
#include "wire/record/type.h"

namespace quennath::wire::record {
namespace {

// Wraps to 2773833001. Being unsigned, the product in `Hash` may overflow without undefined
// behaviour.
constexpr auto kHashFactor = static_cast<std::uint32_t>(-1521134295);
constexpr std::string_view kInPlaceOfASecret = "(secret)";

}  // namespace

std::span<const Member> RecordType::Members() const { return {members_, count_}; }

void RecordType::Read(const json::Value& source, void* value) const {
  // A member given twice is read twice, and must keep nothing of the first time.
  storage_.Reset(value);
  // A null also skips the check for missing members and leaves the defaults.
  if (!source.IsNull()) ReadMembers(MembersOf(source), value);
}

void RecordType::ReadMembers(std::span<const json::Value> sources, void* record) const {
  std::bitset<kMostRecordMembers> given;
  std::size_t next = 0;
  for (const json::Value& source : sources) {
    const std::size_t index = IndexOf(source.Name(), next);
    const Member& member = members_[index];
    ReadMember(member.Type(), source, member.Locate(record));
    // In range because the constructor caps `count_` at the size of the set.
    given[index] = true;
    // With members A, B and C, reading A then C guesses 1, finds C at 2 by the scan, and guesses 3
    // next, which `IndexOf` rejects by its bounds test.
    next = index + 1;
  }
  for (std::size_t index = 0; index < count_; ++index) {
    if (given[index] || members_[index].MayBeAbsent()) continue;
    throw Mismatch(
        fmt::format("{} lacks its member \"{}\"", Name(), members_[index].JsonName.View()));
  }
}

// Writers keep to the declared order, so the first guess is nearly always right.
std::size_t RecordType::IndexOf(std::string_view jsonName, std::size_t likely) const {
  if (likely < count_ && members_[likely].JsonName.View() == jsonName) return likely;
  for (std::size_t index = 0; index < count_; ++index) {
    if (members_[index].JsonName.View() == jsonName) return index;
  }
  throw Mismatch(fmt::format("{} has no member \"{}\"", Name(), jsonName));
}

void RecordType::Write(json::Writer& writer, const void* value) const {
  writer.BeginObject();
  WriteMembers(writer, value);
  writer.EndObject();
}

void RecordType::WriteMembers(json::Writer& writer, const void* record) const {
  for (const Member& member : Members()) {
    const void* value = member.In(record);
    // Must come before `writer.Name`, or a name would be left without a value.
    if (member.Trait == Trait::OmittedWhenNull && member.Type().IsNull(value)) continue;
    member.Type().Write(writer.Name(member.JsonName.View()), value);
  }
}

void RecordType::Print(std::string& text, const void* value) const {
  text.append(Name()).append(" {");
  std::string_view separator = " ";
  for (const Member& member : Members()) {
    text.append(separator).append(member.Name).append(" = ");
    // Hides the value in the printed form alone; `WriteMembers` makes no such exception.
    if (member.Trait == Trait::Secret) {
      text += kInPlaceOfASecret;
    } else {
      member.Type().Print(text, member.In(value));
    }
    separator = ", ";
  }
  text += " }";
}

bool RecordType::Equal(const void* left, const void* right) const {
  // Holds even when a member is not equal to itself, such as a NaN.
  if (left == right) return true;
  for (const Member& member : Members()) {
    if (!member.Type().Equal(member.In(left), member.In(right))) return false;
  }
  return true;
}

std::uint32_t RecordType::Hash(const void* value) const {
  // Starting from the name tells apart records of different types whose members hash alike.
  auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(Name()));
  for (const Member& member : Members()) {
    hash = hash * kHashFactor + member.Type().Hash(member.In(value));
  }
  return hash;
}

}  // namespace quennath::wire::record
