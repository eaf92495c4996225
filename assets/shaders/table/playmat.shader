// A live playmat: its painted picture under the table's light, a ripple for each tap, a rim in its
// side's colour that rises while that side chooses, and a glow under each zone that holds cards,
// which flares when a zone fills or empties. The mat's corners are cut, so it blends over the
// table. The ripples cost a loop over eight taps and are compiled in only while some ripple runs.
@shader Quennath/Table/Playmat
@queue 2100
@texture _MainTex black
@color _Color 1 1 1 1
@color _RippleColour 1 0.62 0.25 1
@color _ZoneColour 1 0.72 0.35 1
@float _RippleSpeed 0.55
@float _RippleRings 3
@float _ZoneGlow 0.5
@float _TapLasts 4
@float _ZoneReactive 1
@vectors _PulseData 8
@float _PulseCount 8
@float _VertAmount 0
@float _TableSide 0
@float _MatTime 0
@vectors _ZoneState 16
@vectors _ZonePlaces 16
@keywords - _RIPPLING
@blend src-alpha one-minus-src-alpha
@depth-write off
@cull off

@include table/table_light.glsl
@include lighting.glsl

varying vec2 uv;
varying vec3 sceneLight;

@vertex
void main() {
  uv = inUv.xy;
  vec3 normal = normalize(uNormalMatrix * vec3(0.0, 0.0, -1.0));
  sceneLight = DiffuseLight(normal);
  gl_Position = uModelViewProjection * vec4(inPosition, 1.0);
}

@fragment
// From texture space to the mat's own proportions, in units of its depth.
vec2 MatSpace(vec2 at) { return vec2(at.x * _QuennathMatEdge.z, at.y); }

// How far inside the mat's chamfered outline a point lies, in units of its depth.
float Inside(vec2 at) {
  vec2 p = MatSpace(at);
  vec2 half_ = vec2(_QuennathMatEdge.z * 0.5, 0.5);
  vec2 d = half_ - abs(p - half_);
  float chamfer = (d.x + d.y - _QuennathMatRim.w * 2.0) * 0.7071;
  return min(min(d.x, d.y), chamfer);
}

// The glow of one zone's place: steady while it holds cards, flaring for a second after a change.
float ZoneLight(vec4 place, vec4 state, vec2 p) {
  vec2 d = max(abs(p - place.xy) - place.zw, 0.0);
  float near = max(1.0 - length(d) * 9.0, 0.0);
  float age = _MatTime - state.y;
  float flare = max(1.0 - age * 0.8, 0.0);
  return near * near * (state.z * 0.6 + flare * 1.4);
}

#ifdef _RIPPLING
// The rings that spread from one tap and fade over its life.
float Ripple(vec4 pulse, vec2 p) {
  float age = _MatTime - pulse.z;
  float life = clamp(age / _TapLasts, 0.0, 1.0);
  float out_ = length(p - MatSpace(pulse.xy)) - age * _RippleSpeed;
  float ring = max(cos(out_ * 6.2832 * _RippleRings), 0.0);
  ring *= ring;
  // The leading ring is brightest; those behind it fade towards the tap.
  float front = max(1.0 - abs(out_) * 4.0, 0.0) * (1.0 - step(0.0, out_) * 0.5);
  float fade = (1.0 - life) * (1.0 - life);
  return ring * ring * front * fade * pulse.w;
}
#endif

void main() {
  float inside = Inside(uv);
  float coverage = clamp(inside * 400.0 + 0.5, 0.0, 1.0);
  vec3 surface = texture(_MainTex, uv).rgb * _Color.rgb;
  vec3 light = TableMatLight(surface, sceneLight);

  vec2 p = MatSpace(uv);
  float zones = 0.0;
  if (_ZoneReactive > 0.5) {
    for (int i = 0; i < 16; ++i) zones += ZoneLight(_ZonePlaces[i], _ZoneState[i], p);
  }
  light += _ZoneColour.rgb * (zones * _ZoneGlow);

#ifdef _RIPPLING
  float ripples = 0.0;
  for (int i = 0; i < 8; ++i) ripples += Ripple(_PulseData[i], p);
  light += _RippleColour.rgb * (ripples * 0.45);
#endif

  // The rim: a thin bright line at the outline, wider and brighter while the side chooses.
  float nearSide = 1.0 - _TableSide;
  float width = _QuennathMatRim.x * (1.0 + _VertAmount);
  float rim = max(1.0 - inside / max(width, 0.0001), 0.0);
  light += TableRim(nearSide) * (rim * rim * (1.0 + _VertAmount * 0.5));

  outColor = vec4(MatUntoned(light), coverage * _Color.a);
}
