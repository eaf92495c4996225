@shader Hidden/Quennath/Blit
@texture _MainTex clear
@matrix _Balance  // exposure, white balance and colour filter in one
@float _Contrast 1
@float _Saturation 1
@include cover.glsl

@pass Stretch
@fragment
void main() {
  outColor = texture(_MainTex, uv);
}

// Opaque, since some desktops show through a window's alpha. GRADED lays the colour effects of the
// window's volumes over the picture on its way to the screen. Its pass is in linear light, so the
// picture arrives decoded by the driver, exactly, and leaves encoded here: the screen's buffer
// cannot be trusted to encode.
@pass Screen
@keywords - GRADED
@fragment
@include color.glsl
@include grading.glsl

void main() {
  vec3 shown = texture(_MainTex, uv).rgb;
#ifdef GRADED
  shown = ToDisplay(Saturated(Contrasted(mat3(_Balance) * shown, _Contrast), _Saturation));
#endif
  outColor = vec4(min(shown, 1.0), 1.0);
}
