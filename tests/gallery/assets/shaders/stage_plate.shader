@shader Gallery/Plate
@queue 3000
// Half the width, half the height, the corner radius and the width of the rim.
@vector _Shape 1 1 0.1 0.03
// How far the halo reaches, and how strong the rays and the engraved rings are.
@vector _Ornament 0 0 0 0
@color _Middle 0 0 0 1
@color _Edge 0 0 0 1
@color _Rim 1 1 1 1
@color _Halo 0 0 0 0
@keywords - ORNATE
@blend one one-minus-src-alpha
@depth-write off

varying vec2 place;

@vertex
void main() {
  place = inPosition.xy;
  gl_Position = uModelViewProjection * vec4(inPosition, 1.0);
}

@fragment
vec4 Premultiplied(vec4 color) { return vec4(color.rgb * color.a, color.a); }

void main() {
  vec2 corner = abs(place) - _Shape.xy + _Shape.z;
  float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - _Shape.z;
  float sharpness = 2.0 / (fwidth(place.x) + fwidth(place.y));

  float middle = max(1.0 - length(place / _Shape.xy) * 0.85, 0.0);
  vec4 color = mix(Premultiplied(_Edge), Premultiplied(_Middle), middle * middle);
#ifdef ORNATE
  vec2 heading = normalize(place + 1e-5);
  // Each doubling of the angle doubles the rays.
  for (int step = 0; step < 4; ++step)
    heading = vec2(heading.x * heading.x - heading.y * heading.y, 2.0 * heading.x * heading.y);
  color.rgb *= 1.0 + _Ornament.y * clamp(heading.x * 4.0, -1.0, 1.0);
  float ring = abs(abs(length(place) - 0.86 * min(_Shape.x, _Shape.y)) - 0.04 * _Shape.y);
  color.rgb += _Rim.rgb * _Ornament.z * clamp(1.0 - ring * sharpness, 0.0, 1.0);
#endif
  color = mix(color, Premultiplied(_Rim), clamp((outside + _Shape.w) * sharpness + 0.5, 0.0, 1.0));

  float halo = clamp(1.0 - outside / max(_Ornament.x, 1e-4), 0.0, 1.0);
  outColor = mix(color, Premultiplied(_Halo) * halo * halo * halo,
                 clamp(outside * sharpness + 0.5, 0.0, 1.0));
}
