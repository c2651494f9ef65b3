#!/usr/bin/env bash
# The main job. Until the stand-in Outlook program and the first merge exist,
# this says what is built and runs nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "Corvane demo: the stand-in Outlook program (build/bin/outlook-sim) and the merge are not built yet,"
echo "so there is no main job to run. Built so far:"
ls build/lib 2>/dev/null | grep -v '^static$' | sed 's/^/  lib\//'
echo "Run ./build.sh test to exercise the platform, the stand-in Outlook and the add-in's first services."
