@shader Hidden/Quennath/Live Card Cache
// Draws one live card face into the four textures of its cache, all at once:
//   0 the art, with its requirement bands darkened into it;
//   1 what lies over the art, template layers and text, premultiplied;
//   2 how much of the art shows through that, per channel;
//   3 where a foil may show: red the art, green the frame, blue the text.
// So the card is 1 + 0 × 2. In the probe and region drawings every target holds the codes of the
// glyphs instead (exactly in the plain targets 2 and 3) on transparent black.
@include live_card/layers.glsl
@vectors _LiveStyleFill 16
@vectors _LiveStyleHalo 16
@vectors _LiveStyleParams 16
@vectors _LiveStyleExtra 16
@vectors _LiveAtlasInfo 12
@texture _LiveAtlas0 black
@texture _LiveAtlas1 black
@texture _LiveAtlas2 black
@texture _LiveAtlas3 black
@texture _LiveAtlas4 black
@texture _LiveAtlas5 black
@texture _LiveAtlas6 black
@texture _LiveAtlas7 black
@texture _LiveAtlas8 black
@texture _LiveAtlas9 black
@texture _LiveAtlas10 black
@texture _LiveAtlas11 black
@outputs 4
@depth-test off
@depth-write off
@cull off

varying vec2 card;

// Card units onto the target, the card's top edge at the target's top row.
vec4 OnTarget(vec2 p) { return vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.0, 1.0); }

// The glyph passes: which glyph quad this is, from its code.
flat varying ivec4 code;
varying vec2 field;

// Outside every clip volume: the quad draws nothing.
const vec4 kNowhere = vec4(2.0, 2.0, 2.0, 1.0);
// Down and to the right, in card units.
const vec2 kShadowOffset = vec2(0.0022, 0.0026);

#ifdef VERTEX
void Glyph(bool shown) {
  code = ivec4(inColor * 255.0 + 0.5);
  card = inUv.zw + ((code.r - 64) / 16 == 0 ? kShadowOffset : vec2(0.0));
  field = inUv.xy;
  gl_Position = shown ? OnTarget(inPosition.xy + (card - inUv.zw)) : kNowhere;
}
#endif

#ifdef FRAGMENT
float FieldAt(int slot, vec2 at) {
  if (slot == 0) return textureLod(_LiveAtlas0, at, 0.0).r;
  if (slot == 1) return textureLod(_LiveAtlas1, at, 0.0).r;
  if (slot == 2) return textureLod(_LiveAtlas2, at, 0.0).r;
  if (slot == 3) return textureLod(_LiveAtlas3, at, 0.0).r;
  if (slot == 4) return textureLod(_LiveAtlas4, at, 0.0).r;
  if (slot == 5) return textureLod(_LiveAtlas5, at, 0.0).r;
  if (slot == 6) return textureLod(_LiveAtlas6, at, 0.0).r;
  if (slot == 7) return textureLod(_LiveAtlas7, at, 0.0).r;
  if (slot == 8) return textureLod(_LiveAtlas8, at, 0.0).r;
  if (slot == 9) return textureLod(_LiveAtlas9, at, 0.0).r;
  if (slot == 10) return textureLod(_LiveAtlas10, at, 0.0).r;
  return textureLod(_LiveAtlas11, at, 0.0).r;
}

// How far inside the ink, in texels of the atlas, and how many texels a pixel spans.
// The fonts' sampling size: atlas texels to the em.
const float kSampledEm = 90.0;

vec2 Distance() {
  int slot = code.g;
  vec4 atlas = _LiveAtlasInfo[slot];
  vec2 across = dFdx(field) * atlas.xy;
  vec2 up = dFdy(field) * atlas.xy;
  float perPixel = sqrt(0.5 * (dot(across, across) + dot(up, up)));
  int style = (code.r - 64) % 16;
  float inside = (FieldAt(slot, field) - 0.5) * atlas.z + _LiveStyleExtra[style].x;
  return vec2(inside, max(perPixel, 1e-4));
}
#endif

@pass Layers
@vertex
void main() {
  card = inPosition.xy;
  gl_Position = OnTarget(card);
}

