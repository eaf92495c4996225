// The scene's one directional light and its ambient light, as render::SetLighting writes them.

uniform vec3 _TowardSun;
uniform vec3 _SunLight;
uniform vec3 _AmbientSky;
uniform vec3 _AmbientEquator;
uniform vec3 _AmbientGround;

vec3 AmbientLight(vec3 normal) {
  return mix(_AmbientEquator, normal.y > 0.0 ? _AmbientSky : _AmbientGround, abs(normal.y));
}

vec3 DiffuseLight(vec3 normal) {
  return AmbientLight(normal) + _SunLight * max(dot(normal, _TowardSun), 0.0);
}

// The sun's highlight, for a smoothness from 0 to 1. A rational curve stands in for the power.
vec3 SunGlint(vec3 normal, vec3 towardEye, float smoothness) {
  float facing = max(dot(normal, normalize(_TowardSun + towardEye)), 0.0);
  float tightness = 4.0 + 250.0 * smoothness * smoothness;
  float lobe = facing / (tightness - tightness * facing + facing);
  return _SunLight * (lobe * lobe * smoothness * max(dot(normal, _TowardSun), 0.0));
}
