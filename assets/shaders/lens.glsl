// How far out of focus the scene is.
@texture _SceneDepth white
@vector _Unproject  // the four numbers of the projection that turn depth back into distance
@vector _Lens       // the focus distance, then the blur at infinity and the most blur

// The radius of the blur, in texels of the half-size picture.
float BlurRadius(float depth) {
  float z = depth * 2.0 - 1.0;
  float away = abs((_Unproject.x - z * _Unproject.y) / (z * _Unproject.z - _Unproject.w));
  return min(abs(1.0 - _Lens.x / max(away, 1e-4)) * _Lens.y, _Lens.z);
}
