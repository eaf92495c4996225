@shader Quennath/Live Card Holo
// A live card in a foil finish. "Card" draws the card of the table, its foil following the eye
// and moving by the foil clock that every foil shares; "Flat" draws the card with its foil over a
// whole target, for an interface element to show, at the sight and clock the element sets (see
// holo_foil.glsl).
@queue 2000
@texture _LiveCacheArt black
@texture _LiveCacheOver black
@texture _LiveCacheKeep white
@texture _LiveCacheRegions black
@color _LiveBand 0 0 0 1
@texture _PhoenixShadow clear
@texture _CoinFlipbook clear
@texture _DepthMap black
@texture _ForegroundMap black
@vector _LiveArtRect 0.06 0.1 0.88 0.5
@vector _HoloSight 0 0 1 0
@float _HoloClock 0
@float _Strength 1
@float _Tilt 2.2
@float _Rest 0.55
@float _Iridescence 0.8
@float _Sheen 1
@float _Relief 1
@float _Glitter 1
@float _Drift 0.12
@float _Bands 4
@float _Grain 0.55
@float _GrainLines 110
@float _LetterRim 1.6
@float _NearEffect 0
@float _FarEffect 2
@float _DepthCurve 2.5
@float _DepthLayers 1
@float _Recess 0.45
@float _Exposure 0.14
@float _Border 1
@vector _BorderWidth 0.047 0.034 0 0
@float _Style 0
@float _Frame 4
@float _Signature 0
@float _ArtLines 1
@float _Parallax 0.07
@vector _SignatureOrigin 0.5 0.5 0 0
@vector _SignaturePoints 0.5 0.5 0.5 0.5
@float _HasDepth 0
@float _HasForeground 0
@float _Alpha 1
@float _LiveMarked 0
@float _SrcBlend 1
@float _DstBlend 0
@float _ZWrite 1
@float _ZTest 4
@keywords _SIGNATURE_NONE _SIGNATURE_PHOENIX _SIGNATURE_ZUDED _SIGNATURE_DEUS _SIGNATURE_SNOWMAN _SIGNATURE_MIRROR _SIGNATURE_RETURN _SIGNATURE_GRAIL _SIGNATURE_ASCENSION _SIGNATURE_DOUBLE _SIGNATURE_GLUTTONY _SIGNATURE_NEXUS _SIGNATURE_ALCHEMY _SIGNATURE_RADIANCE _SIGNATURE_MESSENGER _SIGNATURE_MARTYR _SIGNATURE_PRIESTESS _SIGNATURE_IMP _SIGNATURE_SALVAGER _SIGNATURE_BEAR _SIGNATURE_IDOL _SIGNATURE_GOLEM _SIGNATURE_ROAR _SIGNATURE_NEMESIS _SIGNATURE_DANCER _SIGNATURE_TEMPLE _SIGNATURE_SCRAPYARD _SIGNATURE_GOLDDRAGON _SIGNATURE_GOLDKNIGHT _SIGNATURE_REPAIR _SIGNATURE_IGNITE _SIGNATURE_ARCHMAGE _SIGNATURE_DEMONBOUND _SIGNATURE_IXIALA _SIGNATURE_SERAPHINA _SIGNATURE_PESTILENCE _SIGNATURE_ADELAIDE _SIGNATURE_CLEANUP _SIGNATURE_FUTURE _SIGNATURE_STARTOVER _SIGNATURE_LANCE _SIGNATURE_AZURIS

@pass Card
@blend _SrcBlend _DstBlend
@depth-write _ZWrite
@depth-test _ZTest
@cull off

varying vec2 uv;
varying vec3 toEye;

@vertex
void main() {
  uv = inUv.xy;
  vec4 world = uModel * vec4(inPosition, 1.0);
  // The eye as the card sees it: the front faces local -z.
  toEye = (inverse(uModel) * vec4(uCameraPosition, 1.0)).xyz - inPosition;
  gl_Position = uViewProjection * world;
}

@fragment
@include live_card/holo_foil.glsl
@include live_card/shown_card.glsl
@include live_card/foil_clock.glsl

void main() {
  vec4 art = texture(_LiveCacheArt, uv);
  vec4 over = texture(_LiveCacheOver, uv);
  vec4 card = ShownCard(art, over, texture(_LiveCacheKeep, uv));
  vec3 eye = normalize(toEye);
  float clock = FoilClock();
  vec2 sight = vec2(eye.x, -eye.y) * 0.35 + vec2(sin(clock * 0.45), cos(clock * 0.33)) * 0.04;
  vec4 foil = Foil(uv, art.rgb, texture(_LiveCacheRegions, uv).rgb, sight, clock);
  vec3 shown = card.rgb * (1.0 - foil.a) + foil.rgb;
  // The cache's art and layers are sRGB, so they arrive here already in the pass's colour space.
  outColor = vec4(shown, card.a * _Alpha);
}

@pass Flat
// The card and its foil as the interface shows them, so that an element in a foil finish samples
// one texture rather than five.
@blend one zero
@include cover.glsl

@fragment
@include live_card/holo_foil.glsl
@include live_card/shown_card.glsl

// The target has the cache's size, so the largest level serves and no mip is blended in.
void main() {
  vec4 art = textureLod(_LiveCacheArt, uv, 0.0);
  vec4 card = ShownCard(art, textureLod(_LiveCacheOver, uv, 0.0), textureLod(_LiveCacheKeep, uv, 0.0));
  vec3 regions = textureLod(_LiveCacheRegions, uv, 0.0).rgb;
  vec4 foil = Foil(uv, art.rgb, regions, _HoloSight.xy, _HoloClock);
  // The foil lies on the card alone, never on the corners its rounding leaves clear.
  outColor = vec4(card.rgb * (1.0 - foil.a * card.a) + foil.rgb * card.a, card.a);
}
