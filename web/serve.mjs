// Serves build/web/dist: gzip where the browser takes it (the size a phone downloads), the
// right types for wasm and the manifest, nothing outside the folder.
// Usage: node web/serve.mjs DIR [PORT] [HOST]   (prints the address once it listens)
import { createServer } from 'node:http';
import { readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const [root, portText = '8080', host = '127.0.0.1'] = process.argv.slice(2);
if (!root) {
  console.error('usage: node web/serve.mjs DIR [PORT] [HOST]');
  process.exit(2);
}
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const zipped = new Map();  // path -> {mtime, body}

function gzipped(path, stat) {
  const known = zipped.get(path);
  if (known && known.mtime === stat.mtimeMs) return known.body;
  const body = gzipSync(readFileSync(path), { level: 9 });
  zipped.set(path, { mtime: stat.mtimeMs, body });
  return body;
}

const server = createServer((request, response) => {
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const path = normalize(join(root, name));
  if (!path.startsWith(normalize(root) + sep)) {
    response.writeHead(403).end();
    return;
  }
  let stat;
  try {
    stat = statSync(path);
    if (!stat.isFile()) throw new Error('not a file');
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const headers = { 'Content-Type': types[extname(path)] || 'application/octet-stream',
                    'Cache-Control': 'no-cache' };
  let body;
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    body = gzipped(path, stat);
    headers['Content-Encoding'] = 'gzip';
  } else {
    body = readFileSync(path);
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
});
server.on('error', (error) => {
  console.error(`web/serve.mjs: ${error.message}`);
  process.exit(1);
});
server.listen(Number(portText), host, () => {
  const { port } = server.address();
  const shown = host.includes(':') ? `[${host}]` : host;
  console.log(`tumblekick: http://${shown}:${port}/`);
});
