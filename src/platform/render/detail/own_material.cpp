/*
 * Looks a material up by its shader's name and creates it on the first request; it is then held in
 * process state, so the returned reference outlives the call.
 */
#include "platform/render/detail/own_material.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/process_state.h"

namespace quennath::render::detail {
namespace {

// std::less<> lets find take a string_view without building a string.
struct OwnMaterials {
  std::map<std::string, std::shared_ptr<Material>, std::less<>> ByShader;
};

}  // namespace

Material& OwnMaterial(std::string_view shaderName) {
  auto& materials = ProcessState::Get<OwnMaterials>().ByShader;
  if (const auto found = materials.find(shaderName); found != materials.end())
    return *found->second;
  return *materials.emplace(shaderName, Material::Create(shaderName)).first->second;
}

}  // namespace quennath::render::detail
