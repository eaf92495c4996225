@shader Hidden/Quennath/Blit
@texture _MainTex clear
@include cover.glsl

@pass Stretch
@fragment
void main() {
  outColor = texture(_MainTex, uv);
}

// Texel for pixel, which spares the filtering, and opaque.
@pass Screen
@fragment
void main() {
  outColor = vec4(texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0).rgb, 1.0);
}
