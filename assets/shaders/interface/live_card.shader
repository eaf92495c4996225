@shader Quennath/UI/LiveCard
// A live card in the interface, from its cache's textures; in a foil finish ("_HoloOn", with the
// keyword _HOLO), from the picture of the card with its foil that the holo shader's "Flat" pass
// drew. The textures are drawn at the size the card is shown, so their largest level serves.
@texture _LiveCacheArt black
@texture _LiveCacheOver black
@texture _LiveCacheKeep white
@texture _LiveCacheRegions black
@color _LiveBand 0 0 0 1
@vector _LiveCounts 0 0 0 0
@float _HoloOn 0
@texture _HoloTex clear
@keywords - _HOLO
@keywords - _LIVE_CODES
@include interface/element.glsl

@fragment
@include live_card/shown_card.glsl

void main() {
#ifdef _HOLO
  vec4 card = textureLod(_HoloTex, uv, 0.0);
#else
  vec4 card = ShownCard(textureLod(_LiveCacheArt, uv, 0.0), textureLod(_LiveCacheOver, uv, 0.0),
                        textureLod(_LiveCacheKeep, uv, 0.0));
#ifdef _LIVE_CODES
  // The probe and region drawings hold codes, shown as they are; the cache turns the keyword on
  // for them alone, as a read under an if costs every pixel on a software rasteriser.
  if (_LiveCounts.z > 0.5) card = vec4(textureLod(_LiveCacheRegions, uv, 0.0).rgb, 1.0);
#endif
#endif
  outColor = Composited(vec4(card.rgb, card.a * tint.a));
}
