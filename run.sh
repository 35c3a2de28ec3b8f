#!/usr/bin/env bash
# Builds NUVEK919 and starts it on its default installation. The installation is copied
# once to $NUVEK_HOME (default ~/.nuvek919) and never overwritten afterwards, so the
# operator's lists and settings survive rebuilds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/setup.sh"
"$here/tools/build.sh"
home=${NUVEK_HOME:-$HOME/.nuvek919}
if [ ! -e "$home/nuvek/nuvek939rt601.cfg" ]; then
  mkdir -p "$home"
  cp -rn "$here/data/default/." "$home/"
  mkdir -p "$home/nuvek/reserve" "$home/nuvek/amatcom"
  # UTC = local time + offset: take the offset from this machine's time zone.
  offset=$(date +%z | awk '{ s = substr($0, 1, 1) == "-" ? 1 : -1
                              print s * (substr($0, 2, 2) + substr($0, 4, 2) / 60) }')
  sed -i "1s/,\"[-0-9]*\",\"\"\r\$/,\"$offset\",\"\"\r/" "$home/nuvek/data/station91.dat"
fi
# The transponder file came after the first installations: a copy without it gets it (an
# operator who wants none empties it rather than deleting it).
if [ -d "$home/nuvek/elements" ] && [ ! -e "$home/nuvek/elements/transpon1.dat" ]; then
  cp "$here/data/default/nuvek/elements/transpon1.dat" "$home/nuvek/elements/"
fi
cd "$home/nuvek"
batch=0
for arg in "$@"; do [ "$arg" = "--batch" ] && batch=1; done
if [ $batch = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Pas d'écran: lancement sous Xvfb (:99)"
  Xvfb :99 -screen 0 1280x1024x24 >/dev/null 2>&1 &
  export DISPLAY=:99
  sleep 1
fi
exec "$here/build/src/app/nuvek919" --root "$home" "$@"
