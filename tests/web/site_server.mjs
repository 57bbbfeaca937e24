// A small static server for the page's folder, for the browser tests and the
// page's measurements that need what scripts/web.sh does not give: headers
// of the test's choosing (a Content-Security-Policy), files refused, gzip
// (made as each file is sent), brotli (the build's FILE.br beside FILE),
// and a slow link shared by every request, as a phone's link is (the
// browser's own throttling does not slow a service worker's fetches).
//
//   const server = await serveSite(dir, {headers, refuse, gzip, brotli, link: {bitsPerS, rttMs},
//                                        holdBack: {name: '/index.html', after: TEXT, ms}});
//   server.url; server.stats.sent (bytes of bodies sent); server.stats.requests
//   (each file sent, in turn: a 304 or a 404 sends none); server.stats.timeline ({name, askedMs,
//   doneMs, bytes} of each file sent, on performance.now()'s clock); await server.close();
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8', '.json': 'application/json',
};
const kChunk = 4096;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One link for all requests: each chunk waits for the chunks sent before it,
// so responses under way at once share the link's rate.
class Link {
  constructor(bitsPerS) {
    this.msPerByte = 8000 / bitsPerS;
    this.freeAt = 0;
  }
  async send(bytes) {
    const now = performance.now();
    this.freeAt = Math.max(now, this.freeAt) + bytes * this.msPerByte;
    await sleep(this.freeAt - now);
  }
}

export async function serveSite(folder, {headers = {}, refuse = [], gzip = false, brotli = false, link = null,
                                         holdBack = null} = {}) {
  const dir = path.resolve(folder);
  const shared = link ? new Link(link.bitsPerS) : null;
  const stats = {sent: 0, requests: [], timeline: []};
  const server = http.createServer(async (request, response) => {
    const askedMs = performance.now();
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/\/$/, '/index.html');
    const file = path.join(dir, path.normalize(name));
    if (link) await sleep(link.rttMs);  // the request's way there and the answer's first byte back
    let body;
    try {
      if (!file.startsWith(dir + path.sep) || refuse.includes(path.basename(file))) throw new Error('refused');
      body = fs.readFileSync(file);
    } catch (e) {
      response.writeHead(404, headers).end();
      return;
    }
    const modified = fs.statSync(file).mtime.toUTCString();
    if (request.headers['if-modified-since'] === modified) {  // the browser's copy is the file
      response.writeHead(304, headers).end();
      return;
    }
    const fields = {...headers, 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                    'Last-Modified': modified};
    const takes = (encoding) => new RegExp(`\\b${encoding}\\b`).test(request.headers['accept-encoding'] || '');
    if (brotli && takes('br') && fs.existsSync(file + '.br')) {
      body = fs.readFileSync(file + '.br');
      fields['Content-Encoding'] = 'br';
    } else if (gzip && takes('gzip')) {
      body = zlib.gzipSync(body);
      fields['Content-Encoding'] = 'gzip';
    }
    fields['Content-Length'] = body.length;
    response.writeHead(200, fields);
    stats.requests.push(name);
    // A file's end held back: sent up to and with holdBack.after, the rest
    // holdBack.ms later, as a busy link can deliver a page's last lines.
    const held = holdBack && name === holdBack.name && !fields['Content-Encoding'] ? body.indexOf(holdBack.after) : -1;
    const cut = held < 0 ? -1 : held + Buffer.byteLength(holdBack.after);
    for (let at = 0; at < body.length; at += kChunk) {
      if (cut > at && cut <= at + kChunk) {
        response.write(body.subarray(at, cut));
        stats.sent += cut - at;
        await sleep(holdBack.ms);
        at = cut - kChunk;
        continue;
      }
      const chunk = body.subarray(at, at + kChunk);
      if (shared) await shared.send(chunk.length);
      stats.sent += chunk.length;
      if (!response.write(chunk)) await new Promise((resolve) => response.once('drain', resolve));
    }
    response.end();
    stats.timeline.push({name, askedMs, doneMs: performance.now(), bytes: body.length});
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    stats,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}
