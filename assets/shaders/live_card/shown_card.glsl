// A live card from its cache's textures: the art, the template layers and text over it (colours
// multiplied by their alpha), and how much of the art those layers let through.
vec4 ShownCard(vec4 art, vec4 over, vec4 keep) {
  vec3 colour = art.rgb * keep.rgb + over.rgb;
  float alpha = clamp(art.a + over.a * (1.0 - art.a), 0.0, 1.0);
  return vec4(colour, alpha);
}
