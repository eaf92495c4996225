@shader Hidden/Quennath/Interface
// The passes are in the order of `ui::detail::Shading`. Every colour is multiplied by its alpha.
@texture _MainTex white
@float _DstBlend 10
@blend one _DstBlend one _DstBlend
@depth-test off
@depth-write off
@cull off

varying vec4 tint;
varying vec3 uv;

#ifdef VERTEX
void main() {
  tint = inExtra0 * inPosition.z;
  uv = inUv.xyz;
  gl_Position = uModelViewProjection * vec4(inPosition.xy, 0.0, 1.0);
}
#else
// Just under half a step either way: it breaks up bands and leaves exact colours alone.
vec4 Dithered(vec4 color) {
  float noise = fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403)));
  return color + (noise - 0.5) * (0.98 / 255.0);
}
#endif

@pass Flat
@fragment
void main() {
  outColor = tint;
}

@pass Gradient
@fragment
void main() {
  outColor = Dithered(tint);
}

@pass Shadow
@fragment
void main() {
  outColor = Dithered(tint * smoothstep(0.0, 1.0, uv.x));
}

@pass Disc
@fragment
void main() {
  outColor = tint * clamp(uv.z - length(uv.xy), 0.0, 1.0);
}

@pass Glyph
@fragment
void main() {
  outColor = tint * texture(_MainTex, uv.xy).r;
}

@pass Straight
@fragment
void main() {
  vec4 texel = texture(_MainTex, uv.xy);
  outColor = tint * vec4(texel.rgb * texel.a, texel.a);
}

@pass Premultiplied
@fragment
void main() {
  outColor = tint * texture(_MainTex, uv.xy);
}
