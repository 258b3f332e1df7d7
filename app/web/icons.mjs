// Draws the page's icons at build time: an orange numbered ball with a "2" on the game's night blue.
//   node app/web/icons.mjs OUT_DIR   (writes icon-192.png, icon-512.png, icon-maskable-512.png)
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {deflateSync} from 'node:zlib';

const CRC_TABLE = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
// The 256 colours that stand for an image's own colours best (median cut over the colours it has, each
// weighted by how often it is used): a palette image is a quarter of the bytes, and the page's size counts.
function palette(rgba) {
  const counts = new Map();
  for (let i = 0; i < rgba.length; i += 4) {
    const key = rgba.readUInt32BE(i);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const colours = [...counts].map(([key, n]) => ({c: [key >>> 24, (key >>> 16) & 255, (key >>> 8) & 255, key & 255], n}));
  const spread = (box, k) => Math.max(...box.map((e) => e.c[k])) - Math.min(...box.map((e) => e.c[k]));
  const boxes = [colours];
  while (boxes.length < 256) {
    // Split the box of the widest channel at its weighted median.
    let best = null;
    for (const box of boxes) {
      if (box.length < 2) continue;
      for (let k = 0; k < 4; ++k) {
        const s = spread(box, k);
        if (!best || s > best.s) best = {box, k, s};
      }
    }
    if (!best || best.s === 0) break;
    const {box, k} = best;
    box.sort((a, b) => a.c[k] - b.c[k]);
    const half = box.reduce((sum, e) => sum + e.n, 0) / 2;
    let at = 0;
    for (let seen = 0; at < box.length - 1 && seen + box[at].n <= half; ++at) seen += box[at].n;
    at = Math.max(1, at);
    boxes.splice(boxes.indexOf(box), 1, box.slice(0, at), box.slice(at));
  }
  const entries = [], index = new Map();
  for (const box of boxes) {
    const total = box.reduce((sum, e) => sum + e.n, 0);
    entries.push([0, 1, 2, 3].map((k) => Math.round(box.reduce((sum, e) => sum + e.c[k] * e.n, 0) / total)));
    for (const e of box) index.set((e.c[0] << 24 | e.c[1] << 16 | e.c[2] << 8 | e.c[3]) >>> 0, entries.length - 1);
  }
  return {entries, index};
}

function png(size, rgba) {
  const {entries, index} = palette(rgba);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per index
  header[9] = 3; // palette
  const rows = Buffer.alloc(size * (size + 1));
  for (let y = 0; y < size; ++y)
    for (let x = 0; x < size; ++x) rows[y * (size + 1) + 1 + x] = index.get(rgba.readUInt32BE((y * size + x) * 4));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('PLTE', Buffer.from(entries.flatMap((e) => e.slice(0, 3)))),
    chunk('tRNS', Buffer.from(entries.map((e) => e[3]))),
    chunk('IDAT', deflateSync(rows, {level: 9})),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// Distances in units of the icon's size (0 … 1, y down).
function segment(px, py, ax, ay, bx, by) {
  const dx = bx - ax, dy = by - ay;
  const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(px - ax - t * dx, py - ay - t * dy);
}
// The "2": an arc over the top, a diagonal down to the left, a foot to the right.
function two(px, py, cx, cy, s) {
  const r = 0.16 * s, ay = cy - 0.1 * s;
  const angle = Math.atan2(py - ay, px - cx);
  const onArc = angle <= 0.55 && angle >= -Math.PI - 0.35;
  const arc = onArc ? Math.abs(Math.hypot(px - cx, py - ay) - r) : Infinity;
  const ex = cx + r * Math.cos(0.55), ey = ay + r * Math.sin(0.55);
  const diagonal = segment(px, py, ex, ey, cx - 0.17 * s, cy + 0.25 * s);
  const foot = segment(px, py, cx - 0.17 * s, cy + 0.25 * s, cx + 0.19 * s, cy + 0.25 * s);
  return Math.min(arc, diagonal, foot) - 0.055 * s;
}

function draw(size, maskable) {
  const rgba = Buffer.alloc(size * size * 4);
  const ballRadius = maskable ? 0.3 : 0.38, corner = maskable ? 0 : 0.2;
  const mix = (a, b, t) => a + (b - a) * Math.max(0, Math.min(1, t));
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const px = (x + 0.5) / size, py = (y + 0.5) / size, aa = 1.2 / size;
      // Rounded square of night blue, lighter at the top.
      const qx = Math.abs(px - 0.5) - (0.5 - corner), qy = Math.abs(py - 0.5) - (0.5 - corner);
      const square = Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - corner;
      let r = mix(52, 20, py), g = mix(60, 24, py), b = mix(120, 58, py), a = mix(1, 0, square / aa + 0.5);
      // The ball, lit from the upper left.
      const ball = Math.hypot(px - 0.5, py - 0.52) - ballRadius;
      const light = Math.max(0, 1 - Math.hypot(px - 0.42, py - 0.42) / (ballRadius * 1.6));
      const cover = mix(1, 0, ball / aa + 0.5);
      r = mix(r, mix(230, 255, light), cover);
      g = mix(g, mix(90, 214, light * light), cover);
      b = mix(b, mix(0, 90, light * light * light), cover);
      // The number, white.
      const ink = mix(1, 0, two(px, py, 0.5, 0.52, ballRadius * 2.1) / aa + 0.5);
      r = mix(r, 255, ink); g = mix(g, 255, ink); b = mix(b, 255, ink);
      const i = (y * size + x) * 4;
      rgba[i] = Math.round(r); rgba[i + 1] = Math.round(g); rgba[i + 2] = Math.round(b); rgba[i + 3] = Math.round(a * 255);
    }
  }
  return png(size, rgba);
}

const out = process.argv[2];
if (!out) {
  console.error('usage: node icons.mjs OUT_DIR');
  process.exit(2);
}
writeFileSync(join(out, 'icon-192.png'), draw(192, false));
writeFileSync(join(out, 'icon-512.png'), draw(512, false));
writeFileSync(join(out, 'icon-maskable-512.png'), draw(512, true));
