# Shared by run.sh and test.sh: configure and build into build/<type>.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# kivora_build <build type> [targets...]: all targets when none are named.
kivora_build() {
  local type="$1"
  shift
  local dir="$ROOT/build/$type"
  local jobs
  jobs="$(nproc 2>/dev/null || echo 2)"
  if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type"
  fi
  local targets=()
  for target in "$@"; do
    targets+=(--target "$target")
  done
  cmake --build "$dir" --parallel "$jobs" "${targets[@]}"
}
