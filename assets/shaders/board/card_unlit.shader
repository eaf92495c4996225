@shader Quennath/Card Unlit
// A card's plain faces and its rim on the table: one picture or colour, unlit, with the card's
// opacity and the render states that fading and prioritising write.
@texture _MainTex white
@color _Color 1 1 1 1
@vector _MainTex_ST 1 1 0 0
@float _Alpha 1
@float _SrcBlend 1
@float _DstBlend 0
@float _ZWrite 1
@float _ZTest 4
@blend _SrcBlend _DstBlend
@depth-write _ZWrite
@depth-test _ZTest

varying vec2 uv;

@vertex
void main() {
  uv = inUv.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = uModelViewProjection * vec4(inPosition, 1.0);
}

@fragment
void main() {
  vec4 shown = texture(_MainTex, uv) * _Color;
  outColor = vec4(shown.rgb, shown.a * _Alpha);
}
