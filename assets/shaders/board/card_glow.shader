@shader Quennath/Card Glow
// The light round a card of the table: its picture is the glow, painted for the card's size, and a
// brighter stretch of it sweeps round the rim as `_Sweep` turns. `_Gain` strengthens the whole and
// `_SweepGain` brightens the sweep and `_Aspect` is the plate's width over its height, so that the sweep turns round a true circle.
@queue 3100
@texture _MainTex clear
@color _Color 1 1 1 1
@float _Sweep 0.785398
@float _Aspect 0.78
@float _Gain 1
@float _SweepGain 1
@float _SrcBlend 5
@float _DstBlend 1
@float _ZWrite 0
@float _ZTest 4
@float _Cull 2
@blend _SrcBlend _DstBlend
@depth-write _ZWrite
@depth-test _ZTest
@cull _Cull

varying vec2 uv;
varying vec2 across;
varying vec2 sweep;

@vertex
void main() {
  uv = inUv.xy;
  across = (inUv.xy - 0.5) * vec2(_Aspect, 1.0);
  sweep = vec2(cos(_Sweep), sin(_Sweep));
  gl_Position = uModelViewProjection * vec4(inPosition, 1.0);
}

@fragment
void main() {
  vec4 glow = texture(_MainTex, uv);
  float facing = dot(across, sweep) * inversesqrt(max(dot(across, across), 1e-6));
  float lit = smoothstep(0.55, 1.0, facing);
  float strength = min(1.0, glow.a * _Color.a * (0.55 + 0.45 * _Gain) * (1.0 + 0.35 * lit * _SweepGain));
  outColor = vec4(glow.rgb * _Color.rgb * (1.0 + 0.4 * lit * _SweepGain), strength);
}
