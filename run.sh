#!/usr/bin/env bash
# Builds NUVEK919 and starts it. The program makes the operator's installation on its first
# start, a copy of the default installation in $NUVEK_HOME (default ~/.nuvek919), and never
# overwrites it afterwards, so the operator's lists and settings survive rebuilds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/setup.sh"
"$here/tools/build.sh"
batch=0
for arg in "$@"; do [ "$arg" = "--batch" ] && batch=1; done
if [ $batch = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Pas d'écran: lancement sous Xvfb (:99)"
  Xvfb :99 -screen 0 1280x1024x24 >/dev/null 2>&1 &
  export DISPLAY=:99
  sleep 1
fi
exec "$here/build/src/app/nuvek919" "$@"
