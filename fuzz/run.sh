#!/usr/bin/env bash
# Builds the fuzz targets with libFuzzer and the address and undefined behaviour
# sanitizers, then runs them for SECONDS seconds in all, half each: the bulletin reader on
# a fresh copy of the real bulletins, the list, station and screen file readers on the
# default installation's files. Exits non-zero on any finding; prints the number of
# executions of each.
# Usage: fuzz/run.sh SECONDS   (from any directory)
set -euo pipefail

seconds=${1:?usage: fuzz/run.sh SECONDS}
case $seconds in
'' | *[!0-9]*) echo "SECONDS must be a whole number" >&2; exit 2 ;;
esac

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$repo/build-fuzz
cxx=${CXX_FUZZ:-clang++-14}
command -v "$cxx" >/dev/null || cxx=clang++
mkdir -p "$build"

# build NAME SOURCES...: the fuzz target NAME from fuzz/NAME.cpp and the program's sources.
build() {
    local name=$1
    shift
    "$cxx" -std=c++20 -g -O1 -Wall -Wextra \
        -fsanitize=fuzzer,address,undefined,float-cast-overflow \
        -fno-sanitize-recover=undefined,float-cast-overflow \
        -I "$repo/src" "$repo/fuzz/$name.cpp" "${@/#/$repo/src/}" -o "$build/$name"
}

# run NAME SECONDS SEEDS...: runs a target from a fresh corpus of the seed files, so that
# runs are comparable.
run() {
    local name=$1 time=$2
    shift 2
    local corpus=$build/corpus-$name log=$build/$name.log status=0
    rm -rf "$corpus"
    mkdir -p "$corpus" "$build/artifacts"
    cp "$@" "$corpus/"
    "$build/$name" "$corpus" \
        -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" >"$log" 2>&1 ||
        status=$?
    local executions
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log" >&2
        echo "$name: finding after ${executions:-?} executions (exit $status); inputs in $build/artifacts" >&2
        return 1
    fi
    echo "$name: ${executions:-0} executions in ${time} s, no finding"
}

build bulletin_fuzz files/bulletin.cpp files/bulletin_contents.cpp files/omm.cpp \
    files/published_records.cpp core/format.cpp core/text_chars.cpp core/sgp4.cpp \
    core/sgp4_deep_space.cpp
build files_fuzz files/list_file.cpp files/station_file.cpp files/text_items.cpp \
    files/transponders.cpp files/omm.cpp files/bulletin.cpp files/published_records.cpp \
    core/text_chars.cpp \
    core/format.cpp core/calendar.cpp core/records.cpp core/observer.cpp \
    views/screen_layout.cpp

# The files target chooses its reader by the first byte: 0 station, 1 screen, 2 list,
# 4 transponders.
seeds=$build/seeds-files
rm -rf "$seeds"
mkdir -p "$seeds"
default=$repo/data/default/nuvek
{ printf '\0'; cat "$default/data/station91.dat"; } >"$seeds/station"
{ printf '\1'; cat "$default/data/ecran91.dat"; } >"$seeds/screen"
{ printf '\2'; cat "$default/data/satlist1A.dat"; } >"$seeds/listA"
{ printf '\3'; cat "$default/data/satlist1B.dat"; } >"$seeds/listB"
{ printf '\2'; cat "$default/elements/satnom1.DAT"; } >"$seeds/satnom"
{ printf '\4'; cat "$default/elements/transpon1.dat"; } >"$seeds/transponders"
{ printf '\4'; cat "$repo/tests/data/transponders/transpon1.dat"; } >"$seeds/transponders-refused"

bulletins=()
while IFS= read -r -d '' file; do bulletins+=("$file"); done < <(
    find "$repo/data/bulletins" -maxdepth 1 -type f \( -name '*.TXT' -o -name '*.LOG' \) \
        ! -name SOURCE.txt -print0)
bulletins+=("$repo"/tests/data/omm/* "$default/elements/satnom1.csv")

half=$((seconds / 2))
run bulletin_fuzz $((seconds - half)) "${bulletins[@]}"
run files_fuzz "$half" "$seeds"/*
