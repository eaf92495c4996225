// The foil light of a live card, over what its cache drew. `Foil` answers a colour multiplied by
// its alpha, to lay over the card: its alpha darkens what lies beneath, its colour adds light.
//
// Where each style shines comes from the cache's foil masks ("_LiveCacheRegions": red the art,
// green the frame, blue the text), and the border is the band "_BorderWidth" wide inside the cut
// edge. Card texture coordinates run from (0, 0) at the bottom-left corner.
//
// A signature keyword chooses one motif of a small family and its colour, speed and count; every
// other signature's code is left out of the variant.

#if defined(_SIGNATURE_PHOENIX)
#define SIG_MOTIF 1
#define SIG_COLOR vec3(1.0, 0.5, 0.15)
#define SIG_SPEED 0.35
#define SIG_COUNT 9.0
#define SIG_PHOENIX 1
#elif defined(_SIGNATURE_ZUDED)
#define SIG_MOTIF 2
#define SIG_COLOR vec3(0.5, 1.0, 0.3)
#define SIG_SPEED 0.4
#define SIG_COUNT 10.0
#elif defined(_SIGNATURE_DEUS)
#define SIG_MOTIF 4
#define SIG_COLOR vec3(1.0, 0.9, 0.6)
#define SIG_SPEED 0.5
#define SIG_COUNT 1.0
#elif defined(_SIGNATURE_SNOWMAN)
#define SIG_MOTIF 5
#define SIG_COLOR vec3(0.75, 0.9, 1.0)
#define SIG_SPEED -0.12
#define SIG_COUNT 26.0
#elif defined(_SIGNATURE_MIRROR)
#define SIG_MOTIF 3
#define SIG_COLOR vec3(0.7, 0.95, 1.0)
#define SIG_SPEED 0.6
#define SIG_COUNT 3.0
#elif defined(_SIGNATURE_RETURN)
#define SIG_MOTIF 4
#define SIG_COLOR vec3(0.6, 0.6, 1.0)
#define SIG_SPEED -0.6
#define SIG_COUNT 2.0
#elif defined(_SIGNATURE_GRAIL)
#define SIG_MOTIF 1
#define SIG_COLOR vec3(1.0, 0.85, 0.4)
#define SIG_SPEED 0.2
#define SIG_COUNT 14.0
#elif defined(_SIGNATURE_ASCENSION)
#define SIG_MOTIF 1
#define SIG_COLOR vec3(1.0, 0.95, 0.8)
#define SIG_SPEED -0.25
#define SIG_COUNT 7.0
#elif defined(_SIGNATURE_DOUBLE)
#define SIG_MOTIF 2
#define SIG_COLOR vec3(1.0, 0.4, 0.9)
#define SIG_SPEED 0.5
#define SIG_COUNT 7.0
#elif defined(_SIGNATURE_GLUTTONY)
#define SIG_MOTIF 3
#define SIG_COLOR vec3(1.0, 0.3, 0.3)
#define SIG_SPEED 0.9
#define SIG_COUNT 2.0
#elif defined(_SIGNATURE_NEXUS)
#define SIG_MOTIF 2
#define SIG_COLOR vec3(0.7, 0.4, 1.0)
#define SIG_SPEED 0.3
#define SIG_COUNT 12.0
#elif defined(_SIGNATURE_ALCHEMY)
#define SIG_MOTIF 4
#define SIG_COLOR vec3(0.8, 1.0, 0.4)
#define SIG_SPEED 0.7
#define SIG_COUNT 3.0
#elif defined(_SIGNATURE_RADIANCE)
#define SIG_MOTIF 1
#define SIG_COLOR vec3(1.0, 0.9, 0.5)
#define SIG_SPEED 0.15
#define SIG_COUNT 18.0
#elif defined(_SIGNATURE_MESSENGER)
#define SIG_MOTIF 5
#define SIG_COLOR vec3(0.6, 0.85, 1.0)
#define SIG_SPEED 0.18
#define SIG_COUNT 14.0
#elif defined(_SIGNATURE_MARTYR)
#define SIG_MOTIF 3
#define SIG_COLOR vec3(1.0, 0.7, 0.5)
#define SIG_SPEED 0.5
#define SIG_COUNT 2.0
#elif defined(_SIGNATURE_PRIESTESS)
#define SIG_MOTIF 3
#define SIG_COLOR vec3(0.8, 0.85, 1.0)
#define SIG_SPEED 0.4
#define SIG_COUNT 4.0
#elif defined(_SIGNATURE_IMP)
#define SIG_MOTIF 5
#define SIG_COLOR vec3(1.0, 0.4, 0.1)
#define SIG_SPEED 0.3
#define SIG_COUNT 20.0
#elif defined(_SIGNATURE_SALVAGER)
#define SIG_MOTIF 4
#define SIG_COLOR vec3(1.0, 0.6, 0.3)
#define SIG_SPEED 0.45
#define SIG_COUNT 2.0
#elif defined(_SIGNATURE_BEAR)
#define SIG_MOTIF 3
#define SIG_COLOR vec3(1.0, 0.75, 0.3)
#define SIG_SPEED 0.35
#define SIG_COUNT 3.0
#elif defined(_SIGNATURE_IDOL)
#define SIG_MOTIF 4
#define SIG_COLOR vec3(0.4, 1.0, 0.7)
#define SIG_SPEED 0.35
#define SIG_COUNT 2.0
#elif defined(_SIGNATURE_GOLEM)
#define SIG_MOTIF 2
#define SIG_COLOR vec3(1.0, 0.6, 0.2)
#define SIG_SPEED 0.25
#define SIG_COUNT 6.0
#elif defined(_SIGNATURE_ROAR)
#define SIG_MOTIF 2
#define SIG_COLOR vec3(1.0, 0.45, 0.2)
#define SIG_SPEED 0.9
#define SIG_COUNT 5.0
#elif defined(_SIGNATURE_NEMESIS)
#define SIG_MOTIF 1
#define SIG_COLOR vec3(0.8, 0.3, 1.0)
#define SIG_SPEED -0.3
#define SIG_COUNT 11.0
#elif defined(_SIGNATURE_DANCER)
#define SIG_MOTIF 4
#define SIG_COLOR vec3(1.0, 0.5, 0.8)
#define SIG_SPEED 0.8
#define SIG_COUNT 4.0
#elif defined(_SIGNATURE_TEMPLE)
#define SIG_MOTIF 1
#define SIG_COLOR vec3(1.0, 0.8, 0.4)
#define SIG_SPEED 0.1
#define SIG_COUNT 12.0
#define SIG_PHOENIX 1
#elif defined(_SIGNATURE_SCRAPYARD)
#define SIG_MOTIF 4
#define SIG_COLOR vec3(0.9, 0.5, 0.25)
#define SIG_SPEED 0.3
#define SIG_COUNT 3.0
#elif defined(_SIGNATURE_GOLDDRAGON)
#define SIG_MOTIF 5
#define SIG_COLOR vec3(1.0, 0.8, 0.3)
#define SIG_SPEED 0.22
#define SIG_COUNT 22.0
#elif defined(_SIGNATURE_GOLDKNIGHT)
#define SIG_MOTIF 4
#define SIG_COLOR vec3(1.0, 0.85, 0.45)
#define SIG_SPEED 0.4
#define SIG_COUNT 2.0
#elif defined(_SIGNATURE_REPAIR)
#define SIG_MOTIF 4
#define SIG_COLOR vec3(0.4, 0.8, 1.0)
#define SIG_SPEED 1.1
#define SIG_COUNT 5.0
#elif defined(_SIGNATURE_IGNITE)
#define SIG_MOTIF 4
#define SIG_COLOR vec3(1.0, 0.5, 0.1)
#define SIG_SPEED 0.9
#define SIG_COUNT 3.0
#elif defined(_SIGNATURE_ARCHMAGE)
#define SIG_MOTIF 2
#define SIG_COLOR vec3(0.4, 0.6, 1.0)
#define SIG_SPEED 0.35
#define SIG_COUNT 9.0
#elif defined(_SIGNATURE_DEMONBOUND)
#define SIG_MOTIF 5
#define SIG_COLOR vec3(1.0, 0.2, 0.15)
#define SIG_SPEED 0.28
#define SIG_COUNT 18.0
#elif defined(_SIGNATURE_IXIALA)
#define SIG_MOTIF 2
#define SIG_COLOR vec3(0.3, 0.9, 0.9)
#define SIG_SPEED 0.2
#define SIG_COUNT 8.0
#elif defined(_SIGNATURE_SERAPHINA)
#define SIG_MOTIF 1
#define SIG_COLOR vec3(1.0, 1.0, 0.9)
#define SIG_SPEED 0.12
#define SIG_COUNT 16.0
#elif defined(_SIGNATURE_PESTILENCE)
#define SIG_MOTIF 5
#define SIG_COLOR vec3(0.6, 0.9, 0.2)
#define SIG_SPEED 0.1
#define SIG_COUNT 16.0
#elif defined(_SIGNATURE_ADELAIDE)
#define SIG_MOTIF 3
#define SIG_COLOR vec3(0.75, 0.5, 1.0)
#define SIG_SPEED 0.3
#define SIG_COUNT 3.0
#elif defined(_SIGNATURE_CLEANUP)
#define SIG_MOTIF 2
#define SIG_COLOR vec3(0.5, 1.0, 0.9)
#define SIG_SPEED 0.6
#define SIG_COUNT 8.0
#elif defined(_SIGNATURE_FUTURE)
#define SIG_MOTIF 1
#define SIG_COLOR vec3(0.5, 0.9, 1.0)
#define SIG_SPEED 0.45
#define SIG_COUNT 20.0
#elif defined(_SIGNATURE_STARTOVER)
#define SIG_MOTIF 2
#define SIG_COLOR vec3(0.9, 0.95, 1.0)
#define SIG_SPEED -0.5
#define SIG_COUNT 7.0
#elif defined(_SIGNATURE_LANCE)
#define SIG_MOTIF 4
#define SIG_COLOR vec3(0.9, 0.95, 1.0)
#define SIG_SPEED 1.3
#define SIG_COUNT 2.0
#elif defined(_SIGNATURE_AZURIS)
#define SIG_MOTIF 3
#define SIG_COLOR vec3(0.3, 0.6, 1.0)
#define SIG_SPEED 0.45
#define SIG_COUNT 3.0
#else
#define SIG_MOTIF 0
#endif

