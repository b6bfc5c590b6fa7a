// Serves a built page folder on localhost, compressed when the browser takes gzip. Every answer
// carries a Date header: the game's trusted clock reads it.
// Usage: node web/serve.js [FOLDER] [PORT]   (defaults: build/web, 8080)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const root = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build', 'web'));
const port = Number(process.argv[3] || process.env.PORT || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};
const compressed = new Map();  // file -> {mtime, body}

function gzipped(file, stat) {
  const known = compressed.get(file);
  if (known && known.mtime === stat.mtimeMs) return known.body;
  const body = zlib.gzipSync(fs.readFileSync(file), {level: 9});
  compressed.set(file, {mtime: stat.mtimeMs, body});
  return body;
}

const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://localhost');
  let file = path.join(root, decodeURIComponent(url.pathname));
  if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
  if (url.pathname === '/') file = path.join(root, 'index.html');
  fs.stat(file, (err, stat) => {
    if (err || !stat.isFile()) { res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found'); return; }
    const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
    let body;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = gzipped(file, stat);
      headers['Content-Encoding'] = 'gzip';
    } else {
      body = fs.readFileSync(file);
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
});
server.listen(port, '127.0.0.1', () => console.log(`Buzz Off: http://localhost:${port}/ (serving ${root})`));
