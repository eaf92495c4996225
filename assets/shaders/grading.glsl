// The curves of post-processing, in the order it applies them. All take linear light.

const vec3 kLuminance = vec3(0.2126, 0.7152, 0.0722);

// About middle grey, on square roots, which are close to how light is perceived and cheap.
// The reciprocal factor undoes it, as it does the saturation.
vec3 Contrasted(vec3 light, float factor) {
  const float kMiddle = 0.424264;
  vec3 root = max((sqrt(max(light, 0.0)) - kMiddle) * factor + kMiddle, 0.0);
  return root * root;
}

vec3 Saturated(vec3 light, float factor) {
  return max(mix(vec3(dot(light, kLuminance)), light, factor), 0.0);
}

// Leaves all below the knee alone and eases the rest towards 1, paling it as it goes.
vec3 NeutralToneMap(vec3 light) {
  const float kKnee = 0.76;
  float peak = max(max(light.r, light.g), max(light.b, kKnee));
  float eased = 1.0 - (1.0 - kKnee) * (1.0 - kKnee) / (peak + 1.0 - 2.0 * kKnee);
  return mix(vec3(eased), light * (eased / peak), 1.0 / (0.15 * (peak - eased) + 1.0));
}

// An S-curve with deep shadows and a long shoulder.
vec3 FilmicToneMap(vec3 light) {
  light *= 0.7;
  return light * (2.51 * light + 0.03) / (light * (2.43 * light + 0.59) + 0.14);
}
