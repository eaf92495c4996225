// The passes of a playmat shader: the mat itself and its field. Included last, after
// table/playmat.glsl and whatever light of its own the shader adds.
@pass Mat
@blend src-alpha one-minus-src-alpha
@depth-write off
@cull off

// What the table's light multiplies the surface by, the same all over a flat mat.
varying vec3 matLight;

@vertex
void main() {
  uv = inUv.xy;
  vec3 normal = normalize(uNormalMatrix * vec3(0.0, 0.0, -1.0));
  matLight = TableMatLightFactor(DiffuseLight(normal));
  gl_Position = uModelViewProjection * vec4(inPosition, 1.0);
}

@fragment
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
  return ring * ring * front * fade;
}
#endif

void main() {
  vec4 field = texture(_PlaymatField, uv);
  bool shaped = _PlaymatFieldReady > 0.5;
  float inside = shaped ? field.b : 1.0;
  float coverage = clamp(inside * 400.0 + 0.5, 0.0, 1.0);
  vec3 surface = texture(_MainTex, uv).rgb * _Color.rgb;
  vec3 light = surface * matLight + _QuennathFlash.rgb;

  // The glow of the nearest zone: steady while it holds cards, flaring after a change. The other
  // side's reserve is no zone of this mat but a gauge along the divider, across from that reserve:
  // lit as far along as the reserve is full, over a faint track while it holds any card.
  int nearest = int(field.r + 0.5);
  vec4 zone = _ZoneState[nearest];
  float flare = max(1.0 - (_MatTime - zone.y) * 0.8, 0.0);
  float reach = shaped ? field.g * step(0.5, _ZoneReactive) : 0.0;
  bool gauge = nearest == kMirroredReserve;
  // A gauge's light falls away faster, so that it stays a thin line at the mat's edge.
  reach = gauge ? reach * reach * reach : reach;
  float steady = gauge ? zone.x * mix(0.05, 0.6, step(field.a, zone.z)) : zone.z * 0.6;
  light += _ZoneColour.rgb * (reach * (steady + flare * 1.4) * _ZoneGlow);

#ifdef MAT_EXTRA
  light += MatExtraLight(uv);
#endif

#ifdef _RIPPLING
  vec2 p = MatSpace(uv);
  float ripples = 0.0;
  int running = int(_RippleCount);
  for (int i = 0; i < running; ++i) ripples += Ripple(_Ripples[i], p);
  light += _RippleColour.rgb * (ripples * 0.45);
#endif

  // The rim: a thin bright line at the outline, wider and brighter while the side chooses.
  float width = _QuennathMatRim.x * (1.0 + _VertAmount);
  float rim = max(1.0 - inside / max(width, 0.0001), 0.0);
  light += TableRim(1.0 - _TableSide) * (rim * rim * (1.0 + _VertAmount * 0.5));

  outColor = vec4(MatUntoned(light), coverage * _Color.a);
}

@pass PlaymatField
@depth-test off
@depth-write off
@cull off

@vertex
void main() {
  uv = inUv.xy;
  gl_Position = vec4(inPosition, 1.0);
}

@fragment
// How far inside the mat's outline, with its corners cut, a point lies.
float Inside(vec2 p) {
  vec2 half_ = vec2(Wide() * 0.5, 0.5);
  vec2 d = half_ - abs(p - half_);
  float chamfer = (d.x + d.y - _Chamfer * 2.0) * 0.7071;
  return min(min(d.x, d.y), chamfer);
}

void main() {
  vec2 p = MatSpace(uv);
  float nearest = 0.0;
  float apart = 1e6;
  float next = 1e6;
  float along = 0.0;
  for (int i = 0; i < 16; ++i) {
    vec4 place = _ZonePlaces[i];
    float d = length(max(abs(p - place.xy) - place.zw, 0.0));
    next = d < apart ? apart : min(next, d);
    if (d < apart) {
      apart = d;
      nearest = float(i);
      along = (p.x - place.x + place.z) / max(place.z * 2.0, 0.00001);
    }
  }
  float reach = max(1.0 - apart / kZoneReach, 0.0);
  // The mat samples this picture filtered, which blends the numbers of two zones where they meet;
  // no glow reaches that seam, so the blend shows nowhere.
  reach *= clamp((next - apart) / (Wide() * 3.0 / 1024.0), 0.0, 1.0);
  // How far along its place's width, left to right, a point lies: what a gauge is lit up to.
  outColor = vec4(nearest, reach * reach, Inside(p), clamp(along, 0.0, 1.0));
}
