// The dark woods' playmat: fireflies drifting over the picture, thickest towards the mat's edges.
// At full detail each point works out the one firefly of its cell of a loose grid; in reduced
// detail the fireflies come from the small moving layer that the pass "PlaymatSoft" draws every
// frame, and where they may roam from the still layer that "PlaymatStatic" draws once.
@shader Quennath/Table/Playmat Woods
@include table/playmat.glsl
@float _MatAnimated 1
@color _FireflyColour 0.75 1 0.45 1
@float _PlaymatSoftTime 0
@texture _PlaymatSoft0 black
@texture _PlaymatSoft1 black
@texture _PlaymatStatic0 black
@texture _PlaymatStatic1 black
@keywords - QUENNATH_TABLE_REDUCED

// Fireflies live in cells this many to the mat's depth.
const float kCells = 7.0;

float Hash(vec2 at) { return fract(sin(dot(at, vec2(12.9898, 78.233))) * 43758.5453); }

// Where fireflies may be: few over the middle where the cards lie, more towards the edges.
float Roaming(vec2 at) {
  vec2 p = MatSpace(at);
  vec2 fromMiddle = abs(p - vec2(Wide() * 0.5, 0.5)) / vec2(Wide() * 0.5, 0.5);
  return 0.25 + 0.75 * smoothstep(0.55, 1.0, max(fromMiddle.x, fromMiddle.y));
}

// The light of the firefly of this point's cell at `time`.
float Fireflies(vec2 at, float time) {
  vec2 p = MatSpace(at) * kCells;
  vec2 cell = floor(p);
  float seed = Hash(cell);
  vec2 home = cell + 0.5 + 0.3 * vec2(sin(time * 0.6 + seed * 31.0), cos(time * 0.45 + seed * 17.0));
  float d = length(p - home);
  float glow = max(1.0 - d * 5.0, 0.0);
  float blink = max(sin(time * (0.8 + seed) + seed * 40.0), 0.0);
  return glow * glow * blink * step(0.35, seed);
}

#define MAT_EXTRA
#ifdef FRAGMENT
vec3 MatExtraLight(vec2 at) {
#ifdef QUENNATH_TABLE_REDUCED
  float light = texture(_PlaymatSoft0, at).r * texture(_PlaymatStatic0, at).r;
#else
  float light = Fireflies(at, _MatTime) * Roaming(at);
#endif
  return _FireflyColour.rgb * (light * 1.4);
}
#endif

@include table/playmat_passes.glsl

@pass PlaymatSoft
@depth-test off
@depth-write off
@cull off
@outputs 2

@vertex
void main() {
  uv = inUv.xy;
  gl_Position = vec4(inPosition, 1.0);
}

@fragment
void main() {
  float light = Fireflies(uv, _PlaymatSoftTime);
  outColor = vec4(light, 0.0, 0.0, 1.0);
  outColor1 = vec4(light, 0.0, 0.0, 1.0);
}

@pass PlaymatStatic
@depth-test off
@depth-write off
@cull off
@outputs 2

@vertex
void main() {
  uv = inUv.xy;
  gl_Position = vec4(inPosition, 1.0);
}

@fragment
void main() {
  float roaming = Roaming(uv);
  outColor = vec4(roaming, 0.0, 0.0, 1.0);
  outColor1 = vec4(roaming, 0.0, 0.0, 1.0);
}
