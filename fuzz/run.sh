#!/usr/bin/env bash
# Builds the bulletin reader's fuzz target with libFuzzer and the address and undefined
# behaviour sanitizers, then runs it for SECONDS seconds on a fresh copy of the real
# bulletins. Exits non-zero on any finding; prints the number of executions.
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
"$cxx" -std=c++20 -g -O1 -Wall -Wextra \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$repo/src" \
    "$repo/fuzz/bulletin_fuzz.cpp" "$repo/src/files/bulletin.cpp" "$repo/src/core/format.cpp" \
    -o "$build/bulletin_fuzz"

# Each run starts again from the real bulletins, so that runs are comparable.
corpus=$build/corpus
rm -rf "$corpus"
mkdir -p "$corpus" "$build/artifacts"
find "$repo/data/bulletins" -maxdepth 1 -type f \( -name '*.TXT' -o -name '*.LOG' \) \
    ! -name SOURCE.txt -exec cp {} "$corpus/" \;

log=$build/fuzz.log
status=0
"$build/bulletin_fuzz" "$corpus" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/" >"$log" 2>&1 || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "bulletin fuzzing: finding after ${executions:-?} executions (exit $status); inputs in $build/artifacts" >&2
    exit 1
fi
echo "bulletin fuzzing: ${executions:-0} executions in ${seconds} s, no finding"
