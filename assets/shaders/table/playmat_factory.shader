// The superfactory's playmat: a board of lamps over the picture, through which packets of light
// run along the rows, and which every tap's ring lights as it passes. The lamps are the mat's own
// simulation: one texel of the state a lamp, stepped from the last state every frame by the pass
// "PlaymatState", so the mat pays one tap of a small picture for them.
@shader Quennath/Table/Playmat Factory
@include table/playmat.glsl
@vector _PlaymatStateSize 96 30 0 0
@texture _PlaymatState black
@texture _PlaymatStatePrev black
@float _PlaymatStateReady 0
@float _PlaymatStateTime 0
@color _LampColour 0.3 0.95 0.88 1

#define MAT_EXTRA
#ifdef FRAGMENT
vec3 MatExtraLight(vec2 at) {
  float lit = _PlaymatStateReady > 0.5 ? texture(_PlaymatState, at).r : 0.0;
  vec2 cell = fract(at * _PlaymatStateSize.xy) - 0.5;
  float lamp = clamp(1.0 - length(cell) * 3.2, 0.0, 1.0);
  return _LampColour.rgb * (lit * lamp * 0.9 + lamp * 0.03);
}
#endif

@include table/playmat_passes.glsl

@pass PlaymatState
@depth-test off
@depth-write off
@cull off

@vertex
void main() {
  uv = inUv.xy;
  gl_Position = vec4(inPosition, 1.0);
}

@fragment
float Hash(vec2 at) { return fract(sin(dot(at, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
  ivec2 lamp = ivec2(gl_FragCoord.xy);
  ivec2 size = ivec2(_PlaymatStateSize.xy);
  float here = texelFetch(_PlaymatStatePrev, lamp, 0).r;
  float behind = lamp.x > 0 ? texelFetch(_PlaymatStatePrev, lamp - ivec2(1, 0), 0).g : 0.0;
  // A packet is the green channel: it moves one lamp along its row a frame and leaves its light.
  float packet = behind;
  float row = float(lamp.y);
  // Every third row now and then lets a streak of light in at its left end.
  if (lamp.x == 0 && mod(row, 3.0) == 1.0)
    packet = step(0.93, Hash(vec2(row, floor(_PlaymatStateTime * 6.0))));
  float lit = max(here * 0.92, packet);

  // A tap's ring lights the lamps it crosses.
  vec2 p = MatSpace((vec2(lamp) + 0.5) / vec2(size));
  int running = int(_RippleCount);
  for (int i = 0; i < running; ++i) {
    vec4 tap = _Ripples[i];
    float age = _PlaymatStateTime - tap.z;
    float out_ = abs(length(p - MatSpace(tap.xy)) - age * _RippleSpeed);
    lit = max(lit, step(out_, 0.02) * max(1.0 - age / _TapLasts, 0.0));
  }
  outColor = vec4(lit, packet, 0.0, 1.0);
}
