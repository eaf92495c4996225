@shader Hidden/Quennath/Bloom
@texture _MainTex black
@texture _Glow1 black
@texture _Glow2 black
@texture _Glow3 black
@texture _Glow4 black
@texture _Glow5 black
@vector _GlowNear  // how much of the light each level of the glow keeps, from the largest
@vector _GlowFar
@float _Threshold 1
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

// The levels together, at the size of the largest: each smaller one read through a cubic B-spline,
// from four filtered taps, so that it widens smoothly rather than in the squares of its texels.
@pass Compose
@fragment
uniform vec4 _Glow1_TexelSize;
uniform vec4 _Glow2_TexelSize;
uniform vec4 _Glow3_TexelSize;
uniform vec4 _Glow4_TexelSize;
uniform vec4 _Glow5_TexelSize;

vec3 Widened(sampler2D level, vec4 texel) {
  vec2 at = uv * texel.zw - 0.5;
  vec2 cell = floor(at);
  vec2 f = at - cell;
  vec2 f2 = f * f;
  vec2 f3 = f2 * f;
  vec2 w0 = (1.0 - 3.0 * f + 3.0 * f2 - f3) / 6.0;
  vec2 w1 = (4.0 - 6.0 * f2 + 3.0 * f3) / 6.0;
  vec2 w3 = f3 / 6.0;
  vec2 w2 = 1.0 - w0 - w1 - w3;
  vec2 g0 = w0 + w1;
  vec2 g1 = w2 + w3;
  vec2 low = (cell - 0.5 + w1 / g0) * texel.xy;
  vec2 high = (cell + 1.5 + w3 / g1) * texel.xy;
  return g0.y * (g0.x * texture(level, low).rgb + g1.x * texture(level, vec2(high.x, low.y)).rgb) +
         g1.y * (g0.x * texture(level, vec2(low.x, high.y)).rgb + g1.x * texture(level, high).rgb);
}

void main() {
  vec3 glow = _GlowNear.x * texture(_MainTex, uv).rgb;
  if (_GlowNear.y > 0.0) glow += _GlowNear.y * Widened(_Glow1, _Glow1_TexelSize);
  if (_GlowNear.z > 0.0) glow += _GlowNear.z * Widened(_Glow2, _Glow2_TexelSize);
  if (_GlowNear.w > 0.0) glow += _GlowNear.w * Widened(_Glow3, _Glow3_TexelSize);
  if (_GlowFar.x > 0.0) glow += _GlowFar.x * Widened(_Glow4, _Glow4_TexelSize);
  if (_GlowFar.y > 0.0) glow += _GlowFar.y * Widened(_Glow5, _Glow5_TexelSize);
  outColor = vec4(glow, 1.0);
}
