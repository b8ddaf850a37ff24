#!/usr/bin/env bash
# Measures a cold scripts/test.sh: a fresh clone of HEAD in a temporary folder,
# ccache off, on the given number of cores (all by default). Prints the wall
# time and the CPU time of the build and of the whole run.
#   bench/cold_build.sh [cores]        e.g. bench/cold_build.sh 2
# With WARM=1 the clone uses ccache as scripts/test.sh does, and the hit rate
# of its build is printed: the case of CI building a second clone of a commit
# this machine has built before.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CORES="${1:-$(nproc)}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

git clone -q "$ROOT" "$WORK/kivora"
cd "$WORK/kivora"
CPUS="0-$((CORES - 1))"
if [[ "${WARM:-0}" == 1 ]]; then
  # This build's own counts, whatever else uses the cache meanwhile.
  export CCACHE_STATSLOG="$WORK/ccache-stats.log"
else
  export CCACHE_DISABLE=1
fi

run_timed() {
  local label="$1"
  shift
  /usr/bin/time -f "$label: %e s wall, %U s user, %S s system" taskset -c "$CPUS" "$@"
}

echo "Cold build of $(git rev-parse --short HEAD) on $CORES cores in $WORK"
run_timed "build" bash -c 'source scripts/common.sh; kivora_build RelWithDebInfo' >"$WORK/build.log" 2>&1 ||
  { tail -30 "$WORK/build.log"; exit 1; }
grep -E "^build:" "$WORK/build.log"
run_timed "tests" bash -c 'cd build/RelWithDebInfo && QT_QPA_PLATFORM=offscreen ctest --parallel '"$CORES"' >ctest.log 2>&1; tail -3 ctest.log' 2>&1
if [[ "${WARM:-0}" == 1 ]]; then
  ccache --show-log-stats | grep -E "Hits|Misses"
fi
