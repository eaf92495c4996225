// Strips along outlines, placed in pixels, over a copy of the target.
@shader Hidden/Quennath/Outline
@texture _MainTex clear
@depth-write off
@cull off

// The axis that crosses the outline, and how far along it the pixel's centre is from the outline.
varying vec3 crossing;

@vertex
void main() {
  crossing = inUv.xyz;
  gl_Position = vec4(inPosition.xy * uTargetSize.zw * 2.0 - 1.0, inPosition.z, 1.0);
}

@fragment
void main() {
  float beyond = crossing.z > 0.0 ? crossing.z - 0.5 : crossing.z + 0.5;
  outColor = texture(_MainTex, (gl_FragCoord.xy + crossing.xy * beyond) * uTargetSize.zw);
}
