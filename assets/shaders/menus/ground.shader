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
// Cells of the spark grid across the height; one cell in ten holds a spark.
const float kSparkCells = 22.0;

// Arithmetic alone: a sine here cost more than the rest of the sparks.
float Hash(vec2 cell) {
  vec3 mixed = fract(cell.xyx * 0.1031);
  mixed += dot(mixed, mixed.yzx + 33.33);
  return fract((mixed.x + mixed.y) * mixed.z);
}

void main() {
  float aspect = uTargetSize.x * uTargetSize.w;
  vec2 p = vec2(uv.x * aspect, uv.y);
  float t = _TimeSec;

  // The glow: brightest low on the right, as if the land beneath were burning, and a warmth that
  // reaches up the right-hand side.
  vec2 fromFire = (p - vec2(0.7 * aspect, 1.0)) * vec2(0.62 / aspect, 1.0);
  float reach = max(1.0 - 1.6 * dot(fromFire, fromFire), 0.0);
  float glow = reach * reach * (0.35 + 0.65 * uv.y);
  glow = clamp(glow + 0.22 * uv.x * uv.x, 0.0, 1.0);

  // Smoke: bands that lean and drift, darkening the glow where they pass.
  float wave = sin(p.x * 2.3 + p.y * 1.1 - t * 0.045);
  float ripple = sin(p.y * 6.0 + p.x * 1.7 - t * 0.06 + wave * 1.4);
  float smoke = clamp(0.5 + 0.32 * wave + 0.22 * ripple, 0.0, 1.0);
  float ember = glow * (0.3 + 0.7 * smoke);

  // Sparks: each cell's spark rises slowly with its column, which starts at a height of its own
  // so that the sparks keep out of rows.
  vec2 rising = p * kSparkCells;
  rising.y += t * 0.9 + fract(floor(rising.x) * 0.618034) * 7.0;
  vec2 cell = floor(rising);
  float seed = Hash(cell);
  vec2 spot = vec2(0.2 + 0.6 * fract(seed * 7.13), 0.2 + 0.6 * fract(seed * 3.71));
  float spark = step(0.9, seed) * smoothstep(0.08, 0.0, length(fract(rising) - spot)) *
                (0.15 + 0.85 * glow);

  vec3 color = mix(_GroundDeep.rgb, _GroundEmber.rgb, ember) + _GroundSpark.rgb * spark * 0.7;
  // Just under half a step of noise breaks up the bands of so dark a gradient.
  color += (fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5) * (0.98 / 255.0);
  outColor = Composited(vec4(color, tint.a));
}
