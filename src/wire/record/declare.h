#pragma once

// Declares records, unions and enumerations, in any namespace. Each declaration gives a plain type
// and a constant table, by which "wire/record/operations.h" reads, writes, prints, compares and
// hashes it. One source file compiles the tables: see "wire/record/compile_tables.h".
//
//   QUENNATH_ENUM(Weather, Fair, Foul);
//
//   QUENNATH_RECORD(Ship,
//       (std::string, Name),
//       (std::optional<wire::PlayerId>, Captain),  // must be in the JSON, but may be null
//       (int, Masts, Optional, 3));                // may be absent, and is then 3
//
//   QUENNATH_UNION(Voyage,
//       (Moored),
//       ((AtSea, "Sailing"), (Ship, Vessel)));     // its "type" is not its name
//
//   const Voyage voyage = Voyage::AtSea{.Vessel = {.Name = "Tern"}};
//   if (const auto* atSea = voyage.As<Voyage::AtSea>()) ...
//   switch (voyage.Kind()) { case Voyage::Tag::Moored: ... }
//
// A member is (type, name), then perhaps a `record::Trait`, then perhaps a default. Its type is
// bool, int, std::int64_t, double, std::string, another declared type, an `EmbeddedJson`, or a
// std::optional, `List` or `Map` of these; any other class is compared and printed but is never
// JSON. Give a type with a comma in it an alias, and qualify one that a member is named after.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "wire/record/for_each.h"
#include "wire/record/list.h"
#include "wire/record/operations.h"
#include "wire/record/type.h"
#include "wire/record/union.h"

// clang-format off

/// An `enum class` of 32 bits whose members are numbered from 0.
#define QUENNATH_ENUM(name, ...)                                                                   \
  enum class name : std::int32_t { __VA_ARGS__ };                                                  \
  [[maybe_unused]] const ::quennath::wire::record::EnumType& EnumTableOf(name);                    \
  QUENNATH_TABLES(QUENNATH_ENUM_TABLE(name, __VA_ARGS__))                                          \
  QUENNATH_USE_OPERATORS