float FoilHash(vec2 cell) {
  vec3 p = fract(vec3(cell.xyx) * 0.1031);
  p += dot(p, p.yzx + 33.33);
  return fract((p.x + p.y) * p.z);
}

// A rainbow around the hue circle, cheap enough for every pixel.
vec3 Spectrum(float hue) {
  return 0.5 + 0.5 * cos(6.2831853 * (hue + vec3(0.0, 0.33, 0.67)));
}

// Twinkling points on a grid of `cells` across, shifted by `drift`.
float Sparkles(vec2 uv, float cells, float rarity, float clock) {
  vec2 grid = uv * cells;
  vec2 cell = floor(grid);
  float seed = FoilHash(cell);
  vec2 centre = cell + 0.25 + 0.5 * vec2(seed, fract(seed * 7.31));
  float near = max(0.0, 1.0 - length(grid - centre) * 2.2);
  float blink = 0.5 + 0.5 * sin(clock * (2.0 + seed * 5.0) + seed * 40.0);
  return step(rarity, seed) * near * near * blink;
}

#if SIG_MOTIF != 0
// The signature's own light, centred on `origin` and shaped by `points`, both in card texture
// coordinates corrected for the card's 5:7 shape.
float Motif(vec2 uv, vec2 origin, vec4 points, float clock) {
  vec2 aspect = vec2(1.0, 1.4);
  vec2 d = (uv - origin) * aspect;
  float reach = length(d);
#if SIG_MOTIF == 1
  // Rays turning about the origin.
  float angle = atan(d.y, d.x);
  float rays = pow(0.5 + 0.5 * cos(angle * SIG_COUNT + clock * SIG_SPEED * 6.0), 6.0);
  return rays * exp(-reach * 2.6) * 1.4 + exp(-reach * 9.0) * 0.6;
#elif SIG_MOTIF == 2
  // Rings that spread from the origin.
  float wave = fract(reach * SIG_COUNT - clock * SIG_SPEED);
  float ring = smoothstep(0.0, 0.08, wave) * smoothstep(0.3, 0.08, wave);
  return ring * exp(-reach * 3.2) * 1.2;
#elif SIG_MOTIF == 3
  // A breathing halo; a signature given radii rather than points has them in `points.xy`.
  vec2 radii = points.z == 0.0 && points.w == 0.0 && points.x > 0.0 ? points.xy * aspect
                                                                   : vec2(0.22, 0.22 * 1.4);
  float oval = length(d / max(radii, vec2(0.02)));
  float pulse = 0.75 + 0.25 * sin(clock * SIG_SPEED * 4.0);
  float rim = exp(-abs(oval - 1.0) * 5.0) * pulse;
  return rim * 1.2 + exp(-oval * oval * 2.0) * 0.3 * SIG_COUNT / 3.0;
#elif SIG_MOTIF == 4
  // A beam from one point to the other with light running along it; points that coincide draw
  // it upright through the origin.
  vec2 from = points.xy;
  vec2 to = points.zw;
  if (distance(from, to) < 0.01) {
    from = origin + vec2(-0.12, -0.3);
    to = origin + vec2(0.12, 0.3);
  }
  vec2 along = (to - from) * aspect;
  vec2 rel = (uv - from) * aspect;
  float t = clamp(dot(rel, along) / max(dot(along, along), 1e-4), 0.0, 1.0);
  float off = length(rel - along * t);
  float run = fract(t * SIG_COUNT - clock * SIG_SPEED);
  float beam = exp(-off * 70.0) * (0.6 + 0.8 * smoothstep(0.6, 1.0, run));
  return beam + exp(-off * 14.0) * 0.35 + exp(-reach * 8.0) * 0.4;
#else
  // Motes rising from the origin, or falling when the speed is below 0.
  vec2 flow = vec2(uv.x * SIG_COUNT * 0.5, uv.y * SIG_COUNT * 0.35 - clock * SIG_SPEED * 4.0);
  vec2 cell = floor(flow);
  float seed = FoilHash(cell);
  vec2 centre = cell + vec2(seed, fract(seed * 5.7));
  float mote = max(0.0, 1.0 - length(flow - centre) * 3.0);
  return mote * mote * step(0.55, seed) * 1.6 * exp(-reach * 1.6) + exp(-reach * 6.0) * 0.3;
#endif
}
#endif

