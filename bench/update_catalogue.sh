#!/bin/sh
# Time of an update from an OMM CSV of 12 000 records (the whole active catalogue's size)
# matched to list B, whole process, in batch mode, on a copy of the default installation.
# Usage: bench/update_catalogue.sh [path/to/nuvek919] [runs]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/src/app/nuvek919}
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
runs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$here/data/default/." "$work/"
mkdir -p "$work/nuvek/reserve" "$work/nuvek/amatcom"
# The amateur group, then made-up objects with catalogue numbers of this year's kind.
awk -F, 'NR == 1 { print; next } { rows[NR] = $0; n = NR }
    END { k = 0
          while (k < 12000) for (i = 2; i <= n && k < 12000; i++) {
              k++; line = rows[i]
              if (k > n - 1) { split(line, f, ","); f[1] = "OBJET " k; f[12] = 200000 + k
                               line = f[1]; for (j = 2; j <= 17; j++) line = line "," f[j] }
              print line } }' "$here/tests/data/omm/AMATEUR.csv" > "$work/catalogue.csv"
cd "$work/nuvek"
begin=$(date +%s.%N)
i=0
while [ "$i" -lt "$runs" ]; do
    "$program" --batch --update --source "$work/catalogue.csv" --root "$work" > /dev/null 2>&1
    i=$((i + 1))
done
end=$(date +%s.%N)
echo "mise à jour de $(($(wc -l < "$work/catalogue.csv") - 1)) jeux OMM: $(echo "($end - $begin) * 1000 / $runs" | bc -l | cut -c1-6) ms par calcul"