/// An aggregate of the given members.
#define QUENNATH_RECORD(name, ...)                                                                 \
  struct name {                                                                                    \
    QUENNATH_FIELDS(__VA_ARGS__)                                                                   \
    static const ::quennath::wire::record::RecordType& TypeTable();                                \
  };                                                                                               \
  QUENNATH_TABLES(QUENNATH_RECORD_TABLE(name, #name, "", (), (__VA_ARGS__)))                       \
  QUENNATH_USE_OPERATORS

/// A `record::Union` with its kinds nested in it. A kind is (head, members...), and a head is a
/// name, (name, "discriminator") or (name, "discriminator", the kind that it extends).
#define QUENNATH_UNION(name, ...) QUENNATH_UNION_SHARING(name, (), __VA_ARGS__)

/// A union whose kinds all begin with the members in `shared`, which the union itself answers as
/// functions: `action.Player()`.
#define QUENNATH_UNION_SHARING(name, shared, ...)                                                  \
  class name : public ::quennath::wire::record::Union<name> {                                      \
    enum class SharedIndex { QUENNATH_MEMBERS(QUENNATH_SHARED_INDEX, shared) };                    \
                                                                                                   \
   public:                                                                                         \
    enum class Tag { None, QUENNATH_KINDS(QUENNATH_KIND_TAG, name, shared, __VA_ARGS__) };         \
    QUENNATH_KINDS(QUENNATH_KIND_DECLARATION, name, shared, __VA_ARGS__)                           \
                                                                                                   \
    name() = default;                                                                              \
    template <class K>                                                                             \
      requires std::same_as<typename K::KindOf, name>                                              \
    name(K kind) : Union(static_cast<int>(K::kTag), K::TypeTable(), &kind) {}                      \
                                                                                                   \
    Tag Kind() const { return *this ? static_cast<Tag>(State().Kind) : Tag::None; }                \
    QUENNATH_MEMBERS(QUENNATH_SHARED_ACCESSOR, shared)                                             \
    static const ::quennath::wire::record::UnionType& TypeTable();                                 \
  };                                                                                               \
  QUENNATH_KINDS(QUENNATH_KIND_DEFINITION, name, shared, __VA_ARGS__)                              \
  QUENNATH_TABLES(QUENNATH_UNION_TABLE(name, shared, __VA_ARGS__))                                 \
  QUENNATH_USE_OPERATORS

// The rest serves the four macros above.

// Drops the tables unexpanded, until "wire/record/compile_tables.h" redefines it.
#define QUENNATH_TABLES(...)

// Puts the operators where argument-dependent lookup finds them.
#define QUENNATH_USE_OPERATORS                                                                     \
  using ::quennath::wire::record::operator==;                                                      \
  using ::quennath::wire::record::operator<<

#define QUENNATH_ITEMS(...) __VA_ARGS__

// `f(type, name, ...)` for each member of a parenthesised list.
#define QUENNATH_MEMBERS(f, members) QUENNATH_MEMBERS_OF(f, QUENNATH_ITEMS members)
#define QUENNATH_MEMBERS_OF(f, ...) QUENNATH_INNER(QUENNATH_VISIT_MEMBER, f, __VA_ARGS__)
#define QUENNATH_VISIT_MEMBER(f, member) f member

#define QUENNATH_FIELDS(...) QUENNATH_MEMBERS(QUENNATH_FIELD, (__VA_ARGS__))
#define QUENNATH_FIELD(type, name, ...) QUENNATH_FIELD_WITH(type, name, __VA_ARGS__)
#define QUENNATH_FIELD_WITH(type, name, trait, ...) QUENNATH_FIELD_##trait(type name{__VA_ARGS__};)
#define QUENNATH_FIELD_(...) __VA_ARGS__
#define QUENNATH_FIELD_Optional(...) __VA_ARGS__
#define QUENNATH_FIELD_OmittedWhenNull(...) __VA_ARGS__
#define QUENNATH_FIELD_Secret(...) __VA_ARGS__
#define QUENNATH_FIELD_Inherited(...)

#define QUENNATH_SHARED_INDEX(type, name, ...) name,
#define QUENNATH_SHARED_ACCESSOR(type, name, ...)                                                  \
  const type& name() const {                                                                       \
    return *static_cast<const type*>(                                                              \
        TypeTable().SharedMember(State(), static_cast<int>(SharedIndex::name)));                   \
  }

// `f(union, shared, name, discriminator, extended, members)` for each kind; the discriminator and
// the extended kind may be empty.
#define QUENNATH_KINDS(f, owner, shared, ...)                                                      \
  QUENNATH_OUTER(QUENNATH_VISIT_KIND, (f, owner, shared), __VA_ARGS__)
#define QUENNATH_VISIT_KIND(context, kind) QUENNATH_CALL(QUENNATH_ITEMS context, QUENNATH_SPLIT kind)
#define QUENNATH_CALL(...) QUENNATH_CALL_FIRST(__VA_ARGS__)
#define QUENNATH_CALL_FIRST(f, ...) f(__VA_ARGS__)
#define QUENNATH_SPLIT(head, ...) QUENNATH_HEAD(QUENNATH_UNWRAP(head)), (__VA_ARGS__)
#define QUENNATH_HEAD(...) QUENNATH_FIRST_THREE(__VA_ARGS__, , )
#define QUENNATH_FIRST_THREE(first, second, third, ...) first, second, third

// `x` without its parentheses, if it has any: either way a marker comes first, and is then erased.
#define QUENNATH_UNWRAP(x) QUENNATH_ERASE(QUENNATH_MARKER x)
#define QUENNATH_MARKER(...) QUENNATH_MARKER __VA_ARGS__
#define QUENNATH_ERASE(...) QUENNATH_ERASE_FIRST(__VA_ARGS__)
#define QUENNATH_ERASE_FIRST(...) QUENNATH_ERASED_##__VA_ARGS__
#define QUENNATH_ERASED_QUENNATH_MARKER

#define QUENNATH_KIND_TAG(owner, shared, name, discriminator, extended, members) name,
#define QUENNATH_KIND_DECLARATION(owner, shared, name, discriminator, extended, members)           \
  struct name;                                                                                     \
  QUENNATH_EXTENSION(name, extended)
#define QUENNATH_EXTENSION(name, ...)                                                              \
  __VA_OPT__(static name ExtensionOf(std::type_identity<__VA_ARGS__>);)
#define QUENNATH_BASE_CLAUSE(...) __VA_OPT__(: __VA_ARGS__)
#define QUENNATH_KIND_DEFINITION(owner, shared, name, discriminator, extended, members)            \
  struct owner::name QUENNATH_BASE_CLAUSE(extended) {                                              \
    using KindOf = owner;                                                                          \
    [[maybe_unused]] static constexpr Tag kTag = Tag::name;                                        \
    QUENNATH_FIELDS shared                                                                         \
    QUENNATH_FIELDS members                                                                        \
    static const ::quennath::wire::record::RecordType& TypeTable();                                \
  };

// clang-format on
