/*
 * Stores shader values by property and the set of keywords that are on, for single blocks and for
 * the whole process. Setters end in a comparison with what is present, and only a real difference
 * calls `MarkChanged`, so `Revision` stays put when equal values are set again. Getters go through
 * `Read`, which `Material` overrides, whereas setters look only at the block's own entries.
 */
#include "platform/render/properties.h"

#include <algorithm>
#include <utility>

#include "core/process_state.h"

namespace quennath::render {
namespace {

struct GlobalState {
  PropertyBlock Properties;
  KeywordSet Keywords;
};

}  // namespace

// Marks a change of its own and does not take over the other's count. Entries are compared in
// order, so equal values that were set in another order count as a change.
PropertyBlock& PropertyBlock::operator=(const PropertyBlock& other) {
  if (entries_ == other.entries_) return *this;
  entries_ = other.entries_;
  MarkChanged();
  return *this;
}

void PropertyBlock::Set(PropertyId property, float value) { Store(property, value); }

void PropertyBlock::Set(PropertyId property, Vec4 value) { Store(property, value); }

void PropertyBlock::Set(PropertyId property, Color value) {
  const auto* present = std::get_if<ColorValue>(Find(property));
  // Compares the colour as written, which spares the conversion to linear when nothing changed.
  // `get_if` takes the null of a missing property and gives null back.
  if (!present || present->Written != value) Store(property, ColorValue{value, value.Linear()});
}

void PropertyBlock::Set(PropertyId property, const Mat4& value) { Store(property, value); }

// A list of unchanged length is overwritten in place, so values sent every frame need no new
// memory. A new length, or a value of another type, goes through `Store`.
void PropertyBlock::Set(PropertyId property, std::span<const Vec4> values) {
  const auto entry = std::ranges::find(entries_, property, &Entry::Property);
  auto* present = entry == entries_.end() ? nullptr : std::get_if<std::vector<Vec4>>(&entry->Value);
  if (!present || present->size() != values.size())
    return Store(property, std::vector<Vec4>(values.begin(), values.end()));
  if (std::ranges::equal(*present, values)) return;
  std::ranges::copy(values, present->begin());
  MarkChanged();
}

// Only the pointer is compared. New contents in the same texture show through the sum in
// `Revision`.
void PropertyBlock::Set(PropertyId property, std::shared_ptr<Texture> value) {
  Store(property, std::move(value));
}

void PropertyBlock::Clear() {
  if (Empty()) return;
  entries_.clear();
  MarkChanged();
}

// Keeps one entry for each property, replacing even a value of another type. A NaN never equals
// itself, so storing one again counts as a change.
void PropertyBlock::Store(PropertyId property, PropertyValue value) {
  const auto entry = std::ranges::find(entries_, property, &Entry::Property);
  if (entry == entries_.end())
    entries_.push_back({property, std::move(value)});
  else if (entry->Value != value)
    entry->Value = std::move(value);
  else
    return;
  MarkChanged();
}

// The pointer leads into the entries, so adding or clearing properties can leave it dangling.
const PropertyValue* PropertyBlock::Find(PropertyId property) const {
  const auto entry = std::ranges::find(entries_, property, &Entry::Property);
  return entry == entries_.end() ? nullptr : &entry->Value;
}

// A missing property and one of another type both read as 0; the other getters fall back likewise.
float PropertyBlock::GetFloat(PropertyId property) const {
  const auto* number = std::get_if<float>(Read(property));
  return number ? *number : 0;
}

Vec4 PropertyBlock::GetVector(PropertyId property) const {
  const PropertyValue* value = Read(property);
  // A colour reads back as it was written, not in its linear form.
  if (const auto* color = std::get_if<ColorValue>(value)) return color->Written.Channels();
  const auto* vector = std::get_if<Vec4>(value);
  return vector ? *vector : Vec4(0);
}

Color PropertyBlock::GetColor(PropertyId property) const {
  const Vec4 channels = GetVector(property);
  return {channels.r, channels.g, channels.b, channels.a};
}

// The span views the stored list and copies nothing, so use it before the property is next set.
std::span<const Vec4> PropertyBlock::GetVectors(PropertyId property) const {
  const auto* vectors = std::get_if<std::vector<Vec4>>(Read(property));
  return vectors ? *vectors : std::span<const Vec4>();
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(PropertyId property) const {
  const auto* texture = std::get_if<std::shared_ptr<Texture>>(Read(property));
  return texture ? *texture : nullptr;
}

// With the same textures their sum only rises; with others, the upper half has risen.
std::uint64_t PropertyBlock::Revision() const {
  std::uint32_t contents = 0;
  for (const Entry& entry : entries_) {
    const auto* texture = std::get_if<std::shared_ptr<Texture>>(&entry.Value);
    if (texture && *texture) contents += (*texture)->Revision();
  }
  // Three changes with textures at revisions 5 and 2 give 3 in the upper half and 7 in the lower.
  return changes_ << 32 | contents;
}

bool KeywordSet::Set(PropertyId keyword, bool on) {
  // Keeps a keyword from being listed twice, which the comparison of sets relies on.
  if (Has(keyword) == on) return false;
  if (on)
    on_.push_back(keyword);
  else
    std::erase(on_, keyword);
  return true;
}

bool KeywordSet::Has(PropertyId keyword) const {
  return std::ranges::find(on_, keyword) != on_.end();
}

bool KeywordSet::operator==(const KeywordSet& other) const {
  // Without duplicates, equal sizes and one-way containment prove equality whatever the order: A,
  // B equals B, A.
  return on_.size() == other.on_.size() &&
         std::ranges::all_of(on_, [&other](PropertyId keyword) { return other.Has(keyword); });
}

PropertyBlock& Globals() { return ProcessState::Get<GlobalState>().Properties; }

KeywordSet& GlobalKeywords() { return ProcessState::Get<GlobalState>().Keywords; }

}  // namespace quennath::render
