#pragma once

// Every declaration that follows this header also defines its table, so exactly one source file
// includes it ahead of each declaration. What has its tables elsewhere comes first:
//
//   #include "wire/catalogue.h"
//
//   #include "wire/record/compile_tables.h"
//
//   #include "rules/documents.h"
//
// A source file that declares records of its own simply includes this header last.

#include <initializer_list>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "wire/record/declare.h"
#include "wire/record/member.h"
#include "wire/record/member_types.h"

namespace quennath::wire::record {

template <class R>
inline constexpr RecordType::Storage kStorageOf = {
    .Reset = [](void* record) { *static_cast<R*>(record) = R{}; },
    .Share = [](void* source) -> std::shared_ptr<void> {
      auto record = std::make_shared<R>();
      if (source) *record = std::move(*static_cast<R*>(source));
      return record;
    }};

/// The converter that a function `ConverterOf(E)` names by its result, if one is declared.
template <class E>
constexpr EnumType::Converter EnumConverter() {
  if constexpr (requires { ConverterOf(E{}); }) {
    using Converter = decltype(ConverterOf(E{}));
    return {.Read =
                [](const json::Value& source) {
                  return static_cast<std::int32_t>(Converter::Read(source));
                },
            .Write = [](json::Writer& writer,
                        std::int32_t number) { Converter::Write(writer, static_cast<E>(number)); }};
  } else {
    return {};
  }
}

constexpr std::string_view DiscriminatorOr(std::string_view given, std::string_view name) {
  return given.empty() ? name : given;
}

}  // namespace quennath::wire::record

// clang-format off

#undef QUENNATH_TABLES
#define QUENNATH_TABLES(...) __VA_ARGS__

#define QUENNATH_ENUM_TABLE(name, ...)                                                             \
  const ::quennath::wire::record::EnumType& EnumTableOf(name) {                                    \
    static constexpr std::string_view kNames[] = {QUENNATH_OUTER(QUENNATH_QUOTED, , __VA_ARGS__)}; \
    static constexpr ::quennath::wire::record::EnumType kTable(                                    \
        #name, kNames, ::quennath::wire::record::EnumConverter<name>());                           \
    return kTable;                                                                                 \
  }
#define QUENNATH_QUOTED(unused, name) #name,

#define QUENNATH_RECORD_TABLE(type, name, discriminator, shared, members)                          \
  const ::quennath::wire::record::RecordType& type::TypeTable() {                                  \
    using Self = type;                                                                             \
    static constexpr std::initializer_list<::quennath::wire::record::Member> kMembers = {          \
        QUENNATH_MEMBERS(QUENNATH_MEMBER_ROW, shared)                                              \
        QUENNATH_MEMBERS(QUENNATH_MEMBER_ROW, members)};                                           \
    static constexpr ::quennath::wire::record::RecordType kTable(                                  \
        name, ::quennath::wire::record::DiscriminatorOr(discriminator, name), kMembers.begin(),    \
        kMembers.size(), ::quennath::wire::record::kStorageOf<Self>);                              \
    return kTable;                                                                                 \
  }
#define QUENNATH_MEMBER_ROW(type, name, ...)                                                       \
  {#name, ::quennath::wire::record::JsonName(#name),                                               \
   &::quennath::wire::record::TypeOf<decltype(Self::name)>,                                        \
   [](void* record) -> void* { return &static_cast<Self*>(record)->name; },                        \
   __VA_OPT__(QUENNATH_TRAIT(__VA_ARGS__))},
#define QUENNATH_TRAIT(trait, ...) ::quennath::wire::record::Trait::trait

#define QUENNATH_UNION_TABLE(name, shared, ...)                                                    \
  QUENNATH_KINDS(QUENNATH_KIND_TABLE, name, shared, __VA_ARGS__)                                   \
  const ::quennath::wire::record::UnionType& name::TypeTable() {                                   \
    static_assert(std::is_standard_layout_v<name>, "the table takes a union for its state");       \
    static constexpr ::quennath::wire::record::UnionType::KindTable kKinds[] = {                   \
        QUENNATH_KINDS(QUENNATH_KIND_ROW, name, shared, __VA_ARGS__)};                             \
    static constexpr ::quennath::wire::record::UnionType kTable(#name, kKinds);                    \
    return kTable;                                                                                 \
  }
#define QUENNATH_KIND_TABLE(owner, shared, name, discriminator, extended, members)                 \
  QUENNATH_RECORD_TABLE(owner::name, #name, "" discriminator, shared, members)
#define QUENNATH_KIND_ROW(owner, shared, name, discriminator, extended, members) &name::TypeTable,

// clang-format on
