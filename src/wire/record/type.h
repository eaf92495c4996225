#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace quennath::json {
class Value;
class Writer;
}  // namespace quennath::json

namespace quennath::wire::record {

/// How the values of one C++ type are read, written, printed, compared and hashed. Every instance
/// is a constant, so any thread may use it. Each `void*` points at a value of that type.
class Type {
 public:
  /// The type's own name, without namespace or enclosing type.
  constexpr std::string_view Name() const { return name_; }

  virtual void Read(const json::Value& source, void* value) const = 0;
  virtual void Write(json::Writer& writer, const void* value) const = 0;
  virtual void Print(std::string& text, const void* value) const = 0;
  virtual bool Equal(const void* left, const void* right) const = 0;
  virtual std::uint32_t Hash(const void* value) const = 0;
  virtual bool IsNull(const void*) const { return false; }

 protected:
  constexpr explicit Type(std::string_view name) : name_(name) {}
  ~Type() = default;

 private:
  std::string_view name_;
};

struct Member;

/// A record reads its members into a fixed set of flags: a kind has at most 32 shared members and
/// 32 of its own.
inline constexpr std::size_t kMostRecordMembers = 64;

/// The table of a record, or of one kind of a union.
class RecordType final : public Type {
 public:
  struct Storage {
    void (*Reset)(void* record);
    /// A new shared record, moved from `source` unless that is null.
    std::shared_ptr<void> (*Share)(void* source);
  };

  constexpr RecordType(std::string_view name, std::string_view discriminator, const Member* members,
                       std::size_t count, Storage storage)
      : Type(name),
        discriminator_(discriminator),
        members_(members),
        count_(count),
        storage_(storage) {
    // Thrown while the tables are compiled, this stops the build.
    if (count > kMostRecordMembers) throw std::length_error("a record has too many members");
  }

  /// What "type" holds when this is a kind of a union.
  std::string_view Discriminator() const { return discriminator_; }
  std::span<const Member> Members() const;
  std::shared_ptr<void> Share(void* source) const { return storage_.Share(source); }

  /// `record` holds its defaults beforehand.
  void ReadMembers(std::span<const json::Value> sources, void* record) const;
  void WriteMembers(json::Writer& writer, const void* record) const;

  void Read(const json::Value& source, void* value) const override;
  void Write(json::Writer& writer, const void* value) const override;
  void Print(std::string& text, const void* value) const override;
  bool Equal(const void* left, const void* right) const override;
  std::uint32_t Hash(const void* value) const override;

 private:
  std::size_t IndexOf(std::string_view jsonName, std::size_t likely) const;

  std::string_view discriminator_;
  const Member* members_;
  std::size_t count_;
  Storage storage_;
};

/// The member of a union's JSON object that names its kind.
inline constexpr std::string_view kDiscriminator = "type";

/// What every union holds.
struct UnionState {
  /// Counted from 1. It means nothing without a record, as after a move.
  int Kind = 0;
  std::shared_ptr<const void> Record;
};

/// The table of a union. Its values are pointer-interconvertible with their `UnionState`.
class UnionType final : public Type {
 public:
  using KindTable = const RecordType& (*)();

  constexpr UnionType(std::string_view name, std::span<const KindTable> kinds)
      : Type(name), kinds_(kinds) {}

  std::span<const KindTable> Kinds() const { return kinds_; }
  std::string_view KindName(const UnionState& state) const;
  /// One of the members that every kind begins with. Throws for a union of no kind.
  const void* SharedMember(const UnionState& state, int index) const;
  [[noreturn]] void ThrowWrongKind(const UnionState& state, const RecordType& wanted) const;

  void Read(const json::Value& source, void* value) const override;
  void Write(json::Writer& writer, const void* value) const override;
  void Print(std::string& text, const void* value) const override;
  bool Equal(const void* left, const void* right) const override;
  std::uint32_t Hash(const void* value) const override;
  bool IsNull(const void* value) const override;

 private:
  const RecordType& TableOf(int kind) const { return kinds_[kind - 1](); }
  int KindNamedBy(const json::Value& object) const;

  std::span<const KindTable> kinds_;
};

/// The table of an enumeration whose members are numbered from 0.
class EnumType final : public Type {
 public:
  /// A JSON form other than the members' names.
  struct Converter {
    std::int32_t (*Read)(const json::Value& source) = nullptr;
    void (*Write)(json::Writer& writer, std::int32_t number) = nullptr;
  };

  constexpr EnumType(std::string_view name, std::span<const std::string_view> names,
                     Converter converter)
      : Type(name), names_(names), converter_(converter) {}

  std::span<const std::string_view> Names() const { return names_; }
  bool Declares(std::int32_t number) const;

  void Read(const json::Value& source, void* value) const override;
  void Write(json::Writer& writer, const void* value) const override;
  void Print(std::string& text, const void* value) const override;
  bool Equal(const void* left, const void* right) const override;
  std::uint32_t Hash(const void* value) const override;

 private:
  std::int32_t NumberIn(const json::Value& source) const;

  std::span<const std::string_view> names_;
  Converter converter_;
};

template <class T>
concept Enumeration = std::is_enum_v<T> && requires(T value) { EnumTableOf(value); };

/// A record, union, identity or enumeration: anything with a table of its own.
template <class T>
concept Described = Enumeration<T> || requires { T::TypeTable(); };

template <class T>
concept UnionKind = requires { typename T::KindOf; };

template <Described T>
const auto& TableOf() {
  if constexpr (std::is_enum_v<T>) {
    return EnumTableOf(T{});
  } else {
    return T::TypeTable();
  }
}

}  // namespace quennath::wire::record
