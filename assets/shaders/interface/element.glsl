// The state and the vertex stage of a material that an element paints with. The fragment stage has
// `uv` and `tint`, and ends with `outColor = Composited(color)`, which gives it the element's
// clipping, smooth edges and opacity. Colours are as written (sRGB), not linear.
@blend one one-minus-src-alpha one one-minus-src-alpha
@depth-test off
@depth-write off
@cull off

varying vec2 uv;
// Multiplied by its alpha.
varying vec4 tint;
varying float coverage;

#ifdef VERTEX
void main() {
  uv = inUv.xy;
  tint = inExtra0;
  coverage = inPosition.z;
  gl_Position = uModelViewProjection * vec4(inPosition.xy, 0.0, 1.0);
}
#else
// For a colour that is not multiplied by its alpha.
vec4 Composited(vec4 color) {
  return vec4(color.rgb * color.a, color.a) * coverage;
}
#endif
