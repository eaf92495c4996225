// What every playmat shader shares: the properties that the playmat's controller and the
// catalogue set, the table's light, and the mat's proportions. A shader of its own includes this,
// may define `MAT_EXTRA` and `vec3 MatExtraLight(vec2 at)` for light of its own, and then
// includes table/playmat_passes.glsl.
@queue 2100
@texture _MainTex black
@color _Color 1 1 1 1
@color _RippleColour 1 0.62 0.25 1
@color _ZoneColour 1 0.72 0.35 1
@float _RippleSpeed 0.55
@float _RippleRings 3
@float _ZoneGlow 0.8
@float _TapLasts 4
@float _ZoneReactive 1
@vectors _PulseData 8
@float _PulseCount 8
@vectors _Ripples 8
@float _RippleCount 0
@float _VertAmount 0
@float _TableSide 0
@float _MatTime 0
@vectors _ZoneState 16
@vectors _ZonePlaces 16
@texture _PlaymatField black
@float _PlaymatFieldReady 0
@vector _MatAspect 1 0.3125 0 0
@float _Chamfer 0.047
@keywords - _RIPPLING

@include table/table_light.glsl
@include lighting.glsl

varying vec2 uv;

// How far a zone's glow reaches beyond its place, in units of the mat's depth.
const float kZoneReach = 0.08;
// The zone state that tells of the other side's reserve (`MatZones::MirroredReserve`).
const int kMirroredReserve = 11;

// The mat's width over its depth.
float Wide() { return _MatAspect.x / max(_MatAspect.y, 0.00001); }

// From texture space to the mat's own proportions, in units of its depth.
vec2 MatSpace(vec2 at) { return vec2(at.x * Wide(), at.y); }

