#!/usr/bin/env bash
# The main job. Until the stand-in Outlook program and the first merge exist,
# this says what is built and runs nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "Corvane demo: the stand-in Outlook program (build/bin/outlook-sim) is not built yet."
echo "What exists is the platform foundation; run ./build.sh test to exercise it."
ls build/lib 2>/dev/null | sed 's/^/  built: lib\//'
