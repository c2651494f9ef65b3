#!/usr/bin/env bash
# The demo: the stand-in Outlook (build/bin/outlook-sim) on a fresh copy of
# the built-in sample profile, with the add-in (build/lib/Corvane_2007.so)
# registered as regsvr32 would, running a short scenario. It prints what
# Outlook did; a failed step or an add-in that does not load fails the demo.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${CORVANE_BUILD_DIR:-build}  # another build folder may be named
sim=$build/bin/outlook-sim
library=$build/lib/Corvane_2007.so
scenario=apps/outlook-sim/sample/demo-scenario.txt
for f in "$sim" "$library"; do
  [ -e "$f" ] || { echo "demo: $f is not built (run ./build.sh)" >&2; exit 1; }
done

profile=$(mktemp -d "${TMPDIR:-/tmp}/corvane-demo.XXXXXX")
trap 'rm -rf "$profile"' EXIT
rmdir "$profile"  # init makes the folder itself

echo "== outlook-sim init (the sample profile)"
"$sim" --profile "$profile" init
echo "== outlook-sim register $library"
"$sim" --profile "$profile" register "$library"
echo "== outlook-sim run $scenario"
"$sim" --profile "$profile" run "$scenario"
echo "== outlook-sim ls \"Sent Items\""
"$sim" --profile "$profile" ls "Sent Items"
echo "== the message as sent"
sed -n '/^Subject:/p;/^To:/p' "$profile"/outgoing/*.eml
