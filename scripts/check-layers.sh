#!/usr/bin/env bash
# Checks the rules of the layers: the add-in (the subsystem folders and
# src/addin) includes only platform headers and its own, never the stand-ins
# of src/sim/ nor a third-party library; the platform never includes the add-in.
set -euo pipefail
cd "$(dirname "$0")/.."

addin=(src/common src/host src/recipients src/merge src/wizard src/filesources src/savedata
       src/preview src/donotsend src/settings src/legacy src/addin)
present=()
for d in "${addin[@]}"; do [ -d "$d" ] && present+=("$d"); done

status=0
if [ ${#present[@]} -gt 0 ]; then
  if hits=$(grep -rnE '#include[[:space:]]*[<"](sim/|pugixml|zip\.h|freexl|mdbtools|gsf/|curl/|sqlite3|nlohmann/)' "${present[@]}"); then
    echo "the add-in includes the stand-ins or a third-party library:"; echo "$hits"; status=1
  fi
fi
subsystems=$(printf '%s|' "${addin[@]#src/}"); subsystems=${subsystems%|}
if hits=$(grep -rnE "#include[[:space:]]*\"($subsystems)/" src/platform src/sim 2>/dev/null); then
  echo "the platform includes the add-in:"; echo "$hits"; status=1
fi
[ $status -eq 0 ] && echo "layers: ok"
exit $status
