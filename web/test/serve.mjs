// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A static server on 127.0.0.1 for the page's tests, as a plain web server
// serves the folder: each file with its type, and the compressed copy beside
// it where the browser accepts that encoding, and a file's tag, so that a
// browser that has the file already is told it has not changed (as the
// service worker's copy after the page's own fetch). It counts the bytes it
// sends.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

async function exists(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

// Serves `folder`; resolves to {url, sent, close, serveFolder}: `sent` maps
// each path to the bytes sent for it; `serveFolder(other)` serves another
// folder from then on, at the same address. Options: `compress: false`
// sends every file as it is (as Python's http.server does); `maxAge`
// (seconds) lets the browser keep each file that long without asking;
// `bytesPerSecond` sends each body at about that rate, as a slow network
// does, to whoever asks (the page or its service worker).
export async function serve(folder, {compress = true, maxAge = null, bytesPerSecond = null} = {}) {
  const sent = new Map();
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    const name = normalize(path === '/' ? '/index.html' : path);
    const file = join(folder, name);
    if (name.includes('..') || !(await exists(file))) {
      response.writeHead(404).end();
      return;
    }
    const accepted = request.headers['accept-encoding'] || '';
    const {size, mtimeMs} = await stat(file);
    const tag = `"${size.toString(16)}-${Math.floor(mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': maxAge === null ? 'no-cache' : `max-age=${maxAge}`,
      'ETag': tag,
      'Vary': 'Accept-Encoding',
    };
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    let body = null;
    for (const [encoding, suffix] of compress ? [['br', '.br'], ['gzip', '.gz']] : []) {
      if (accepted.includes(encoding) && (await exists(file + suffix))) {
        body = await readFile(file + suffix);
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    body ??= await readFile(file);
    headers['Content-Length'] = body.length;
    sent.set(name, (sent.get(name) || 0) + body.length);
    response.writeHead(200, headers);
    if (bytesPerSecond === null) {
      response.end(body);
      return;
    }
    const kTick = 0.05; // seconds
    const chunk = Math.max(1, Math.round(bytesPerSecond * kTick));
    for (let at = 0; at < body.length; at += chunk) {
      response.write(body.subarray(at, at + chunk));
      await new Promise((resolve) => setTimeout(resolve, kTick * 1000));
    }
    response.end();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    serveFolder: (other) => (folder = other),
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
