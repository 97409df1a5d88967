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
  function showProgress(received, total) {
    progress.value = Math.min(received / total, 1);
    progressText.textContent = megabytes(received) + ' z ' + megabytes(total) + ' MB';
  }

  // The program's files from the service worker's copy of its build: on a
  // first visit once it has fetched them, meanwhile showing how much of the
  // program has arrived. Null where the browser has no service worker (a
  // page not served over https or from this computer, a private window):
  // the page then fetches the files itself.
  async function fromServiceWorker() {
    if (!('serviceWorker' in navigator) || !('BroadcastChannel' in self))
      return null;
    const workers = navigator.serviceWorker;
    const registration = await workers.register('service-worker.js').catch(() => null);
    if (!registration)
      return null;
    const controlled = () => new Promise((resolve) => workers.addEventListener('controllerchange', resolve, {once: true}));
    // A new build that waits while this page of the old one is open: it
    // takes over, and the page opens again as the new build.
    if (workers.controller && registration.waiting) {
      const takenOver = controlled();
      registration.waiting.postMessage('take over');
      await takenOver;
      location.reload();
      return new Promise(() => {});
    }
    if (!workers.controller) {
      const channel = new BroadcastChannel('zuvar-loading');
      channel.onmessage = ({data}) => data.name === 'zuvar.wasm' && showProgress(data.received, data.total);
      const worker = registration.installing || registration.waiting || registration.active;
      const failed = new Promise((resolve) => worker && worker.addEventListener('statechange', () => {
        if (worker.state === 'redundant')
          resolve(false);
      }));
      const ok = await Promise.race([controlled().then(() => true), failed]);
      channel.close();
      if (!ok)
        return null;
    }
    // A new build on the server is looked for at each visit, once this
    // one runs: its worker fetches it meanwhile and waits.
    addEventListener('zuvar-shown', () => registration.update().catch(() => {}), {once: true});
    const response = await fetch('zuvar.wasm');
    if (!response.ok)
      throw new Error('zuvar.wasm: ' + response.status);
    return new Uint8Array(await response.arrayBuffer());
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
    let wasm = program === 'zuvar' ? await fromServiceWorker() : null;
    wasm ??= await zuvarUnpack.fetchFile(program + '.wasm', {onProgress: showProgress});
    await loadScript(program + '.js');
    const instance = await createQtAppInstance({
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
    zuvarFit.started(instance);
    loading.hidden = true;
    // The first picture is drawn at the next frame after the start.
    requestAnimationFrame(() => requestAnimationFrame(() => {
      window.zuvarShownAt = performance.now();
      dispatchEvent(new Event('zuvar-shown'));
    }));
  } catch (error) {
    tell('Zuvar se nepodařilo načíst: ' + error.message + '. Zkuste prosím stránku načíst znovu.');
  }
})();
