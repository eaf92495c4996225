@shader Quennath/Lit
@texture _MainTex white
@color _Color 1 1 1 1
@color _EmissionColor 0 0 0 1
@float _Smoothness 0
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
varying vec3 worldNormal;
varying vec3 towardEye;

@vertex
@include color.glsl

void main() {
  uv = inUv.xy;
  tint = PassColor(inColor) * _Color;
  worldNormal = uNormalMatrix * inNormal;
  towardEye = uCameraPosition - (uModel * vec4(inPosition, 1.0)).xyz;
  gl_Position = uModelViewProjection * vec4(inPosition, 1.0);
}

@fragment
@include lighting.glsl

void main() {
  vec4 surface = texture(_MainTex, uv) * tint;
  vec3 normal = worldNormal * inversesqrt(max(dot(worldNormal, worldNormal), 1e-30));
  vec3 glint = SunGlint(normal, normalize(towardEye), _Smoothness);
  outColor = vec4(surface.rgb * DiffuseLight(normal) + glint + _EmissionColor.rgb, surface.a);
}
