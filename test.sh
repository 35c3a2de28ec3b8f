#!/usr/bin/env bash
# Builds NUVEK919 and runs every test: the GoogleTest suites through ctest, the same suites
# again built with AddressSanitizer and UBSan, then a short fuzzing run of the element
# bulletin reader and of the list, station and screen file readers.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/setup.sh"
"$here/tools/build.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export QT_QPA_PLATFORM=offscreen

(cd "$here/build" && ctest --output-on-failure -j"$(nproc)") | tee "$log"
total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)

# Memory faults and undefined behaviour fail the run instead of passing unnoticed; GCC's
# "undefined" leaves out double-to-integer overflow, which damaged files reach, so it is
# asked for by name. Leak reports are off: the toolkit keeps caches for the life of the
# process.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
sanitize="$sanitize -fno-omit-frame-pointer"
cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUVEK_PACKAGE_TEST=OFF \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" > /dev/null
cmake --build "$here/build-asan" -j"$(nproc)"
(cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$(nproc)") |
  tee "$log"
total=$((total + $(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)))

fuzz=0
if [ -x "$here/fuzz/run.sh" ]; then
  "$here/fuzz/run.sh" "${NUVEK_FUZZ_SECONDS:-30}"
  fuzz=1
fi
echo "$((total + fuzz)) passed, 0 failed"
