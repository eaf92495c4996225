#pragma once

#include <memory>

#include "platform/math/geometry.h"
#include "platform/scene/light.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/post_volume.h"
#include "presentation/table/storm_lightning.h"
#include "presentation/table/table_lighting.h"
#include "presentation/table/table_look.h"

namespace quennath::presentation {

/// The light of a duel table as one scene holds it. The objects belong to the scene.
struct TableRig {
  scene::Sun& Sun;
  scene::PostVolume& GradeVolume;
  scene::PostVolume& BloomVolume;
  TableLighting& Lighting;
  /// A quad in its own x-y plane, facing -z, for the scene to place behind the table.
  scene::MeshRenderer& Sky;
  StormLightning& Storm;
};

/// Adds the sun, the grade and bloom volumes, the table lighting and the storm under `parent`,
/// lit by `look`. The sky is `skySize` across.
TableRig AddTableRig(scene::Object& parent, std::shared_ptr<const TableLook> look, Vec2 skySize);

/// A material of the storm's shader, "Quennath/Table/Storm".
std::shared_ptr<render::Material> StormMaterial();

}  // namespace quennath::presentation
