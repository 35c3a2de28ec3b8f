#!/usr/bin/env bash
# Our SGP4/SDP4 propagation rate beside satellite.js's propagate(), same sets and steps (a week
# of one-minute steps for a LEO, a 12-hour and a 24-hour resonant set), each on one core.
# satellite.js is installed with npm, at the version pinned in bench/satellitejs/package.json,
# into build/satellitejs-bench/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bench="$here/build/bench/sgp4_bench"
js="$here/build/satellitejs-bench"

[ -x "$bench" ] || "$here/tools/build.sh"
mkdir -p "$js"
cp "$here/bench/satellitejs/package.json" "$here/bench/satellitejs/propagate_rate.mjs" "$js/"
if ! (cd "$js" && npm ls satellite.js > /dev/null 2>&1); then
  (cd "$js" && npm install --no-audit --no-fund --silent)
fi

# Both programs are single-threaded; pin them to the same core when taskset is at hand.
pin=()
command -v taskset > /dev/null && pin=(taskset -c 0)

ours=$("${pin[@]}" "$bench" --benchmark_format=json --benchmark_min_time=2)
theirs=$(cd "$js" && "${pin[@]}" node propagate_rate.mjs)

OURS="$ours" THEIRS="$theirs" node -e '
const ours = JSON.parse(process.env.OURS).benchmarks;
const theirs = process.env.THEIRS.trim().split("\n").map(line => JSON.parse(line));
const version = require(process.argv[1] + "/node_modules/satellite.js/package.json").version;
console.log(`set                  nuvek (steps/s)   satellite.js ${version} (steps/s)   ratio`);
for (const js of theirs) {
  const native = ours.find(b => b.name === js.name);
  const ratio = native.items_per_second / js.stepsPerSecond;
  console.log(`${js.name.padEnd(20)} ${native.items_per_second.toExponential(3).padStart(15)}` +
              `   ${js.stepsPerSecond.toExponential(3).padStart(26)}   ${ratio.toFixed(2).padStart(5)}`);
}' "$js"
