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
  if (shader_ != other.shader_ || Queue() != other.Queue() || !(keywords_ == other.keywords_))
    return false;
  // Only what the shader declares reaches a draw: each from the draw's own values, else the
  // material's, else the shader's default.
  for (const detail::DeclaredProperty& declared : shader_->Document().Properties) {
    if (declared.Id == except) continue;
    const PropertyValue* mine = own.Find(declared.Id);
    if (!mine) mine = Read(declared.Id);
    const PropertyValue* others = theirs.Find(declared.Id);
    if (!others) others = other.Read(declared.Id);
    if (mine != others && (!mine || !others || !(*mine == *others))) return false;
  }
  return true;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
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
  if (std::exchange(queue_, queue) != queue) MarkChanged();
}

const PropertyValue* Material::Read(PropertyId property) const {
  const PropertyValue* own = Find(property);
  return own ? own : shader_->Default(property);
}

}  // namespace quennath::render