@fragment
void main() {
  if (_LiveCounts.z > 0.5) {
    outColor = outColor1 = outColor2 = outColor3 = vec4(0.0);
    return;
  }
  vec2 dx = dFdx(card);
  vec2 dy = dFdy(card);
  vec2 onArt = (card - _LiveArtRect.xy) / _LiveArtRect.zw;
  vec3 art = texture(_LiveArt, vec2(onArt.x, 1.0 - onArt.y)).rgb;
  vec3 over = vec3(0.0);
  vec3 keep = vec3(1.0);
  float frame = 0.0;
  int count = int(_LiveCounts.x + 0.5);
  int frameAt = -1;
  int boxAt = -1;
  for (int i = 0; i < 16; ++i) {
    if (i >= count) break;
    float kind = _LiveLayerParams[i].x;
    if (kind > 1.5 && kind < 2.5) frameAt = i;
    if (kind > 4.5) boxAt = i;
  }
  vec4 frameLayer = frameAt < 0 ? vec4(0.0) : FrameLayer(frameAt, card, dx, dy);
  vec4 boxLayer = boxAt < 0 ? vec4(0.0) : BoxLayer(boxAt, card, dx, dy);
  for (int i = 0; i < 16; ++i) {
    if (i >= count) break;
    vec4 params = _LiveLayerParams[i];
    if (params.x > 2.5 && params.x < 3.5) {
      vec4 box = _LiveLayerBox[i];
      float shown = Within((card - box.xy) / box.zw, max(abs(dx), abs(dy)) / box.zw) * params.y;
      art = mix(art, min(art, Tint(_LiveLayerColour[i])), shown);
      continue;
    }
    // A face takes its last frame and its last rounded box; earlier ones draw nothing.
    bool frameOrBox = (params.x > 1.5 && params.x < 2.5) || params.x > 4.5;
    if (frameOrBox && i != frameAt && i != boxAt) continue;
    vec4 layer = i == frameAt ? frameLayer : i == boxAt ? boxLayer : IconLayer(i, card, dx, dy);
    if (params.x > 0.5 && params.x < 1.5) {
      vec3 through = mix(vec3(1.0), layer.rgb, layer.a);
      over *= through;
      keep *= through;
    } else {
      over = layer.rgb * layer.a + over * (1.0 - layer.a);
      keep *= 1.0 - layer.a;
      bool isFrame = abs(_LiveLayerPart[i].x - kFramePart) < 0.5;
      frame = (isFrame ? layer.a : 0.0) + frame * (1.0 - layer.a);
    }
  }
  float through = (keep.r + keep.g + keep.b) / 3.0;
  outColor = vec4(art, 1.0);
  outColor1 = vec4(over, 1.0 - through);
  outColor2 = vec4(keep, 1.0);
  outColor3 = vec4(through, frame, 0.0, 1.0);
}

@pass Glyphs
// Shadows, then halos, then fills, each laid over what is there.
@blend one one-minus-src-alpha
@vertex
void main() {
  Glyph(_LiveCounts.z < 0.5);
}

@fragment
void main() {
  int style = (code.r - 64) % 16;
  int pass = (code.r - 64) / 16;
  vec4 params = _LiveStyleParams[style];
  vec2 seen = Distance();
  vec4 tint = pass == 2 ? _LiveStyleFill[style] : pass == 1 ? _LiveStyleHalo[style] : vec4(0.0, 0.0, 0.0, 0.55);
  float edge = pass == 2 ? 0.0 : -params.x;
  // Small text: a halo as wide as the strokes would drown them, so it fades out below about a dozen
  // pixels to the em, and the ink thickens by up to a quarter of a pixel to keep its weight.
  float em = kSampledEm / seen.y;
  if (pass == 1) tint.a *= smoothstep(6.0, 13.0, em);
  if (pass == 2) edge -= 0.25 * seen.y * (1.0 - smoothstep(8.0, 16.0, em));
  // A shadow is soft; ink and halo are as sharp as a pixel.
  float ramp = pass == 0 ? max(seen.y * 2.0, 3.0) : seen.y;
  float shown = clamp((seen.x - edge) / ramp + 0.5, 0.0, 1.0) * tint.a;
  // Requirement text lies under every layer after the requirement bands' text marker.
  if (params.w > 0.5) shown *= 1.0 - CoverFrom(int(_LiveCounts.y + 0.5), card);
  outColor = vec4(0.0);
  outColor1 = vec4(Tint(tint) * shown, shown);
  outColor2 = vec4(0.0, 0.0, 0.0, shown);
  outColor3 = vec4(0.0, 0.0, pass == 2 ? shown : 0.0, shown);
}

@pass GlyphRegions
// The probe and region drawings: the codes of the fills, over nothing.
@vertex
void main() {
  Glyph(_LiveCounts.z > 0.5 && (int(inColor.r * 255.0 + 0.5) - 64) / 16 == 2);
}

@fragment
void main() {
  vec2 seen = Distance();
  bool probing = _LiveCounts.z < 1.5;
  // A probe marks the ink; a region reaches half the field's spread past it, so words join up.
  float edge = probing ? 0.0 : -0.5 * _LiveAtlasInfo[code.g].z;
  if (seen.x < edge) discard;
  vec4 bytes = vec4(code) / 255.0;
  outColor = outColor1 = vec4(ToLinear(bytes.rgb), bytes.a);
  outColor2 = outColor3 = bytes;
}
