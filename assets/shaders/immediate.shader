@shader Hidden/Quennath/Immediate
@texture _MainTex white
@color _Color
@vector _Area  // x, y, width and height in pixels from the top-left corner
@float _IsCoverage
@float _IsPremultiplied
@blend one one-minus-src-alpha
@depth-test off
@depth-write off
@cull off

varying vec2 uv;

@vertex
const vec2 kCorners[6] =
    vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));

void main() {
  vec2 corner = kCorners[gl_VertexID];
  vec2 place = (_Area.xy + corner * _Area.zw) * uTargetSize.zw;
  uv = vec2(corner.x, 1.0 - corner.y);
  gl_Position = vec4(place.x * 2.0 - 1.0, 1.0 - place.y * 2.0, 0.0, 1.0);
}

@fragment
void main() {
  vec4 texel = texture(_MainTex, uv);
  texel.rgb *= max(texel.a, _IsPremultiplied);
  outColor = mix(texel, texel.rrrr, _IsCoverage) * _Color;
}
