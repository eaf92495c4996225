@shader Quennath/Live Card Front
// The front of a live card on the table: its cache's textures, as the cache drew them, unlit.
// "_LiveMarked" shows where a foil may show over the card, to check the masks by eye. Only the
// keyword _LIVE_CODES reads the masks, which the cache turns on for the probe and region drawings
// and for a marked card: a software rasteriser runs every branch of an if, so a texture read
// under an if that is never taken costs every pixel of every card all the same.
@texture _LiveCacheArt black
@texture _LiveCacheOver black
@texture _LiveCacheKeep black
@texture _LiveCacheRegions black
@vector _LiveCacheOver_TexelSize 1 1 1 1
@color _LiveBand 0 0 0 1
@vector _LiveCounts
@float _LiveMarked 0
@keywords - _LIVE_CODES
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
  vec3 shown = texture(_LiveCacheOver, uv).rgb +
               texture(_LiveCacheArt, uv).rgb * texture(_LiveCacheKeep, uv).rgb;
#ifdef _LIVE_CODES
  vec3 regions = texture(_LiveCacheRegions, uv).rgb;
  // The probe and region drawings hold codes, which are shown as they are.
  shown = _LiveCounts.z > 0.5 ? regions : mix(shown, regions, _LiveMarked);
#endif
  outColor = vec4(shown * _Color.rgb, _Color.a * _Alpha);
}
