/*
 * Supplies the table for each member type that has none of its own, so that records, lists and
 * maps can handle values alike through `Type` and a `void*`. `TypeOf` chooses at compile time:
 * declared types give their own table, five basic types have specialisations, and other classes
 * get a constant `TypeFor`. Optionals, lists and maps hand their contents to the `TypeOf` of the
 * element, so nested types recurse through the same operations.
 */
#pragma once

// The types that a member can have, other than the declared ones.

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/json.h"
#include "core/json_writer.h"
#include "wire/record/list.h"
#include "wire/record/map.h"
#include "wire/record/type.h"

namespace quennath::wire::record {

template <class T>
const Type& TypeOf();

// Without these specialisations `bool` would fail the `static_assert` in `TypeFor`, while
// `std::string`, being a class, would quietly become an "object" that throws when read.
template <>
const Type& TypeOf<bool>();
template <>
const Type& TypeOf<std::int32_t>();
template <>
const Type& TypeOf<std::int64_t>();
template <>
const Type& TypeOf<double>();
template <>
const Type& TypeOf<std::string>();

/// The entries of an array or the members of an object. Both throw for a value of another sort.
std::span<const json::Value> EntriesOf(const json::Value& array);
std::span<const json::Value> MembersOf(const json::Value& object);
/// Each reads one value and, should that fail, says where.
void ReadEntry(const Type& type, const json::Value& entry, std::size_t index, void* value);
void ReadMember(const Type& type, const json::Value& member, void* value);
[[noreturn]] void ThrowNeverJson();

/// The part of a type that is settled by the `==` of `T`, with the casts.
template <class T>
class ComparedType : public Type {
 public:
  bool Equal(const void* left, const void* right) const override { return Of(left) == Of(right); }

 protected:
  constexpr explicit ComparedType(std::string_view name) : Type(name) {}
  // Protected rather than virtual: no table can be deleted through this base, and the destructor
  // stays trivial for the constexpr tables.
  ~ComparedType() = default;

  // Nothing checks the cast, so the table and the address must belong to the same member.
  static T& Of(void* value) { return *static_cast<T*>(value); }
  static const T& Of(const void* value) { return *static_cast<const T*>(value); }
};

/// A single value, with the JSON and the printed form that `Converter` gives it.
template <class T, class Converter>
class ConvertedType final : public ComparedType<T> {
 public:
  constexpr explicit ConvertedType(std::string_view name) : ComparedType<T>(name) {}

  void Read(const json::Value& source, void* value) const override {
    this->Of(value) = Converter::Read(source);
  }
  void Write(json::Writer& writer, const void* value) const override {
    Converter::Write(writer, this->Of(value));
  }
  void Print(std::string& text, const void* value) const override {
    text += Converter::Print(this->Of(value));
  }
  std::uint32_t Hash(const void* value) const override {
    // The cast keeps the low 32 bits. Values that are equal under `==` must have the same
    // `std::hash`, or equal records would hash apart.
    return static_cast<std::uint32_t>(std::hash<T>{}(this->Of(value)));
  }
};

/// A class that the tables know nothing about: compared, printed if fmt can, and never JSON.
template <class T>
class TypeFor final : public ComparedType<T> {
  // Stops a plain type without a table, such as `float`, at compile time instead of at its first
  // read.
  static_assert(std::is_class_v<T>, "use int, std::int64_t, double or QUENNATH_ENUM");

 public:
  constexpr TypeFor() : ComparedType<T>("object") {}

  void Read(const json::Value&, void*) const override { ThrowNeverJson(); }
  void Write(json::Writer&, const void*) const override { ThrowNeverJson(); }
  void Print(std::string& text, const void* value) const override {
    if constexpr (fmt::is_formattable<T>::value) {
      text += fmt::format("{}", this->Of(value));
    } else {
      text += this->Name();
    }
  }
  // `T` may have no `std::hash`. A constant still hashes equal values alike; it just does nothing
  // to tell records apart.
  std::uint32_t Hash(const void*) const override { return 0; }
};

template <class T>
class TypeFor<std::optional<T>> final : public Type {
 public:
  constexpr TypeFor() : Type("Nullable") {}

