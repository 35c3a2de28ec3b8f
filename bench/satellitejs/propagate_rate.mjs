// satellite.js's propagate() over the sets and steps of sgp4_bench.cpp: a week of one-minute
// steps from each set's epoch, repeated for about two seconds after a warm-up. Prints one JSON
// line per set: {"name", "stepsPerSecond"}.
import { propagate, twoline2satrec } from 'satellite.js';

const sets = {
  'Sgp4/Iss': [
    '1 25544U 98067A   19343.69339541  .00001764  00000-0  38792-4 0  9991',
    '2 25544  51.6439 211.2001 0007417  17.6667  85.6398 15.50103472202482',
  ],
  'Sdp4/Molniya12h': [
    '1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813',
    '2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656',
  ],
  'Sdp4/Geo24h': [
    '1 24208U 96044A   06177.04061740 -.00000094  00000-0  10000-3 0  1600',
    '2 24208   3.8536  80.0121 0026640 311.0977  48.3000  1.00778054 36119',
  ],
};
const stepCount = 7 * 1440 + 1;
const julianDateOfUnixEpoch = 2440587.5;

for (const [name, [line1, line2]] of Object.entries(sets)) {
  const satrec = twoline2satrec(line1, line2);
  const epochMs = (satrec.jdsatepoch - julianDateOfUnixEpoch) * 86400000;
  const dates = Array.from({ length: stepCount }, (_, k) => new Date(epochMs + k * 60000));
  let sink = 0;
  const pass = () => {
    for (const date of dates) {
      const state = propagate(satrec, date);
      if (state) sink += state.position.x;
    }
  };
  for (let k = 0; k < 5; ++k) pass();
  let steps = 0;
  let seconds = 0;
  const start = process.hrtime.bigint();
  do {
    pass();
    steps += stepCount;
    seconds = Number(process.hrtime.bigint() - start) / 1e9;
  } while (seconds < 2);
  if (!Number.isFinite(sink)) throw new Error(`${name}: no finite position`);
  console.log(JSON.stringify({ name, stepsPerSecond: steps / seconds }));
}
