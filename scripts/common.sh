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
  if [[ ! -f $folder/build.ninja ]]; then
    say "Building the $preset build for the first time: some ten minutes on eight cores, counted below."
    cmake --preset "$preset" >&2
  fi
  cmake --build --preset "$preset" ${1:+--target "$@"} >&2
}
