#!/usr/bin/env bash
# Builds NUVEK919 and runs every test: the GoogleTest suites through ctest, then a short
# fuzzing run of the element bulletin reader under AddressSanitizer and UBSan.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/setup.sh"
"$here/tools/build.sh"
cd "$here/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
if [ -x "$here/fuzz/run.sh" ]; then
  "$here/fuzz/run.sh" "${NUVEK_FUZZ_SECONDS:-30}"
fi
