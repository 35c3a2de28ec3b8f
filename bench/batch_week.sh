#!/bin/sh
# Time of a 7-day prediction for the satellites of list A of the default installation,
# whole process, in batch mode: access hours (simple and improved precision) and pass data.
# Usage: bench/batch_week.sh [path/to/nuvek919] [runs]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/src/app/nuvek919}
runs=${2:-20}
installation=$here/data/default/nuvek
out=$(mktemp)
trap 'rm -f "$out"' EXIT

measure() {
    label=$1
    shift
    start=$(date +%s.%N)
    i=0
    while [ "$i" -lt "$runs" ]; do
        "$program" --batch --hours 168 --start "2026-08-20 06:00" --dir "$installation" \
            --out "$out" "$@"
        i=$((i + 1))
    done
    end=$(date +%s.%N)
    lines=$(wc -l < "$out")
    echo "$label: $(echo "($end - $start) * 1000 / $runs" | bc -l | cut -c1-6) ms per run, $lines lines"
}

measure "mode 1, précision simple   " --mode 1
measure "mode 1, précision améliorée" --mode 1 --precision amelioree
measure "mode 2, précision simple   " --mode 2
