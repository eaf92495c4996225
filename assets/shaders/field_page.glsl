// A page of distances whose texture holds only its lower rows: a place on the page's whole square,
// whose side is the texture's width, moves up by the side over the rows held. That is a power of
// two, so the sample falls on exactly the texels it would on the whole square.
vec2 OnStoredPage(sampler2D page, vec2 onSquare) {
  ivec2 stored = textureSize(page, 0);
  return vec2(onSquare.x, onSquare.y * (float(stored.x) / float(stored.y)));
}
