/*
 * Keeps a shader together with a material's own values, keywords and optional queue; reads fall
 * back to the shader where the material has nothing of its own. The setters here mark the material
 * as changed only when what they store differs. `DrawsAlike` resolves values by the same fallback
 * to tell whether two draws would get equal inputs.
 */
#include "platform/render/material.h"

#include <fmt/core.h>

#include "core/errors.h"
#include "platform/render/detail/shader_document.h"

namespace quennath::render {

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, std::string name) {
  return std::make_shared<Material>(std::move(shader), std::move(name));
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
  auto shader = Shader::Find(shaderName);
  if (!shader)
    throw InvalidOperationError(
        fmt::format("there is no shader called {} in this project", shaderName));
  return Create(std::move(shader), std::move(name));
}

Material::Material(std::shared_ptr<Shader> shader, std::string name) : name_(std::move(name)) {
  SetShader(std::move(shader));
}

std::shared_ptr<Material> Material::Copy(std::string name) const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = std::move(name);
  return copy;
}

bool Material::DrawsAlike(const PropertyBlock& own, const Material& other,
                          const PropertyBlock& theirs, std::optional<PropertyId> except) const {
  // Queues are compared as resolved, so one left to the shader equals the same number set by hand.
  if (shader_ != other.shader_ || Queue() != other.Queue() || !(keywords_ == other.keywords_))
    return false;
  // A draw takes each value from its own, else the material's, else the globals, which both share;
  // a property that the shader declares has its default after those.
  const auto same = [&](PropertyId property) {
    if (property == except) return true;
    const PropertyValue* mine = own.Find(property);
    if (!mine) mine = Read(property);
    const PropertyValue* others = theirs.Find(property);
    if (!others) others = other.Read(property);
    // Equal pointers cover a shared value and one missing on both sides; a value found on one side
    // only counts as a difference.
    return mine == others || (mine && others && *mine == *others);
  };
  for (const detail::DeclaredProperty& declared : shader_->Document().Properties)
    if (!same(declared.Id)) return false;
  // A uniform that the shader's code names without declaring it is filled by name as well.
  for (const PropertyBlock* block : {&own, static_cast<const PropertyBlock*>(this), &theirs,
                                     static_cast<const PropertyBlock*>(&other)})
    if (!block->EverySet(same)) return false;
  return true;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
  // Thrown before anything is stored, so a refused call leaves the old shader in place; the
  // constructor passes through here too.
  if (!shader) throw ArgumentError("shader", "a material needs a shader");
  if (shader == shader_) return;
  shader_ = std::move(shader);
  MarkChanged();
}

void Material::SetKeyword(std::string_view keyword, bool on) {
  if (keywords_.Set(keyword, on)) MarkChanged();
}

int Material::Queue() const { return queue_ ? *queue_ : shader_->Queue(); }

void Material::SetQueue(int queue) {
  // Compares with the material's own earlier setting, not the resolved queue: the first call marks
  // a change even if it repeats the shader's number.
  if (std::exchange(queue_, queue) != queue) MarkChanged();
}

const PropertyValue* Material::Read(PropertyId property) const {
  const PropertyValue* own = Find(property);
  return own ? own : shader_->Default(property);
}

}  // namespace quennath::render
