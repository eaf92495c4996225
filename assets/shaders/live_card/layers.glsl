// The template layers of a live card, as `LiveCardFace::Apply` writes them. Card units run from 0
// at the left and top edges to 1 at the right and bottom. A layer's parameters are (kind, opacity,
// extra, extra); its kinds:
//   0 a piece of the icon sheet, tinted by its colour;  1 the same, multiplied over what is under it;
//   2 the frame;  3 a requirement band, darkening the art;  4 the cost icon, tinted;
//   5 the regulation box: a rounded box of its colour, outlined (width, radius) in its uv slot's.
@texture _LiveArt white
@texture _LiveFrame clear
@texture _LiveIcons clear
@vector _LiveCounts
@vector _LiveArtRect 0 0 1 1
@vectors _LiveLayerBox 16
@vectors _LiveLayerUv 16
@vectors _LiveLayerColour 16
@vectors _LiveLayerParams 16
@vectors _LiveLayerPart 16
@include color.glsl

// A card is 5 wide and 7 high: lengths across are multiplied by this to be lengths of height.
const float kHeightPerWidth = 0.71428573;
const float kFramePart = 3.0;

#ifdef FRAGMENT
// Inside the box, with its edges blended over a pixel.
float Within(vec2 f, vec2 pixel) {
  vec2 rim = clamp(min(f, 1.0 - f) / max(pixel, vec2(1e-6)) + 0.5, 0.0, 1.0);
  return rim.x * rim.y;
}

vec3 Tint(vec4 written) { return mix(written.rgb, ToLinear(written.rgb), uLinearSpace); }

// The rounded box of layer i at card point p: its colour and its coverage.
vec4 RoundedBox(int i, vec2 p, vec2 dp) {
  vec4 box = _LiveLayerBox[i];
  vec4 params = _LiveLayerParams[i];
  vec2 scale = vec2(kHeightPerWidth, 1.0);
  vec2 halfSize = 0.5 * box.zw * scale;
  float radius = min(params.w, min(halfSize.x, halfSize.y));
  vec2 q = abs((p - box.xy) * scale - halfSize) - (halfSize - radius);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
  float pixel = max(length(dp * scale), 1e-6);
  float inside = clamp(0.5 - d / pixel, 0.0, 1.0);
  float outline = clamp((d + params.z) / pixel + 0.5, 0.0, 1.0);
  vec3 colour = mix(Tint(_LiveLayerColour[i]), Tint(_LiveLayerUv[i]), outline);
  return vec4(colour, inside * _LiveLayerColour[i].a);
}

// Layer i at card point p, whose change over a pixel is dx and dy: straight colour and coverage.
// A rasteriser pays only for the branches that some pixel of a block takes, so a layer is sampled
// only near its box, and from its one texture.
vec4 Layer(int i, vec2 p, vec2 dx, vec2 dy) {
  vec4 box = _LiveLayerBox[i];
  vec4 params = _LiveLayerParams[i];
  vec2 pixel = max(abs(dx), abs(dy));
  vec2 f = (p - box.xy) / box.zw;
  vec2 margin = pixel / box.zw;
  if (any(lessThan(f, -margin)) || any(greaterThan(f, 1.0 + margin))) return vec4(0.0);
  if (params.x > 4.5) return RoundedBox(i, p, pixel);
  vec4 rect = _LiveLayerUv[i];
  // The sheet is stored from its bottom row up.
  vec2 uv = rect.xy + vec2(f.x, 1.0 - f.y) * rect.zw;
  vec2 span = rect.zw / box.zw * vec2(1.0, -1.0);
  vec4 texel;
  if (params.x > 1.5 && params.x < 2.5)
    texel = textureGrad(_LiveFrame, uv, dx * span, dy * span);
  else
    texel = textureGrad(_LiveIcons, uv, dx * span, dy * span);
  vec4 tint = _LiveLayerColour[i];
  return vec4(texel.rgb * Tint(tint), texel.a * tint.a * params.y * Within(f, margin));
}

// How much of the frame covers card point p, when it lies over requirement text: of the layers
// after that text's marker, only the frame reaches down the sides of the card to it.
float CoverFrom(int from, vec2 p) {
  int count = int(_LiveCounts.x + 0.5);
  int frame = -1;
  for (int i = from; i < count; ++i)
    if (abs(_LiveLayerParams[i].x - 2.0) < 0.5) frame = i;
  if (frame < 0) return 0.0;
  vec4 box = _LiveLayerBox[frame];
  vec2 f = (p - box.xy) / box.zw;
  vec4 rect = _LiveLayerUv[frame];
  vec2 uv = rect.xy + vec2(f.x, 1.0 - f.y) * rect.zw;
  return textureLod(_LiveFrame, uv, 0.0).a * _LiveLayerParams[frame].y;
}
#endif
