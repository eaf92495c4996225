// The one full-size pass of post-processing.
@shader Hidden/Quennath/Develop
@texture _MainTex clear
@texture _Glow black
@texture _Defocused clear
@vector _GlowTint
@matrix _Balance  // exposure, white balance and colour filter in one
@float _Contrast 1
@float _Saturation 1
@float _Translucent 0
@keywords - BLOOM
@keywords - DEFOCUS
@keywords - NEUTRAL_TONE FILMIC_TONE
@include lens.glsl
@include cover.glsl

@fragment
@include color.glsl
@include grading.glsl

void main() {
  vec4 scene = texture(_MainTex, uv);
#ifdef DEFOCUS
  float radius = BlurRadius(texture(_SceneDepth, uv).r);
  scene = mix(scene, texture(_Defocused, uv), smoothstep(0.4, 1.2, radius));
#endif
  float coverage = mix(1.0, clamp(scene.a, 1e-4, 1.0), _Translucent);
  vec3 light = scene.rgb / coverage;
#ifdef BLOOM
  light += texture(_Glow, uv).rgb * _GlowTint.rgb;
#endif
  light = Saturated(Contrasted(mat3(_Balance) * light, _Contrast), _Saturation);
#if defined(NEUTRAL_TONE)
  light = NeutralToneMap(light);
#elif defined(FILMIC_TONE)
  light = FilmicToneMap(light);
#endif
  // The interface expects colour that was multiplied by alpha after it was encoded.
  outColor = vec4(light * ToLinear(vec3(coverage)), coverage);
}
