// The page's size as a server would send it: every file of a built page folder, raw, with brotli (best
// quality) and with gzip (level 9), each file alone and all together.
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {brotliCompressSync, gzipSync, constants} from 'node:zlib';

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

export function pageSizes(dir) {
  const total = {raw: 0, brotli: 0, gzip: 0};
  const rows = files(dir).map((path) => {
    const data = readFileSync(path);
    const row = {
      file: path.slice(dir.length + 1),
      raw: data.length,
      brotli: brotliCompressSync(data, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length,
      gzip: gzipSync(data, {level: 9}).length,
    };
    for (const key of ['raw', 'brotli', 'gzip']) total[key] += row[key];
    return row;
  });
  return {rows, total};
}
