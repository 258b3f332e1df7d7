// A static server for the page, for local play and tests: only on a loopback address, only files whose
// real path (links followed) is inside the folder it serves, with the MIME types a browser wants
// (WebAssembly needs its own to compile while it downloads). It is safe to leave running: every failure
// of a request (a file unreadable or removed while the page is rebuilt, a download cut off) is an answer
// or a closed file, never the end of the server.
//   node app/web/serve.mjs FOLDER [PORT [MAX_AGE [ADDRESS]]]
// PORT is 0 … 65535 in plain decimal (0 picks a free one; the address is printed). MAX_AGE is how many
// seconds a browser may keep a file without asking again, as static hosts let it (default 0: it always
// asks). ADDRESS is a loopback address (default 127.0.0.1): the server is for this machine only.
import {createServer} from 'node:http';
import {constants} from 'node:fs';
import {open, realpath, stat} from 'node:fs/promises';
import {pipeline} from 'node:stream';
import {isIP} from 'node:net';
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

const USAGE = 'usage: serve FOLDER [PORT [MAX_AGE [ADDRESS]]]  (PORT: 0 … 65535 in decimal digits; ' +
  'MAX_AGE: seconds, 0 or more, in decimal digits; ADDRESS: a loopback address, 127.0.0.1 by default)';

function refuse(problem) {
  console.error(`serve: ${problem}\n${USAGE}`);
  process.exit(2);
}

// Plain decimal digits only: Number() would take '', ' 80', '0x1f90' and '1e3' as ports.
function whole(text, max) {
  if (!/^[0-9]{1,10}$/.test(text)) return null;
  const value = Number(text);
  return value <= max ? value : null;
}

// Only this machine may reach the server.
function loopback(address) {
  if (address === 'localhost') return '127.0.0.1';
  if (isIP(address) === 4 && /^127\./.test(address)) return address;
  if (isIP(address) === 6 && /^(::1|0*:(0*:){6}0*1)$/i.test(address)) return address;
  return null;
}

const args = process.argv.slice(2);
const [folderArgument, portArgument = '8080', maxAgeArgument = '0', addressArgument = '127.0.0.1'] = args;
if (!folderArgument) refuse('no folder given');
if (args.length > 4) refuse('too many arguments');
const port = whole(portArgument, 65535);
if (port === null) refuse('PORT must be a whole number from 0 to 65535 in decimal digits');
const maxAge = whole(maxAgeArgument, 2 ** 31 - 1);
if (maxAge === null) refuse('MAX_AGE must be a whole number of seconds in decimal digits');
const address = loopback(addressArgument);
if (address === null) refuse('ADDRESS must be a loopback address (127.0.0.1, ::1 or localhost): the server is for this machine only');

let root;
try {
  root = await realpath(resolve(folderArgument));
  if (!(await stat(root)).isDirectory()) throw new Error('not a folder');
} catch (e) {
  console.error(`serve: ${resolve(folderArgument)}: ${e.code === 'ENOENT' ? 'no such folder' : e.message}; build the page with scripts/web first`);
  process.exit(1);
}

class Answer extends Error {
  constructor(status) {
    super(String(status));
    this.status = status;
  }
}

function inside(path) {
  return path === root || path.startsWith(root + sep);
}

// The real path of the file a request names; throws an Answer when it names none that may be served.
async function fileOf(url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    throw new Answer(404);
  }
  if (path.includes('\0')) throw new Answer(404);
  let file = resolve(join(root, path));
  if (!inside(file)) throw new Answer(404);
  try {
    // The real path: a link that leads out of the folder (to a file or to a folder above) is refused.
    file = await realpath(file);
    if (!inside(file)) throw new Answer(403);
    if ((await stat(file)).isDirectory()) {
      file = await realpath(join(file, 'index.html'));
      if (!inside(file)) throw new Answer(403);
    }
  } catch (e) {
    if (e instanceof Answer) throw e;
    throw new Answer(statusOf(e));
  }
  return file;
}

function statusOf(error) {
  if (error instanceof Answer) return error.status;
  if (error.code === 'ENOENT' || error.code === 'ENOTDIR' || error.code === 'ENAMETOOLONG' || error.code === 'ELOOP') return 404;
  if (error.code === 'EACCES' || error.code === 'EPERM') return 403;
  return 500;
}

const REASONS = {403: 'forbidden\n', 404: 'not found\n', 500: 'the file could not be read\n'};

function answer(response, status) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'}).end(REASONS[status]);
}

async function serve(request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  const file = await fileOf(request.url);
  // The opened file is what is sent: removed or replaced after this, it is still the one measured. Not
  // blocking: a pipe in the folder would otherwise hold a worker thread until something writes to it.
  let handle;
  try {
    handle = await open(file, constants.O_RDONLY | constants.O_NONBLOCK);
  } catch (e) {
    throw new Answer(statusOf(e));
  }
  let info;
  try {
    info = await handle.stat();
    if (!info.isFile()) throw new Answer(404);
  } catch (e) {
    await handle.close().catch(() => {});
    throw new Answer(statusOf(e));
  }
  response.writeHead(200, {
    'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
    'Content-Length': info.size,
    // The service worker keeps the offline copy; by default the server always answers with the current files.
    'Cache-Control': maxAge ? `max-age=${maxAge}` : 'no-cache',
  });
  if (request.method === 'HEAD' || response.destroyed) {
    await handle.close().catch(() => {});
    response.end();
    return;
  }
  // The stream closes the file when it ends, fails or is destroyed; pipeline destroys it when the
  // download is cut off, and cuts the download off when the file fails.
  pipeline(handle.createReadStream({autoClose: true}), response, () => {});
}

const server = createServer((request, response) => {
  serve(request, response).catch((e) => answer(response, statusOf(e)));
});
server.on('clientError', (error, socket) => socket.destroy());
server.on('error', (e) => {
  console.error(`serve: cannot listen on ${address} port ${port}: ${e.code ?? e.message}`);
  process.exit(1);
});
server.listen(port, address, () => {
  const host = address.includes(':') ? `[${address}]` : address;
  console.log(`serving ${root} on http://${host}:${server.address().port}/`);
});
