#!/usr/bin/env bash
# Builds the readers' libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds,
# as many at once as the second argument says (three by default).
# Findings and logs go to build/fuzz/<target>/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_EACH="${1:?usage: scripts/fuzz.sh <seconds> [targets at once]}"
AT_ONCE="${2:-3}"
DIR="$ROOT/build/fuzz"

if ! command -v clang++ >/dev/null; then
  echo "The fuzz targets need clang with libFuzzer (Debian package clang)." >&2
  exit 1
fi

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKIVORA_FUZZ=ON -DKIVORA_BUILD_TESTS=OFF -DKIVORA_BUILD_BENCH=OFF >/dev/null
TARGETS=(zip_fuzzer xlsx_fuzzer csv_fuzzer xlsx_file_fuzzer backup_fuzzer backup_tables_fuzzer
  photo_target_fuzzer)
cmake --build "$DIR" --target "${TARGETS[@]}"

python3 "$ROOT/bench/fuzz/make_starting_inputs.py" "$DIR"

status=0
for target in "${TARGETS[@]}"; do
  while (($(jobs -rp | wc -l) >= AT_ONCE)); do
    wait -n || status=1
  done
  work="$DIR/$target"
  mkdir -p "$work/corpus" "$work/findings"
  (
    cd "$work/findings"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$DIR/bench/fuzz/$target" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2560 -timeout=20 \
      -max_len=65536 -print_final_stats=1 "$work/corpus" "$DIR/starting_inputs/${target%_fuzzer}" >"$work/log.txt" 2>&1
  ) &
done
while (($(jobs -rp | wc -l) > 0)); do
  wait -n || status=1
done
for target in "${TARGETS[@]}"; do
  echo "== $target"
  grep -E "stat::number_of_executed_units|ERROR|SUMMARY|crash-|timeout-|oom-" "$DIR/$target/log.txt" || true
done
exit "$status"
