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

// Whether card point p lies on layer i's box or within a pixel of it; f is where, across the box.
bool Near(int i, vec2 p, vec2 dx, vec2 dy, out vec2 f, out vec2 margin) {
  vec4 box = _LiveLayerBox[i];
  vec2 pixel = max(abs(dx), abs(dy));
  f = (p - box.xy) / box.zw;
  margin = pixel / box.zw;
  return !(any(lessThan(f, -margin)) || any(greaterThan(f, 1.0 + margin)));
}

// A layer's texel at f across its box: its uv slot's rectangle of its texture, and the change of
// that over a pixel.
vec2 PieceUv(int i, vec2 f) {
  vec4 rect = _LiveLayerUv[i];
  // The sheet is stored from its bottom row up.
  return rect.xy + vec2(f.x, 1.0 - f.y) * rect.zw;
}

vec2 PieceSpan(int i) { return _LiveLayerUv[i].zw / _LiveLayerBox[i].zw * vec2(1.0, -1.0); }

vec4 Tinted(int i, vec4 texel, vec2 f, vec2 margin) {
  vec4 tint = _LiveLayerColour[i];
  return vec4(texel.rgb * Tint(tint), texel.a * tint.a * _LiveLayerParams[i].y * Within(f, margin));
}

// Layer i at card point p, whose change over a pixel is dx and dy: straight colour and coverage.
// A software rasteriser pays for both sides of every branch that any pixel takes, in every turn of
// the loop over the layers; so a turn samples the icon sheet alone, and the card's one frame and
// one rounded box, whichever layers they are, are drawn once before the loop.
vec4 IconLayer(int i, vec2 p, vec2 dx, vec2 dy) {
  vec2 f, margin;
  if (!Near(i, p, dx, dy, f, margin)) return vec4(0.0);
  vec2 span = PieceSpan(i);
  return Tinted(i, textureGrad(_LiveIcons, PieceUv(i, f), dx * span, dy * span), f, margin);
}

vec4 FrameLayer(int i, vec2 p, vec2 dx, vec2 dy) {
  vec2 f, margin;
  if (!Near(i, p, dx, dy, f, margin)) return vec4(0.0);
  vec2 span = PieceSpan(i);
  return Tinted(i, textureGrad(_LiveFrame, PieceUv(i, f), dx * span, dy * span), f, margin);
}

vec4 BoxLayer(int i, vec2 p, vec2 dx, vec2 dy) {
  vec2 f, margin;
  if (!Near(i, p, dx, dy, f, margin)) return vec4(0.0);
  return RoundedBox(i, p, max(abs(dx), abs(dy)));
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
