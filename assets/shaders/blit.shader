@shader Hidden/Quennath/Blit
@texture _MainTex clear
@include cover.glsl

@pass Stretch
@fragment
void main() {
  outColor = texture(_MainTex, uv);
}

// Opaque, since some desktops show through a window's alpha.
@pass Screen
@fragment
void main() {
  outColor = vec4(texture(_MainTex, uv).rgb, 1.0);
}
