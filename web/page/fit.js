// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on any screen. It keeps its size of 1099 × 692 CSS pixels and
// stands centred in the page; where the view is smaller (a phone, a
// tablet, a small browser window), the page scales it down to fit. The
// program draws at the scale it is shown at: the page hands it a device
// pixel ratio of the screen's own ratio × the fit × the pinch zoom, so the
// canvas has as many pixels as the screen shows of it, and a browser's zoom
// (Ctrl +, a projector) or a pinch makes it draw anew, sharp, at that size.
//
// Touch: two fingers pan and zoom the page, as in any page (the browser's
// own gestures, touch-action: pinch-zoom); one finger is the mouse's left
// button (a tap clicks, a drag towards the lower right zooms the chart to
// the rectangle, the other way zooms back); a finger held still for half a
// second and then dragged is the right button, which scrolls the chart.
'use strict';

self.zuvarFit = (() => {
  const kWindow = {width: 1099, height: 692};
  const kLongPress = 500; // milliseconds
  const kLongPressSlop = 8; // CSS pixels a held finger may move
  // A canvas larger than this many pixels a side is beyond what graphics
  // cards draw in one piece.
  const kLargestSide = 8192;

  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const ownRatio = (() => {
    for (let object = window; object; object = Object.getPrototypeOf(object)) {
      const property = Object.getOwnPropertyDescriptor(object, 'devicePixelRatio');
      if (property && property.get)
        return () => property.get.call(window);
    }
    return () => 1;
  })();
  let fit = 1;

  const pinch = () => Math.max(window.visualViewport ? window.visualViewport.scale : 1, 1);

  // The ratio the program draws at. It takes the pinch zoom below 1 itself
  // (visualViewport.scale), never above: that part is in the ratio here.
  function drawingRatio() {
    return Math.min(ownRatio() * fit * pinch(), kLargestSide / kWindow.width);
  }
  Object.defineProperty(window, 'devicePixelRatio', {get: drawingRatio, configurable: true});

  let program = null;
  function layOut() {
    const view = document.documentElement;
    fit = Math.min(1, view.clientWidth / kWindow.width, view.clientHeight / kWindow.height);
    screen.style.transform = fit === 1 ? '' : `scale(${fit})`;
    stage.style.width = `${kWindow.width * fit}px`;
    stage.style.height = `${kWindow.height * fit}px`;
    document.body.dataset.fit = String(fit);
    if (!program)
      return;
    program.qtResizeAllScreens(null);
  }
  layOut();
  window.addEventListener('resize', layOut);
  // A pinch changes the ratio the program draws at, as a zoom does.
  if (window.visualViewport)
    window.visualViewport.addEventListener('resize', layOut);
  // A browser's zoom changes the screen's ratio without a resize of the
  // page on some engines.
  (function watchRatio() {
    matchMedia(`(resolution: ${ownRatio()}dppx)`).addEventListener('change', () => {
      layOut();
      watchRatio();
    }, {once: true});
  })();

  // The size the program reads of its screen (the box #screen): its own,
  // not the scaled one the browser reports.
  const own = screen.getBoundingClientRect.bind(screen);
  screen.getBoundingClientRect = () => {
    const rect = own();
    return {left: rect.left, top: rect.top, x: rect.x, y: rect.y, width: screen.offsetWidth,
            height: screen.offsetHeight, right: rect.left + screen.offsetWidth,
            bottom: rect.top + screen.offsetHeight};
  };
  // The main window's canvas, which Qt keeps in its screen's shadow root.
  const windowCanvas = () => screen.firstElementChild?.shadowRoot?.querySelector('canvas') ?? null;

  // Touches as the mouse: one finger's touch becomes the pointer events of
  // a mouse's button, which the program takes; the touch itself never
  // reaches it, so it never keeps the browser from its own gestures.
  let finger = null;
  function mouse(type, touch, button) {
    const canvas = windowCanvas();
    if (!canvas)
      return;
    const buttons = type === 'pointerup' ? 0 : (button === 2 ? 2 : 1);
    canvas.dispatchEvent(new PointerEvent(type, {
      pointerType: 'mouse', pointerId: 1, isPrimary: true, button: type === 'pointermove' ? -1 : button,
      buttons, clientX: touch.clientX, clientY: touch.clientY, screenX: touch.screenX, screenY: touch.screenY,
      bubbles: true, cancelable: true, composed: true,
    }));
  }
  function onTouch(event) {
    event.stopPropagation();
    const touches = event.touches;
    if (event.type === 'touchstart' && touches.length === 1) {
      const touch = touches[0];
      finger = {id: touch.identifier, x: touch.clientX, y: touch.clientY, button: 0, down: false, last: touch};
      finger.timer = setTimeout(() => finger && !finger.down && ((finger.button = 2), press()), kLongPress);
      return;
    }
    if (!finger)
      return;
    if (touches.length > 1) {
      // A second finger: the page's pinch or pan; the press ends unseen.
      clearTimeout(finger.timer);
      if (finger.down)
        mouse('pointerup', finger.last, finger.button);
      finger = null;
      return;
    }
    const touch = [...event.changedTouches].find((changed) => changed.identifier === finger.id);
    if (!touch)
      return;
    finger.last = touch;
    if (event.type === 'touchmove') {
      if (!finger.down && Math.hypot(touch.clientX - finger.x, touch.clientY - finger.y) > kLongPressSlop)
        press();
      if (finger.down)
        mouse('pointermove', touch, finger.button);
      return;
    }
    // The finger lifted, or the browser took the touch.
    clearTimeout(finger.timer);
    if (event.type === 'touchend') {
      if (!finger.down)
        press();
      mouse('pointerup', touch, finger.button);
      // The browser's own mouse events and click after a tap would take the
      // focus from the element the program gave it to (a field's, which
      // brings up the on-screen keyboard).
      event.preventDefault();
    } else if (finger.down) {
      mouse('pointerup', touch, finger.button);
    }
    finger = null;
  }
  function press() {
    clearTimeout(finger.timer);
    finger.down = true;
    mouse('pointerdown', {clientX: finger.x, clientY: finger.y, screenX: finger.last.screenX,
                          screenY: finger.last.screenY}, finger.button);
  }
  // Only the touch's end may be cancelled: the browser's pan and pinch are
  // never held up by waiting for the page.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
    stage.addEventListener(type, onTouch, {capture: true, passive: type !== 'touchend'});
  // A touch's own pointer events are not the program's either.
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'])
    stage.addEventListener(type, (event) => event.pointerType === 'touch' && event.stopPropagation(),
                           {capture: true});

  return {
    // The running program, told of each change of the fit.
    started(instance) {
      program = instance;
      layOut();
    },
    windowCanvas,
  };
})();
