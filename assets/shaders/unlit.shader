@shader Quennath/Unlit
@texture _MainTex white
@color _Color 1 1 1 1
@float _SrcBlend 1
@float _DstBlend 0
@float _ZWrite 1
@float _ZTest 4
@float _Cull 2
@blend _SrcBlend _DstBlend
@depth-write _ZWrite
@depth-test _ZTest
@cull _Cull

varying vec2 uv;
varying vec4 tint;

@vertex
@include color.glsl

void main() {
  uv = inUv.xy;
  tint = PassColor(inColor) * _Color;
  gl_Position = uModelViewProjection * vec4(inPosition, 1.0);
}

@fragment
void main() {
  outColor = texture(_MainTex, uv) * tint;
}