  void Read(const json::Value& source, void* value) const override {
    auto& held = *static_cast<std::optional<T>*>(value);
    if (source.IsNull()) {
      held.reset();
    } else {
      // `emplace` drops any older value and makes a fresh `T` to read into, so a failed read
      // leaves the optional holding that unfinished value.
      TypeOf<T>().Read(source, &held.emplace());
    }
  }
  void Write(json::Writer& writer, const void* value) const override {
    if (const T* held = Held(value)) {
      TypeOf<T>().Write(writer, held);
    } else {
      writer.Null();
    }
  }
  void Print(std::string& text, const void* value) const override {
    // Null adds no text: a record `R` whose one member `A` is null prints as `R { A =  }`.
    if (const T* held = Held(value)) TypeOf<T>().Print(text, held);
  }
  bool Equal(const void* left, const void* right) const override {
    // Past this line both sides hold a value, so the inner table never receives a null pointer.
    if (IsNull(left) || IsNull(right)) return IsNull(left) && IsNull(right);
    return TypeOf<T>().Equal(Held(left), Held(right));
  }
  std::uint32_t Hash(const void* value) const override {
    return IsNull(value) ? 0 : TypeOf<T>().Hash(Held(value));
  }
  // `RecordType::WriteMembers` asks this before leaving out an `OmittedWhenNull` member. The other
  // tables here inherit the constant false.
  bool IsNull(const void* value) const override { return Held(value) == nullptr; }

 private:
  static const T* Held(const void* value) {
    const auto& held = *static_cast<const std::optional<T>*>(value);
    return held ? &*held : nullptr;
  }
};

/// A list or a map: hashed by its identity, and printed without its entries.
template <class Collection>
class CollectionType : public ComparedType<Collection> {
 public:
  void Print(std::string& text, const void*) const override {
    // Just the entry type's own name is added, so a map of lists prints as `Map<List>`, without
    // its key type.
    text.append(this->Name()).append("<").append(entry_().Name()).append(">");
  }
  std::uint32_t Hash(const void* value) const override {
    // Matches an `==` by identity: two lists with the same entries are different values and
    // usually hash apart.
    return static_cast<std::uint32_t>(std::hash<const void*>{}(this->Of(value).Identity()));
  }

 protected:
  constexpr CollectionType(std::string_view name, const Type& (*entry)())
      : ComparedType<Collection>(name), entry_(entry) {}
  ~CollectionType() = default;

 private:
  // A function and not a reference, because `TypeOf` is not constexpr, whereas a function's
  // address is a constant from which `kType` can be built.
  const Type& (*entry_)();
};

template <class T>
class TypeFor<List<T>> final : public CollectionType<List<T>> {
 public:
  constexpr TypeFor() : CollectionType<List<T>>("List", &TypeOf<T>) {}

  void Read(const json::Value& source, void* value) const override {
    // The old list is replaced after all entries are read, so a failing entry leaves it as it was.
    this->Of(value) = source.IsNull() ? List<T>() : ReadEntries(EntriesOf(source));
  }
  void Write(json::Writer& writer, const void* value) const override {
    writer.BeginArray();
    for (const T& entry : this->Of(value)) TypeOf<T>().Write(writer, &entry);
    writer.EndArray();
  }

 private:
  static List<T> ReadEntries(std::span<const json::Value> sources) {
    std::vector<T> entries(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
      ReadEntry(TypeOf<T>(), sources[i], i, &entries[i]);
    }
    return entries;
  }
};

/// Keys are strings, or of a type for which a function `ConverterOf(K)` names a converter.
template <class K, class V>
class TypeFor<Map<K, V>> final : public CollectionType<Map<K, V>> {
 public:
  constexpr TypeFor() : CollectionType<Map<K, V>>("Map", &TypeOf<V>) {}

  void Read(const json::Value& source, void* value) const override {
    this->Of(value) = source.IsNull() ? Map<K, V>() : ReadEntries(MembersOf(source));
  }
  void Write(json::Writer& writer, const void* value) const override {
    writer.BeginObject();
    for (const auto& [key, entry] : this->Of(value)) {
      // The temporary from `WriteKey` lives until the statement ends, so the name outlasts the
      // writing of its value.
      TypeOf<V>().Write(writer.Name(WriteKey(key)), &entry);
    }
    writer.EndObject();
  }

 private:
  static Map<K, V> ReadEntries(std::span<const json::Value> sources) {
    std::map<K, V> entries;
    for (const json::Value& source : sources) {
      // A repeated key finds its earlier slot and is read over it: with integers, `{"a":1,"a":2}`
      // gives one entry, 2.
      ReadMember(TypeOf<V>(), source, &entries[ReadKey(source.Name())]);
    }
    return entries;
  }
  static K ReadKey(std::string_view text) {
    if constexpr (std::same_as<K, std::string>) {
      return K(text);
    } else {
      // `decltype` takes just the return type and never calls `ConverterOf`, so that function
      // needs no body.
      return decltype(ConverterOf(K{}))::ReadKey(text);
    }
  }
  static std::string WriteKey(const K& key) {
    if constexpr (std::same_as<K, std::string>) {
      return key;
    } else {
      return decltype(ConverterOf(key))::WriteKey(key);
    }
  }
};

template <class T>
const Type& TypeOf() {
  // Tested first because a record is a class too, and would otherwise get the "object" table,
  // whose `Read` throws.
  if constexpr (Described<T>) {
    return TableOf<T>();
  } else {
    static constexpr TypeFor<T> kType;
    return kType;
  }
}

}  // namespace quennath::wire::record
