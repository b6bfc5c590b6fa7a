// Copies the desktop tree's sound folder for the page at half the rate and in one channel: a quarter
// of the download, and a phone's speaker plays no more than that. Clips in another format are
// copied as they are.
// Usage: node web/pack_sound.js SOURCE_FOLDER TARGET_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');

// A low-pass filter below the new rate's limit, so the halving folds no high notes back down.
const TAPS = 31;
const filter = (() => {
  const h = [];
  let sum = 0;
  for (let i = 0; i < TAPS; ++i) {
    const n = i - (TAPS - 1) / 2;
    const sinc = n === 0 ? 1 : Math.sin(Math.PI * 0.45 * n) / (Math.PI * 0.45 * n);
    const window = 0.54 - 0.46 * Math.cos((2 * Math.PI * i) / (TAPS - 1));
    h.push(sinc * window);
    sum += sinc * window;
  }
  return h.map((v) => v / sum);
})();

function chunks(buffer) {
  const found = {};
  for (let at = 12; at + 8 <= buffer.length;) {
    const id = buffer.toString('ascii', at, at + 4);
    const size = buffer.readUInt32LE(at + 4);
    found[id] = buffer.subarray(at + 8, at + 8 + size);
    at += 8 + size + (size & 1);
  }
  return found;
}

function halve(buffer) {
  if (buffer.toString('ascii', 0, 4) !== 'RIFF' || buffer.toString('ascii', 8, 12) !== 'WAVE') return null;
  const {'fmt ': fmt, data} = chunks(buffer);
  if (!fmt || !data || fmt.readUInt16LE(0) !== 1 || fmt.readUInt16LE(14) !== 16) return null;
  const channels = fmt.readUInt16LE(2);
  const rate = fmt.readUInt32LE(4);
  const frames = Math.floor(data.length / (2 * channels));
  const mono = new Float32Array(frames);
  for (let f = 0; f < frames; ++f) {
    let sum = 0;
    for (let c = 0; c < channels; ++c) sum += data.readInt16LE((f * channels + c) * 2);
    mono[f] = sum / channels;
  }
  const out = Buffer.alloc(Math.floor(frames / 2) * 2);
  for (let o = 0; o < out.length / 2; ++o) {
    let v = 0;
    for (let t = 0; t < TAPS; ++t) {
      const i = 2 * o + t - (TAPS - 1) / 2;
      if (i >= 0 && i < frames) v += mono[i] * filter[t];
    }
    out.writeInt16LE(Math.max(-32768, Math.min(32767, Math.round(v))), o * 2);
  }
  const header = Buffer.alloc(44);
  header.write('RIFF', 0, 'ascii');
  header.writeUInt32LE(36 + out.length, 4);
  header.write('WAVEfmt ', 8, 'ascii');
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(1, 22);
  header.writeUInt32LE(rate / 2, 24);
  header.writeUInt32LE(rate, 28);  // bytes a second: half the frames, two bytes each
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36, 'ascii');
  header.writeUInt32LE(out.length, 40);
  return Buffer.concat([header, out]);
}

const [source, target] = process.argv.slice(2);
if (!source || !target) {
  console.error('usage: node web/pack_sound.js SOURCE_FOLDER TARGET_FOLDER');
  process.exit(2);
}
fs.mkdirSync(target, {recursive: true});
for (const name of fs.readdirSync(source)) {
  const input = fs.readFileSync(path.join(source, name));
  const packed = name.endsWith('.wav') ? halve(input) : null;
  fs.writeFileSync(path.join(target, name), packed || input);
}
