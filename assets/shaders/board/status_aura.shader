@shader Quennath/Status Aura
// The animated light behind a status sticker. The sticker's edge falls at `_Inner` from the plate's
// middle, in plate widths; the effect `_Kind` lives between there and the plate's edge: 0 flames,
// 1 sparkles, 2 bubbles, 3 snowflakes, 4 cracks. `_Phase` is seconds, offset per sticker so that
// neighbours do not move in step.
@queue 3104
@color _Color 1 1 1 1
@float _Kind 0
@float _Inner 0.165
@float _Phase 0
@blend src-alpha one
@depth-write off

varying vec2 at;

@vertex
void main() {
  at = inUv.xy - 0.5;
  gl_Position = uModelViewProjection * vec4(inPosition, 1.0);
}

@fragment
float Dot(vec2 p, vec2 centre, float radius) {
  float d = length(p - centre) / radius;
  return clamp(1.0 - d * d, 0.0, 1.0);
}

float Flames(vec2 p, float r, float a) {
  float lick = 0.55 + 0.25 * sin(a * 7.0 + _Phase * 5.0) + 0.2 * sin(a * 13.0 - _Phase * 7.3);
  float upward = 0.6 + 0.4 * max(p.y / max(r, 1e-4), 0.0);
  float reach = _Inner + 0.19 * lick * upward;
  return smoothstep(reach, _Inner, r);
}

float Sparkles(vec2 p) {
  float lit = 0.0;
  for (int i = 0; i < 6; ++i) {
    float k = float(i);
    float turn = k * 1.0472 + 0.35 * sin(_Phase * 0.4 + k);
    vec2 centre = (_Inner + 0.11 + 0.05 * sin(k * 2.3)) * vec2(cos(turn), sin(turn));
    vec2 d = abs(p - centre);
    float twinkle = max(0.0, sin(_Phase * 3.1 + k * 2.1));
    float star = max(0.0, 1.0 - (d.x * d.y) * 9000.0) * max(0.0, 1.0 - (d.x + d.y) * 16.0);
    lit += twinkle * (star + Dot(p, centre, 0.035));
  }
  return lit;
}

float Bubbles(vec2 p) {
  float lit = 0.0;
  for (int i = 0; i < 5; ++i) {
    float k = float(i);
    float rise = fract(_Phase * 0.22 + k * 0.37);
    vec2 centre = vec2((k - 2.0) * 0.09 + 0.02 * sin(_Phase * 2.0 + k), rise * 0.75 - 0.3);
    float radius = 0.028 + 0.012 * fract(k * 0.61);
    float ring = abs(length(p - centre) - radius);
    lit += smoothstep(0.012, 0.0, ring) * sin(rise * 3.14159);
  }
  return lit;
}

float Snowflakes(vec2 p) {
  float lit = 0.0;
  for (int i = 0; i < 7; ++i) {
    float k = float(i);
    float fall = fract(_Phase * 0.09 + k * 0.29);
    vec2 centre = vec2((k - 3.0) * 0.065 + 0.03 * sin(_Phase * 0.8 + k * 1.7), 0.42 - fall * 0.84);
    vec2 d = abs(p - centre);
    float flake = max(0.0, 1.0 - min(d.x, d.y) * 90.0) * max(0.0, 1.0 - max(d.x, d.y) * 45.0);
    lit += (flake + Dot(p, centre, 0.018)) * sin(fall * 3.14159);
  }
  return lit;
}

float Cracks(float r, float a) {
  float spokes = a * 1.9099 + 0.25 * sin(r * 60.0 + a * 3.0);
  float line = abs(fract(spokes) - 0.5);
  float reach = _Inner + 0.13 + 0.06 * sin(a * 5.0 + 1.3);
  float beat = 0.75 + 0.25 * sin(_Phase * 2.4);
  return smoothstep(0.06, 0.0, line) * smoothstep(reach, _Inner, r) * beat;
}

void main() {
  float r = length(at);
  if (r < _Inner * 0.9 || r > 0.5) discard;
  float a = atan(at.y, at.x);
  float halo = exp(-(r - _Inner) * 18.0) * smoothstep(0.5, 0.4, r);
  float lit;
  if (_Kind < 0.5) lit = Flames(at, r, a);
  else if (_Kind < 1.5) lit = Sparkles(at);
  else if (_Kind < 2.5) lit = Bubbles(at);
  else if (_Kind < 3.5) lit = Snowflakes(at);
  else lit = Cracks(r, a);
  lit *= smoothstep(0.5, 0.42, r);
  vec3 hot = mix(_Color.rgb, vec3(1.0), clamp(lit * 0.6, 0.0, 0.8));
  outColor = vec4(hot, clamp(0.5 * halo + lit, 0.0, 1.0) * _Color.a);
}
