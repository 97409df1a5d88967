// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads the program into the page: tells a browser that cannot run it so in
// plain words, shows how much of the program has arrived, and starts it in
// the box #screen. After a first visit the service worker serves every file,
// so the page opens without a network too.
'use strict';

(async function () {
  const screen = document.getElementById('screen');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const progressText = document.getElementById('progress-text');
  const message = document.getElementById('message');

  function tell(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    tell('Tento prohlížeč neumí WebAssembly, a proto v něm Zuvar nemůže běžet. ' +
         'Otevřete prosím stránku v novějším prohlížeči (Chrome, Edge, Firefox nebo Safari).');
    return;
  }

  const megabytes = (bytes) => (bytes / 1e6).toLocaleString('cs', {maximumFractionDigits: 1});

  // The program's bytes, counted as they arrive; the total is the size the
  // build wrote into the page, whatever compression the server used.
  async function fetchWithProgress(url, total) {
    const response = await fetch(url);
    if (!response.ok)
      throw new Error(url + ': ' + response.status);
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done)
        break;
      chunks.push(value);
      received += value.length;
      progress.value = Math.min(received / total, 1);
      progressText.textContent = megabytes(received) + ' z ' + megabytes(total) + ' MB';
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  function loadScript(url) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = url;
      script.onload = resolve;
      script.onerror = () => reject(new Error(url));
      document.body.appendChild(script);
    });
  }

  try {
    const program = document.body.dataset.program;
    if (program === 'zuvar' && 'serviceWorker' in navigator)
      navigator.serviceWorker.register('service-worker.js').catch(() => {});
    const total = Number(document.body.dataset.wasmBytes);
    const [wasm] = await Promise.all([fetchWithProgress(program + '.wasm', total), loadScript(program + '.js')]);
    await createQtAppInstance({
      qtContainerElements: [screen],
      arguments: new URLSearchParams(location.search).getAll('argument'),
      // The program's file, whose name titles its message boxes.
      thisProgram: program,
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(wasm, imports).then((result) => done(result.instance, result.module),
                                                     (error) => tell('Zuvar se nepodařilo spustit: ' + error));
        return {};
      },
      locateFile: (file) => file,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (text) => tell('Zuvar skončil chybou: ' + text),
    });
    loading.hidden = true;
    // The first picture is drawn at the next frame after the start.
    requestAnimationFrame(() => requestAnimationFrame(() => {
      window.zuvarShownAt = performance.now();
    }));
  } catch (error) {
    tell('Zuvar se nepodařilo načíst: ' + error.message + '. Zkuste prosím stránku načíst znovu.');
  }
})();
