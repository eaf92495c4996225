/*
 * Spreads one look over the sun, the ambient light, the grade volume and the shader globals, and
 * keeps it so that a flash can be mixed over it and taken away again. The running post volumes are
 * then read back and their effects summed into two more globals for the mat. Enabling applies the
 * look already held, the first frame reads the volumes again, and disabling zeroes globals that
 * would otherwise outlast the component.
 */
#include "presentation/table/table_lighting.h"

#include <algorithm>

#include "platform/host/device.h"
#include "platform/render/post_profile.h"
#include "presentation/table/graphics_quality.h"
#include "presentation/table/table_detail.h"

namespace quennath::presentation {
namespace {

constexpr Vec4 kNothing{0};

render::PropertyBlock& Globals() { return render::Globals(); }

/// Light values go out linear, with the fourth channel as written, since they add to light.
Vec4 LinearWith(const Color& colour, float fourth) { return {Vec3(colour.Linear()), fourth}; }

}  // namespace

void TableLighting::Apply(std::shared_ptr<const TableLook> look) {
  if (!look) return;
  Look = std::move(look);
  const TableLook& shown = *Look;

  if (Sun) {
    Sun->Color = shown.LightColour;
    Sun->Intensity = shown.LightIntensity;
  }
  // Searched for or added only while no ambient light is set, so later looks reuse the same one.
  if (!Ambient) {
    Ambient = Owner().Get<scene::AmbientLight>();
    if (!Ambient) Ambient = Owner().Add<scene::AmbientLight>();
  }
  Ambient->Sky = shown.AmbientSky;
  Ambient->Equator = shown.AmbientEquator;
  Ambient->Ground = shown.AmbientGround;

  Globals().Set(MatLightProperty, LinearWith(shown.MatLight, shown.MatLightStrength));
  Globals().Set(MatToneProperty, Vec4{shown.MatKey, shown.MatToning, 0, 0});
  Globals().Set(MatEdgeProperty, Vec4{0, 0, MatAspect, MatEndsUnderFrame});
  Globals().Set(MatRimProperty,
                Vec4{shown.RimWidth, shown.RimIdle, shown.RimChoosing, MatCornerChamfer});
  Globals().Set(RimNearProperty, shown.RimNear);
  Globals().Set(RimFarProperty, shown.RimFar);

  // A look without a grade switches the volume off and leaves its old profile in place, unused
  // until a graded look replaces it.
  if (GradeVolume) {
    if (shown.Grade) GradeVolume->Profile = *shown.Grade;
    GradeVolume->SetEnabled(shown.Grade.has_value());
  }
  // Last, because the white balance of the grade volume set just above counts in `Unbalance`.
  HandUntone();
}

// Works from the kept look and not from the sun's present state, so repeated flashes never add up.
// With a look intensity of 1.1, an amount of 1.5 and a boost of 2, the sun reaches 4.1, while its
// colour stops at a full mix.
void TableLighting::Flash(Color colour, float amount, float lightBoost, float matFlash) {
  if (!Look) return;
  amount = std::max(amount, 0.f);
  if (Sun) {
    Sun->Color = Mix(Look->LightColour, colour, std::min(amount, 1.f));
    Sun->Intensity = amount * lightBoost + Look->LightIntensity;
  }
  // Linear, so that the flash adds to the table's light as light; white is the same either way.
  Globals().Set(FlashProperty, colour.Linear() * (amount * matFlash));
}

// Takes a snapshot: a volume that changes later counts only when this runs again.
void TableLighting::HandUntone() {
  Globals().Set(MatUntoneProperty, Untone());
  Globals().Set(MatUnbalanceProperty, Unbalance());
}

bool TableLighting::IsOwnVolume(const scene::PostVolume* volume) const {
  return volume == GradeVolume.Get() || volume == BloomVolume.Get();
}

Vec4 TableLighting::Untone() const {
  // Every volume here is global, and only enabled ones run, each with a profile.
  bool neutral = false;
  float contrast = 0;
  float saturation = 0;
  for (const scene::PostVolume* volume : SceneVolumes()) {
    if (IsOwnVolume(volume)) continue;
    const render::PostProfile& profile = volume->Profile;
    if (profile.ToneMap == render::ToneMap::Neutral) neutral = true;
    if (const auto& adjustments = profile.ColorAdjustments) {
      contrast += adjustments->Contrast.value_or(0);
      saturation += adjustments->Saturation.value_or(0);
    }
  }
  // Contributions that cancel, such as contrasts of 5 and -5, also count as nothing to undo.
  if (!neutral && contrast == 0 && saturation == 0) return kNothing;
  // Percentages become factors: a neutral volume with contrast 8 and saturation 6 gives (1, 1.08,
  // 1.06, 1).
  return {neutral ? 1 : 0, contrast / 100 + 1, saturation / 100 + 1, 1};
}

// Unlike `Untone`, this counts the lighting's own volumes too. Temperature and tint are summed
// first and turned into factors once.
Vec4 TableLighting::Unbalance() const {
  render::WhiteBalance summed;
  for (const scene::PostVolume* volume : SceneVolumes()) {
    if (const auto& balance = volume->Profile.WhiteBalance) {
      summed.Temperature += balance->Temperature;
      summed.Tint += balance->Tint;
    }
  }
  return {summed.Coefficients(), 0};
}

void TableLighting::OnEnable() {
  if (host::IsPhone(host::Device::Platform())) {
    TableDetail::Hold(*this, true);
    reducing_ = true;
  }
  Apply(Look);
  if (BloomVolume) BloomVolume->SetEnabled(GraphicsQuality::Level() >= LowestQualityWithBloom);
}

void TableLighting::OnFirstFrame() {
  // The scene's other volumes have started by now.
  HandUntone();
}

void TableLighting::OnDisable() {
  // Releases the hold only if this component took it.
  if (reducing_) {
    TableDetail::Hold(*this, false);
    reducing_ = false;
  }
  for (const render::PropertyId property :
       {MatLightProperty, MatToneProperty, MatEdgeProperty, MatRimProperty, FlashProperty,
        MatUntoneProperty, MatUnbalanceProperty})
    Globals().Set(property, kNothing);
}

}  // namespace quennath::presentation
