#!/bin/sh
# Time of the Moon-phase calendar, whole process, in batch mode: six phases searched on
# the Sun's and the Moon's true places, the eclipse forecast included.
# Usage: bench/phase_calendar.sh [path/to/nuvek919] [runs]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/src/app/nuvek919}
runs=${2:-20}
installation=$here/data/default/nuvek

for start in "2026-08-01 00:00" "2027-07-01 00:00"; do
    begin=$(date +%s.%N)
    i=0
    while [ "$i" -lt "$runs" ]; do
        "$program" --batch --phases --start "$start" --dir "$installation" --out /dev/null
        i=$((i + 1))
    done
    end=$(date +%s.%N)
    echo "calendrier du $start: $(echo "($end - $begin) * 1000 / $runs" | bc -l | cut -c1-6) ms par calcul"
done
