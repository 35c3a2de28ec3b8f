#!/usr/bin/env bash
# Builds NUVEK919 and runs every test: the GoogleTest suites through ctest, then a short
# fuzzing run of the element bulletin reader under AddressSanitizer and UBSan.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/setup.sh"
"$here/tools/build.sh"
cd "$here/build"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" | tee "$log"
total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
fuzz=0
if [ -x "$here/fuzz/run.sh" ]; then
  "$here/fuzz/run.sh" "${NUVEK_FUZZ_SECONDS:-30}"
  fuzz=1
fi
echo "$((total + fuzz)) passed, 0 failed"
