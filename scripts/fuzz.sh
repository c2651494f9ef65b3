#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a
# short, bounded time (FUZZ_SECONDS, 20 by default) from its seed corpus
# (fuzz/<area>/seeds/<target>/).
# A crash fails the run; its input is left in build-fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
jobs=$(nproc 2>/dev/null || echo 4)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF >/dev/null
mapfile -t targets < build-fuzz/fuzz-targets.txt
[ ${#targets[@]} -eq 0 ] && { echo "fuzz: no targets"; exit 0; }
cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"

status=0
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  crashes=build-fuzz/crashes/$t
  mkdir -p "$corpus" "$crashes"
  seeds=()
  for d in fuzz/*/seeds/"$t"; do
    [ -d "$d" ] && seeds+=("$d")
  done
  echo "fuzz: $t for ${seconds}s"
  if ! build-fuzz/bin/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$crashes/" "$corpus" "${seeds[@]}" >"build-fuzz/$t.log" 2>&1; then
    echo "fuzz: $t failed; see build-fuzz/$t.log and $crashes/" >&2
    tail -n 30 "build-fuzz/$t.log" >&2
    status=1
  fi
done
exit $status
