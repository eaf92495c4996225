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

// Opaque, since some desktops show through a window's alpha. BALANCED lays the exposure, colour
// filter and white balance of the window's volumes over the picture on its way to the screen, and
// GRADED their contrast and saturation as well. Both are in a pass of linear light, so the picture
// arrives decoded by the driver, exactly, and leaves encoded here: the screen's buffer cannot be
// trusted to encode.
@pass Screen
@keywords - BALANCED GRADED
@fragment
@include color.glsl
@include grading.glsl

void main() {
  vec3 shown = texture(_MainTex, uv).rgb;
#if defined(BALANCED)
  shown = ToDisplay(mat3(_Balance) * shown);
#elif defined(GRADED)
  shown = ToDisplay(Saturated(Contrasted(mat3(_Balance) * shown, _Contrast), _Saturation));
#endif
  outColor = vec4(min(shown, 1.0), 1.0);
}
