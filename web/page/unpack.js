// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's large files travel compressed from any server: the build
// writes zuvar.wasm.br and zuvar.js.gz beside them, and this script fetches
// those and decodes them itself. A server that sends a file as it is gives
// the compressed bytes, decoded here (gzip by the browser's own
// DecompressionStream, brotli by the page's small decoder); one that labels
// the file with its Content-Encoding has had it decoded by the browser
// already. Either way the compressed bytes cross the network once. Shared by
// the page and its service worker.
'use strict';

self.zuvarUnpack = (() => {
  // Each packed file: its compressed copy's suffix and encoding.
  const kPacked = {
    'zuvar.wasm': {suffix: '.br', encoding: 'br'},
    'zuvar.js': {suffix: '.gz', encoding: 'gzip'},
    'brotli-decoder.wasm': {suffix: '.gz', encoding: 'gzip'},
  };

  async function readAll(response, onProgress) {
    const total = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done)
        break;
      chunks.push(value);
      received += value.length;
      onProgress(received, Math.max(total, received));
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  let decoder = null;
  async function brotliDecoder(options) {
    decoder ??= fetchFile('brotli-decoder.wasm', options)
      .then((bytes) => WebAssembly.instantiate(bytes, {env: {emscripten_notify_memory_growth: () => {}}}))
      .then(({instance}) => {
        instance.exports._initialize();
        return instance.exports;
      });
    return decoder;
  }

  async function brotliDecode(bytes, options) {
    const {memory, malloc, free, zuvar_brotli_decode: decode} = await brotliDecoder(options);
    const input = malloc(bytes.length);
    const sizeAt = malloc(4);
    new Uint8Array(memory.buffer, input, bytes.length).set(bytes);
    const output = decode(input, bytes.length, sizeAt);
    free(input);
    if (!output) {
      free(sizeAt);
      throw new Error('poškozená data');
    }
    const size = new Uint32Array(memory.buffer, sizeAt, 1)[0];
    const decoded = new Uint8Array(memory.buffer, output, size).slice();
    free(output);
    free(sizeAt);
    return decoded;
  }

  const gunzip = (bytes) => new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip')))
    .arrayBuffer().then((buffer) => new Uint8Array(buffer));

  // The bytes of `name` as the build wrote it. `options.cache` is the
  // fetch's cache mode; `options.onProgress(received, total)` counts the
  // bytes as they arrive.
  async function fetchFile(name, options = {}) {
    const {cache = 'default', onProgress = () => {}} = options;
    const packed = kPacked[name];
    const response = await fetch(packed ? name + packed.suffix : name, {cache});
    if (!response.ok)
      throw new Error(`${name}: ${response.status}`);
    const bytes = await readAll(response, onProgress);
    if (!packed || (response.headers.get('Content-Encoding') || '').includes(packed.encoding))
      return bytes;
    return packed.encoding === 'br' ? brotliDecode(bytes, {cache}) : gunzip(bytes);
  }

  const kTypes = {'.wasm': 'application/wasm', '.js': 'text/javascript; charset=utf-8'};
  const typeOf = (name) => kTypes[name.slice(name.lastIndexOf('.'))] || 'application/octet-stream';

  return {fetchFile, typeOf, packed: Object.keys(kPacked)};
})();
