@shader Quennath/Text
@queue 3000
@texture _MainTex black
@color _Color 1 1 1 1
@blend src-alpha one-minus-src-alpha
@depth-write off
@include color.glsl

// xy: where on the page of distances; z: the value that the edge lies at; w: how much the value
// changes over the width of the page.
varying vec4 field;
varying vec4 color;

@vertex
void main() {
  field = inUv;
  color = PassColor(inColor) * _Color;
  gl_Position = uModelViewProjection * vec4(inPosition, 1.0);
}

@fragment
void main() {
  // Taken from the coordinates, since the field's own slope vanishes in the middle of a stroke.
  vec2 across = dFdx(field.xy);
  vec2 up = dFdy(field.xy);
  float perPixel = field.w * sqrt(0.5 * (dot(across, across) + dot(up, up)));

  // Capped so that the empty rim of a very distant glyph stays clear.
  float ramp = clamp(perPixel, 1e-4, 2.0 * field.z);
  float coverage = clamp((texture(_MainTex, field.xy).r - field.z) / ramp + 0.5, 0.0, 1.0);
  outColor = vec4(color.rgb, color.a * coverage);
}
