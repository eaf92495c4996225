@shader Quennath/Card Rims
// The rims of many cards of a pile in one draw: the rim's picture or colour, each card's own
// shade carried by its vertices.
@texture _MainTex white
@color _Color 1 1 1 1
@vector _MainTex_ST 1 1 0 0
@float _Alpha 1

varying vec2 uv;
varying vec4 tint;

@vertex
@include color.glsl

void main() {
  uv = inUv.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  tint = PassColor(inColor) * _Color;
  gl_Position = uModelViewProjection * vec4(inPosition, 1.0);
}

@fragment
void main() {
  vec4 shown = texture(_MainTex, uv) * tint;
  outColor = vec4(shown.rgb, shown.a * _Alpha);
}
