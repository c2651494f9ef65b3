#!/usr/bin/env bash
# ./build.sh        install missing packages, then build into build/
# ./build.sh test   build, then run the whole test suite (non-zero exit on any failure)
# ./build.sh demo   build, then run the main job on the built-in sample profile
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-build}
case "$mode" in build|test|demo) ;; *) echo "usage: ./build.sh [test|demo]" >&2; exit 2 ;; esac

scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_WERROR=ON >/dev/null
cmake --build build -j "$jobs"

case "$mode" in
  test)
    # The fuzzers run first (briefly, bounded), so ctest's summary closes the output.
    scripts/fuzz.sh
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  demo) scripts/demo.sh ;;
esac
