@shader Hidden/Quennath/Defocus
@texture _MainTex clear
@texture _Radii black
@include lens.glsl
@include cover.glsl

// The scene at half size, and each texel's blur as a share of the most.
@pass Halve
@outputs 2
@fragment
void main() {
  // The nearest of the four depths, so that a sharp edge counts as sharp throughout.
  ivec2 corner = ivec2(gl_FragCoord.xy) * 2;
  ivec2 last = textureSize(_SceneDepth, 0) - 1;
  float depth = 1.0;
  for (int texel = 0; texel < 4; ++texel)
    depth = min(depth, texelFetch(_SceneDepth, min(corner + ivec2(texel & 1, texel >> 1), last), 0).r);
  outColor = texture(_MainTex, uv);
  outColor1 = vec4(BlurRadius(depth) / _Lens.z);
}

// A disc of taps. Each counts only if its own blur reaches this far, so what is sharp does not
// smear into what lies behind it.
@pass Gather
@fragment
void main() {
  const int kTaps = 16;
  const mat2 kGoldenTurn = mat2(-0.737369, 0.675490, -0.675490, -0.737369);
  ivec2 centre = ivec2(gl_FragCoord.xy);
  float radius = texelFetch(_Radii, centre, 0).r * _Lens.z;
  vec4 sum = texelFetch(_MainTex, centre, 0) * 0.01;
  float weights = 0.01;
  vec2 direction = vec2(1.0, 0.0);
  for (int tap = 0; tap < kTaps; ++tap) {
    float reach = radius * sqrt((float(tap) + 0.5) / float(kTaps));
    ivec2 place = ivec2(clamp(gl_FragCoord.xy + direction * reach, vec2(0.0), uTargetSize.xy - 0.5));
    float weight = clamp(texelFetch(_Radii, place, 0).r * _Lens.z - reach + 1.0, 0.0, 1.0);
    sum += texelFetch(_MainTex, place, 0) * weight;
    weights += weight;
    direction = kGoldenTurn * direction;
  }
  outColor = sum / weights;
}
