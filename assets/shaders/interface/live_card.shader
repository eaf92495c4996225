@shader Quennath/UI/LiveCard
// A live card in the interface, from its cache's textures, with the foil light of a foil finish
// laid over it. The cache is drawn at the size the card is shown, so its largest level serves.
@texture _LiveCacheArt black
@texture _LiveCacheOver black
@texture _LiveCacheKeep white
@texture _LiveCacheRegions black
@color _LiveBand 0 0 0 1
@vector _LiveCounts 0 0 0 0
@float _HoloOn 0
@texture _HoloTex clear
@include interface/element.glsl

@fragment
@include live_card/shown_card.glsl

void main() {
  vec4 card = ShownCard(textureLod(_LiveCacheArt, uv, 0.0), textureLod(_LiveCacheOver, uv, 0.0),
                        textureLod(_LiveCacheKeep, uv, 0.0));
  if (_LiveCounts.z > 0.5) {
    // The probe and region drawings hold codes, shown as they are.
    card = vec4(textureLod(_LiveCacheRegions, uv, 0.0).rgb, 1.0);
  } else if (_HoloOn >= 0.5) {
    vec4 holo = textureLod(_HoloTex, uv, 0.0);
    card.rgb = card.rgb * (1.0 - holo.a) + holo.rgb;
  }
  outColor = Composited(vec4(card.rgb, card.a * tint.a));
}
