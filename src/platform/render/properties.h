#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/texture.h"

namespace quennath::render {

/// The name of a shader property or keyword, hashed once; declare it `constexpr`.
class PropertyId {
 public:
  constexpr PropertyId(std::string_view name) {
    for (const char letter : name)
      hash_ = (hash_ ^ static_cast<unsigned char>(letter)) * 0x100000001B3;
  }
  constexpr PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
  PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

  bool operator==(const PropertyId&) const = default;

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325;
};

inline constexpr PropertyId kMainTexture{"_MainTex"};
inline constexpr PropertyId kMainColor{"_Color"};

/// A colour with its linear form, which is too dear to work out at every draw.
struct ColorValue {
  Color Written;
  Vec4 Linear;

  bool operator==(const ColorValue&) const = default;
};

using PropertyValue =
    std::variant<float, Vec4, ColorValue, Mat4, std::vector<Vec4>, std::shared_ptr<Texture>>;

/// Values for a shader's properties. A draw takes each from its own block, else its material, else
/// the globals, else the shader's default.
class PropertyBlock {
 public:
  PropertyBlock() = default;
  PropertyBlock(const PropertyBlock&) = default;
  PropertyBlock& operator=(const PropertyBlock& other);
  virtual ~PropertyBlock() = default;

  void Set(PropertyId property, float value);
  void Set(PropertyId property, Vec4 value);
  /// Reaches the shader in the colour space of the pass.
  void Set(PropertyId property, Color value);
  void Set(PropertyId property, const Mat4& value);
  void Set(PropertyId property, std::span<const Vec4> values);
  /// Null shows the shader's default texture.
  void Set(PropertyId property, std::shared_ptr<Texture> value);
  void Clear();
  bool Empty() const { return entries_.empty(); }

  /// What was set here; null when nothing was.
  const PropertyValue* Find(PropertyId property) const;
  /// Whether `test` holds for every property set here.
  template <class Test>
  bool EverySet(Test&& test) const {
    for (const Entry& entry : entries_)
      if (!test(entry.Property)) return false;
    return true;
  }

  /// A material answers with its shader's default for what was not set. Anything else that is
  /// absent, or of another kind, reads as zero, empty or null.
  bool Has(PropertyId property) const { return Read(property) != nullptr; }
  float GetFloat(PropertyId property) const;
  Vec4 GetVector(PropertyId property) const;
  Color GetColor(PropertyId property) const;
  std::span<const Vec4> GetVectors(PropertyId property) const;
  std::shared_ptr<Texture> GetTexture(PropertyId property) const;

  /// Changes whenever a value does, or the contents of one of the textures, so that a cached
  /// drawing can tell it is stale. Writing an equal value changes nothing.
  std::uint64_t Revision() const;

 protected:
  void MarkChanged() { ++changes_; }

 private:
  struct Entry {
    PropertyId Property;
    PropertyValue Value;

    bool operator==(const Entry&) const = default;
  };

  virtual const PropertyValue* Read(PropertyId property) const { return Find(property); }
  void Store(PropertyId property, PropertyValue value);

  std::vector<Entry> entries_;
  std::uint64_t changes_ = 0;
};

/// The keywords that are switched on.
class KeywordSet {
 public:
  /// Whether that changed anything.
  bool Set(PropertyId keyword, bool on);
  bool Has(PropertyId keyword) const;
  /// The same keywords on, in whatever order they were switched on.
  bool operator==(const KeywordSet& other) const;

 private:
  std::vector<PropertyId> on_;
};

/// The properties and the keywords that every shader sees. Main thread.
PropertyBlock& Globals();
KeywordSet& GlobalKeywords();

}  // namespace quennath::render
