@shader Hidden/Quennath/Bloom
@texture _MainTex black
@texture _Reached black
@texture _Halved black
@float _Threshold 1
@vector _Shares  // of the light: kept sharp, spread over the gathered picture, over the reached one, and twice as wide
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

// To a quarter of the size again, from a square of 8 by 8 texels round each: twice what the
// reduction needs, so that a small light that moves does not flicker from texel to texel.
@pass Reach
@fragment
void main() {
  vec3 sum = vec3(0.0);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      vec2 offset = vec2(float(i) * 2.0 - 3.0, float(j) * 2.0 - 3.0) * _MainTex_TexelSize.xy;
      sum += texture(_MainTex, uv + offset).rgb;
    }
  outColor = vec4(sum / 16.0, 1.0);
}

// The reached picture at half its size, each texel the mean of two by two: read at their shared
// corner, where the filter takes that mean. The last texel of an odd side takes its edge alone.
@pass Halve
@fragment
void main() {
  vec2 corner = (2.0 * floor(uv * uTargetSize.xy) + 1.0) * _MainTex_TexelSize.xy;
  outColor = vec4(texture(_MainTex, corner).rgb, 1.0);
}

// The glow at the size of the gathered picture: it as it is and read through a cubic B-spline, and
// the reached one read through the spline on its own texels and, at half its size, on texels
// twice as wide, so that it widens smoothly rather than in the squares of its texels.
@pass Compose
@fragment
uniform vec4 _Reached_TexelSize;
uniform vec4 _Halved_TexelSize;

vec4 Spline(float f) {
  float f2 = f * f;
  float f3 = f2 * f;
  float w0 = (1.0 - 3.0 * f + 3.0 * f2 - f3) / 6.0;
  float w1 = (4.0 - 6.0 * f2 + 3.0 * f3) / 6.0;
  float w3 = f3 / 6.0;
  return vec4(w0, w1, 1.0 - w0 - w1 - w3, w3);
}

// Four filtered taps, each standing for two texels of the spline along each axis.
vec3 Widened(sampler2D level, vec4 texel) {
  vec2 at = uv * texel.zw - 0.5;
  vec2 cell = floor(at);
  vec2 f = at - cell;
  vec4 wx = Spline(f.x);
  vec4 wy = Spline(f.y);
  vec2 g0 = vec2(wx.x + wx.y, wy.x + wy.y);
  vec2 g1 = vec2(wx.z + wx.w, wy.z + wy.w);
  vec2 low = (cell - 0.5 + vec2(wx.y, wy.y) / g0) * texel.xy;
  vec2 high = (cell + 1.5 + vec2(wx.w, wy.w) / g1) * texel.xy;
  return g0.y * (g0.x * texture(level, low).rgb + g1.x * texture(level, vec2(high.x, low.y)).rgb) +
         g1.y * (g0.x * texture(level, vec2(low.x, high.y)).rgb + g1.x * texture(level, high).rgb);
}

void main() {
  vec3 glow = _Shares.x * texture(_MainTex, uv).rgb +
              _Shares.y * Widened(_MainTex, _MainTex_TexelSize) +
              _Shares.z * Widened(_Reached, _Reached_TexelSize) +
              // Spaced as two of the reached picture's texels, which an odd side does not halve.
              _Shares.w * Widened(_Halved, vec4(_Halved_TexelSize.xy, _Reached_TexelSize.zw * 0.5));
  outColor = vec4(glow, 1.0);
}
