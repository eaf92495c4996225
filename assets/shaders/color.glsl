// Conversions between sRGB and linear light. Both are fits, good to one step in 255: a software
// rasteriser takes two layers over an exact power.

vec3 ToLinear(vec3 written) {
  return written * (written * (written * 0.305306 + 0.682171) + 0.012523);
}

vec3 ToDisplay(vec3 light) {
  light = max(light, 0.0);
  vec3 root2 = sqrt(light);
  vec3 root4 = sqrt(root2);
  vec3 root8 = sqrt(root4);
  vec3 curve = 0.662003 * root2 + 0.684122 * root4 - 0.323584 * root8 - 0.022541 * light;
  return min(light * 12.92, max(curve, 0.04045));
}

// A colour as written, such as a vertex's, in the colour space of the pass.
vec4 PassColor(vec4 written) {
  return vec4(mix(written.rgb, ToLinear(written.rgb), uLinearSpace), written.a);
}