// The foil over a card whose art shows `art`, with the masks `regions`, at `uv`, seen from `sight`
// (the shimmer's offset) at `clock` seconds.
vec4 Foil(vec2 uv, vec3 art, vec3 regions, vec2 sight, float clock) {
  vec2 card = vec2(uv.x, 1.0 - uv.y);
  float artMask = regions.r;
  vec2 edge = min(card, 1.0 - card);
  float border = _Border * (1.0 - step(_BorderWidth.x, edge.x) * step(_BorderWidth.y, edge.y));

  float tilt = _Tilt * (sight.x + sight.y * 0.6);
  float lum = dot(art, vec3(0.299, 0.587, 0.114));
  float diagonal = card.x * 0.8 + card.y;
  // A soft band of light that slides across as the card tilts.
  float sheen = _Sheen * exp(-pow((diagonal - 0.9 - tilt * 0.6) * 3.2, 2.0));
  float reach = min(_FarEffect, 1.5);
  if (_HasDepth > 0.5) {
    // The art's own depth, near white: the foil gathers in the distance and leaves what stands
    // near clear, as "_NearEffect" says.
    vec2 inArt = (card - _LiveArtRect.xy) / max(_LiveArtRect.zw, vec2(1e-3));
    float near = texture(_DepthMap, vec2(inArt.x, 1.0 - inArt.y)).r;
    reach = mix(reach, _NearEffect, pow(clamp(near, 0.0, 1.0), _DepthCurve) * _Recess * 2.0);
  }
  // Lines along the art's own shapes, as though pressed into the foil.
  float contour = abs(fract(lum * 7.0 + tilt * 0.3) - 0.5);
  float lines = _ArtLines * (1.0 - smoothstep(0.03, 0.1, contour));

  // Each style has its own light, but the dear pieces are worked once, with the arguments of the
  // style in use: the rainbow, the sparkles and the wave. A software rasteriser runs every branch
  // of an if for every pixel, so five styles with a rainbow and sparkles each cost five of each.
  int style = int(_Style + 0.5);
  bool holo = style == 0;
  bool reverse = style == 1;
  bool etched = style == 2;
  bool cosmos = style == 3;
  float column = floor(card.x * 70.0);
  vec3 rainbow = Spectrum(holo      ? diagonal * _Bands * 0.25 + tilt * 0.35 + lum * 0.4
                          : reverse ? diagonal * _Bands * 0.3 - tilt * 0.4
                          : etched  ? diagonal * 0.8 + tilt * 0.3
                                    : column * 0.031 + tilt * 0.5);
  vec2 far = card + sight * _Parallax;
  float sparkles = Sparkles(holo ? card + sight * 0.05 : reverse ? card + sight * 0.04 : far,
                            holo ? 90.0 : reverse ? 120.0 : 60.0,
                            holo ? 0.93 : reverse ? 0.9 : 0.85, clock);
  float wave = sin(etched ? card.y * _GrainLines * 6.2831853 + lum * 3.0
                          : card.x * 5.0 + card.y * 3.0 + tilt);

  vec3 light;
  float darken = 0.0;
  if (holo) {
    light = artMask * reach * _Iridescence * rainbow * (0.28 + 0.6 * sheen + 0.35 * lines);
    light += artMask * _Glitter * sparkles * 0.9;
  } else if (reverse) {
    float shine = regions.g;
    light = shine * reach * _Iridescence * rainbow * (0.3 + 0.9 * sheen);
    light += shine * _Glitter * sparkles * 0.7;
  } else if (etched) {
    float grain = 0.5 + 0.5 * wave;
    float pressed = max(lines, 0.35) * (0.6 + 0.4 * grain * _Grain);
    vec3 metal = mix(vec3(1.0, 0.82, 0.45), rainbow, 0.35);
    light = artMask * reach * metal * pressed * (0.35 + 1.1 * sheen);
    darken = artMask * _Exposure * 2.0;
  } else if (cosmos) {
    float stars = sparkles + Sparkles(far * 1.7 + 0.3, 60.0, 0.9, clock);
    vec3 nebula = mix(vec3(0.35, 0.12, 0.7), vec3(0.1, 0.55, 0.95), 0.5 + 0.5 * wave);
    light = artMask * reach * (nebula * (0.25 + 0.45 * sheen) * (1.0 - lum * 0.6) + stars);
    darken = artMask * 0.12;
  } else {
    float seed = FoilHash(vec2(column, 7.0));
    float fall = fract(card.y * 1.6 - clock * (0.25 + seed * 0.35) + seed * 9.0);
    float streak = pow(fall, 10.0) * step(0.35, seed);
    light = artMask * (1.0 - regions.b) * reach * (rainbow * streak + rainbow * 0.16 * (0.4 + sheen));
  }
  // The cut edge catches a thin line of light, brightest where the sheen crosses it.
  light += border * (0.05 + 0.5 * sheen) * mix(vec3(1.0, 0.88, 0.6), Spectrum(diagonal + tilt), 0.4);
  // Letters catch the light at their rims as the sheen passes.
  light += regions.b * _LetterRim * sheen * 0.18 * vec3(1.0, 0.95, 0.85);

#if SIG_MOTIF != 0
  vec2 origin = _SignatureOrigin.xy;
  float motif = Motif(uv, origin, _SignaturePoints, clock);
  light += (artMask * 0.85 + 0.15) * motif * SIG_COLOR * (0.7 + 0.5 * sheen);
#ifdef SIG_PHOENIX
  vec2 shadowUv = (uv - origin) * vec2(1.6, 1.2) + 0.5;
  vec4 shadow = texture(_PhoenixShadow, clamp(shadowUv, 0.0, 1.0));
  light += artMask * shadow.a * SIG_COLOR * (0.4 + 0.8 * sheen);
#endif
#endif

  light *= _Strength;
  return vec4(light, clamp(darken, 0.0, 1.0));
}
