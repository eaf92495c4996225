// The table's own light, as the table lighting publishes it, for the playmat and the table's other
// shaders. All light values are linear.

uniform vec4 _QuennathTableLight;   // the playmat's light, and its strength
uniform vec4 _QuennathMatTone;      // key, toning
uniform vec4 _QuennathMatEdge;      // -, -, width over depth, how far the ends reach under the frame
uniform vec4 _QuennathMatRim;       // width, idle, choosing, corner chamfer
uniform vec4 _QuennathRimNear;
uniform vec4 _QuennathRimFar;
uniform vec4 _QuennathMatUntone;    // neutral tone map, contrast factor, saturation factor, in use
uniform vec4 _QuennathMatUnbalance; // the white balance's cone factors
uniform vec4 _QuennathFlash;        // the storm's lightning
uniform float _QuennathNearChoosing;
uniform float _QuennathFarChoosing;

// From linear light to the eye's cone responses, and back, as the white balance uses them.
const mat3 kConesFromLinear = mat3(0.390405, 0.070842, 0.023108, 0.549941, 0.963172, 0.128021,
                                   0.008926, 0.001358, 0.936245);
const mat3 kLinearFromCones = mat3(2.858468, -0.210182, -0.041812, -1.628788, 1.158201, -0.118169,
                                   -0.024891, 0.000324, 1.068666);

// What the table's light multiplies a playmat's surface by: it depends on the light alone, so a
// flat mat can work it out for each vertex.
vec3 TableMatLightFactor(vec3 sceneLight) {
  vec3 matLight = mix(sceneLight, _QuennathTableLight.rgb, _QuennathTableLight.a);
  float toning = mix(1.0, dot(matLight, vec3(0.3333)), _QuennathMatTone.y);
  return toning * matLight + vec3(_QuennathMatTone.x * 0.1);
}

// The playmat's surface under the table's light, with the storm's flash over it.
vec3 TableMatLight(vec3 surface, vec3 sceneLight) {
  return surface * TableMatLightFactor(sceneLight) + _QuennathFlash.rgb;
}

// The rim of the side that is choosing glows brighter.
vec3 TableRim(float nearSide) {
  float choosing = mix(_QuennathFarChoosing, _QuennathNearChoosing, nearSide);
  vec3 colour = mix(_QuennathRimFar.rgb, _QuennathRimNear.rgb, nearSide);
  return colour * mix(_QuennathMatRim.y, _QuennathMatRim.z, choosing);
}

// Light that the post-processing of the scene's other volumes will bring back to `light`: their
// saturation and contrast undone by the reciprocal factors, and their white balance divided out.
// Below its knee the neutral tone map changes nothing, so untoned light is kept below it.
vec3 MatUntoned(vec3 light) {
  if (_QuennathMatUntone.w > 0.5) {
    if (_QuennathMatUntone.x > 0.5) light = min(light, vec3(0.76));
    light = max(mix(vec3(dot(light, vec3(0.2126, 0.7152, 0.0722))), light,
                    1.0 / _QuennathMatUntone.z), 0.0);
    vec3 root = max((sqrt(max(light, 0.0)) - 0.424264) / _QuennathMatUntone.y + 0.424264, 0.0);
    light = root * root;
  }
  // Nothing is published while no lighting runs: then there is no balance to undo.
  vec3 factors = _QuennathMatUnbalance.xyz + step(_QuennathMatUnbalance.xyz, vec3(0.0));
  return kLinearFromCones * ((kConesFromLinear * light) / factors);
}
