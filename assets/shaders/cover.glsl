// The state and the vertex stage of a pass that covers its target.
@depth-test off
@depth-write off
@cull off

varying vec2 uv;

@vertex
void main() {
  uv = inUv.xy;
  gl_Position = vec4(inPosition, 1.0);
}
