@shader Hidden/Quennath/Bloom
@texture _MainTex black
@float _Threshold 1
@float _Scatter 0.7
@include cover.glsl

uniform vec4 _MainTex_TexelSize;

@fragment
// The mean of four filtered taps, `reach` texels along each diagonal.
vec3 Around(float reach) {
  vec4 offset = _MainTex_TexelSize.xyxy * vec4(reach, reach, -reach, -reach);
  return 0.25 * (texture(_MainTex, uv + offset.xy) + texture(_MainTex, uv + offset.xw) +
                 texture(_MainTex, uv + offset.zy) + texture(_MainTex, uv + offset.zw)).rgb;
}

// To a quarter of the size, keeping what is above the threshold, with a soft knee.
@pass Gather
@fragment
void main() {
  // The limit keeps one infinite pixel from flooding the whole picture.
  vec3 light = clamp(Around(1.0), 0.0, 64.0);
  float peak = max(max(light.r, light.g), max(light.b, 1e-4));
  float knee = _Threshold * 0.5 + 1e-4;
  float soft = clamp(peak - _Threshold + knee, 0.0, 2.0 * knee);
  outColor = vec4(light * max(soft * soft / (4.0 * knee), peak - _Threshold) / peak, 1.0);
}

@pass Halve
@fragment
void main() {
  outColor = vec4(Around(1.0), 1.0);
}

// Mixes a smaller level into the one above it.
@pass Spread
@blend src-alpha one-minus-src-alpha
@fragment
void main() {
  outColor = vec4(Around(0.6), _Scatter);
}
