// The storm beneath and around the duel table: slow clouds, lit from within by the strikes that
// the lightning times. In reduced detail the clouds come from the half-size picture that the
// "QuennathStormSoft" pass keeps, and only the strikes are drawn at full size.
@shader Quennath/Table/Storm
@queue 1990
@float _FlashInterval 6.5
@float _FlashChance 0.45
@color _BoltGlow 0.72 0.8 1 1
@color _CloudLight 0.3 0.19 0.12 1
@color _CloudDark 0.03 0.02 0.016 1
@vector _CloudScale 16 10 0 0
@vectors _Strikes 3
@vectors _ShownStrikes 3
@float _ShownStrikeCount 0
@float _StormTime 0
@texture _QuennathStormSoft black
@texture _CloudNoise black
@keywords - QUENNATH_TABLE_REDUCED
@keywords - STRIKING

varying vec2 skyUv;
varying vec2 cloudUv;

@vertex
void main() {
  skyUv = inUv.xy;
  cloudUv = inUv.xy * _CloudScale.xy;
  gl_Position = uModelViewProjection * vec4(inPosition, 1.0);
}

@fragment
// Colour, and how thick the cloud is in alpha.
vec4 Clouds(vec2 at, float time) {
  // The second octave is turned, so that the two grids of the noise do not line up.
  vec2 turned = mat2(0.8, -0.6, 0.6, 0.8) * at * 2.3;
  float thick = texture(_CloudNoise, (at + vec2(time * 0.02, time * 0.007)) / 64.0).r * 0.65 +
                texture(_CloudNoise, (turned - vec2(time * 0.035, 0.0)) / 64.0).r * 0.35;
  thick = smoothstep(0.25, 0.85, thick);
  return vec4(mix(_CloudDark.rgb, _CloudLight.rgb, thick * thick), thick);
}

// A strike as the lightning shows it: (start, random number, flash, second flicker).
vec3 Strike(vec4 strike, float thick) {
  vec2 fall = vec2(fract(strike.y * 0.6180), 0.35 + 0.5 * fract(strike.y * 0.1373));
  vec2 away = (skyUv - fall) * vec2(_CloudScale.x / _CloudScale.y, 1.0);
  // A soft disc of light in the clouds, with no exponential to pay for.
  float reach = max(1.0 - dot(away, away) * 2.5, 0.0);
  float glow = reach * reach * (0.25 + thick);
  // A jagged bolt that falls from the strike's heart: two triangle waves make its zigzag.
  float down = fall.y - skyUv.y;
  float wander = 0.09 * (abs(fract(down * 9.0 + strike.y) - 0.5) - 0.25) +
                 0.035 * (abs(fract(down * 23.0 + strike.y * 2.0) - 0.5) - 0.25);
  float off = abs(skyUv.x - fall.x - wander * min(down * 6.0, 1.0)) * _CloudScale.x;
  float along = clamp(down * 20.0, 0.0, 1.0) * clamp(1.0 - down * 2.5, 0.0, 1.0);
  float bolt = clamp(1.0 - off * 20.0, 0.0, 1.0) * along;
  return _BoltGlow.rgb * strike.z * (glow * 1.6 + bolt * 2.0 + 0.03);
}

@pass Sky
@fragment
void main() {
#ifdef QUENNATH_TABLE_REDUCED
  vec4 clouds = texture(_QuennathStormSoft, gl_FragCoord.xy * uTargetSize.zw);
#else
  vec4 clouds = Clouds(cloudUv, _StormTime);
#endif
  vec3 light = clouds.rgb;
#ifdef STRIKING
  int shown = int(_ShownStrikeCount);
  for (int i = 0; i < shown; ++i) light += Strike(_ShownStrikes[i], clouds.a);
#endif
  outColor = vec4(light, 1.0);
}

@pass QuennathStormSoft
@depth-test off
@depth-write off
@fragment
void main() {
  outColor = Clouds(cloudUv, _StormTime);
}
