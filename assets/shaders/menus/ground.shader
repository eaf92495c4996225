@shader Quennath/Menus/Ground
// The ground under every menu screen: warm near-black, an ember glow rising from the lower right,
// smoky bands that drift across it and a sparse scatter of sparks rising through them, all moved
// by "_TimeSec", which the menus' transitions quicken and turn back. It is drawn under every menu
// frame, so it takes no texture and little arithmetic: two warped waves for the smoke and one cell
// of a grid for the sparks.
@float _TimeSec 0
@color _GroundDeep 0.047 0.031 0.024 1
@color _GroundEmber 0.478 0.165 0.031 1
@color _GroundSpark 1 0.706 0.263 1
@include interface/element.glsl

@fragment
// Cells of the spark grid across the height; one cell in nine holds a spark.
const float kSparkCells = 22.0;

float Hash(vec2 cell) { return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
  float aspect = uTargetSize.x * uTargetSize.w;
  vec2 p = vec2(uv.x * aspect, uv.y);
  float t = _TimeSec;

  // The glow: brightest low on the right, as if the land beneath were burning.
  vec2 fromFire = (p - vec2(0.72 * aspect, 1.05)) * vec2(0.55, 1.0);
  float glow = exp2(-3.2 * dot(fromFire, fromFire) / (0.12 + 0.1 * aspect));

  // Smoke: bands that lean and drift, darkening the glow where they pass.
  float wave = sin(p.x * 2.3 - t * 0.045 + sin(p.y * 3.1 + t * 0.031) * 1.6);
  float ripple = sin(p.y * 7.0 + p.x * 1.3 - t * 0.06 + wave * 1.2);
  float smoke = clamp(0.5 + 0.35 * wave + 0.15 * ripple, 0.0, 1.0);
  float ember = glow * (0.55 + 0.45 * smoke);

  // Sparks: each cell's spark rises slowly and flickers out near its cell's top.
  vec2 rising = p * kSparkCells + vec2(0.0, t * 0.9);
  vec2 cell = floor(rising);
  float seed = Hash(cell);
  vec2 spot = vec2(0.2 + 0.6 * fract(seed * 7.13), 0.2 + 0.6 * fract(seed * 3.71));
  vec2 off = fract(rising) - spot;
  float spark = step(0.89, seed) * smoothstep(0.09, 0.0, length(off)) * (0.35 + 0.65 * glow);

  vec3 color = mix(_GroundDeep.rgb, _GroundEmber.rgb, ember) + _GroundSpark.rgb * spark * 0.7;
  // Just under half a step of noise breaks up the bands of so dark a gradient.
  color += (fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5) * (0.98 / 255.0);
  outColor = Composited(vec4(color, tint.a));
}
