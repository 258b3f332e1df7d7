// A static server for the page, for local play and tests: only on 127.0.0.1, only files under the
// folder it serves, with the MIME types a browser wants (WebAssembly needs its own to compile while
// it downloads).
//   node app/web/serve.mjs FOLDER [PORT [MAX_AGE]]   (PORT 0 picks a free one; the address is printed)
// MAX_AGE is how many seconds a browser may keep a file without asking again, as static hosts let it
// (default 0: it always asks).
import {createServer} from 'node:http';
import {createReadStream, statSync} from 'node:fs';
import {extname, join, resolve, sep} from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};

const [folderArgument, portArgument = '8080', maxAgeArgument = '0'] = process.argv.slice(2);
const port = Number(portArgument), maxAge = Number(maxAgeArgument);
if (!folderArgument || !Number.isInteger(port) || port < 0 || port > 65535 || !Number.isInteger(maxAge) || maxAge < 0) {
  console.error('usage: serve FOLDER [PORT [MAX_AGE]]  (PORT: 0 … 65535; MAX_AGE: seconds, 0 or more)');
  process.exit(2);
}
const root = resolve(folderArgument);
try {
  if (!statSync(root).isDirectory()) throw new Error('not a folder');
} catch (e) {
  console.error(`serve: ${root}: ${e.message}; build the page with scripts/web first`);
  process.exit(1);
}

// The file a request names, or null when it names none under the root.
function fileOf(url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  let file = resolve(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) return null;
  try {
    if (statSync(file).isDirectory()) file = join(file, 'index.html');
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

const server = createServer((request, response) => {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  const file = fileOf(request.url);
  if (!file) {
    response.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'}).end('not found\n');
    return;
  }
  response.writeHead(200, {
    'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
    'Content-Length': statSync(file).size,
    // The service worker keeps the offline copy; by default the server always answers with the current files.
    'Cache-Control': maxAge ? `max-age=${maxAge}` : 'no-cache',
  });
  if (request.method === 'HEAD') response.end();
  else createReadStream(file).pipe(response);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`serving ${root} on http://127.0.0.1:${server.address().port}/`);
});
