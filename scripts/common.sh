# Sourced by the other scripts: moves to the repository's root and gives them their shared steps.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

say() { printf '%s\n' "$*" >&2; }
fail() { say "$*"; exit 1; }

# build PRESET [TARGET...]: progress goes to standard error, leaving standard output to the caller.
build() {
  local preset=$1 folder=build
  shift
  [[ $preset == default ]] || folder=build/$preset
  scripts/setup
  [[ -f $folder/build.ninja ]] || cmake --preset "$preset" >&2
  cmake --build --preset "$preset" ${1:+--target "$@"} >&2
}
