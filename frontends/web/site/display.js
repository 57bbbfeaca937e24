// @ts-check
// The game's picture on the page: the frames drawn where they changed, the
// canvas fitted at 4:3, and the page's layout on small and touch screens.
//
// On a small touch screen, one held sideways or while the on-screen keyboard
// is up, the game and its key bar take the whole visible area (the visual
// viewport, which the keyboard shrinks) and the rest of the page waits
// behind the menu button; held upright, the game stands at the top at full
// width with its key bar under it and the page below.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.display = (function () {
  const kPageWidth = 640, kPageHeight = 350;
  const kSmallScreenPx = 600;   // a screen whose shorter side is less is small
  const kKeyboardShare = 0.75;  // the visible height below this share of the window's: the keyboard is up
  const kBarKeyPx = 44;         // the key bar's keys are at least this high
  const kBarKeys = 12;
  const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));
  const stage = $('stage'), screen = $('screen'), bar = $('key-bar');
  const canvas = /** @type {HTMLCanvasElement} */ ($('game'));
  const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
  const frame = context.createImageData(kPageWidth, kPageHeight);

  // ------------------------------------------------------------ frames

  let shownFrame = 0, drawPending = false, borderRgb = -1;
  /** @type {number[] | null} */
  let dirty = null;  // [x0, y0, x1, y1] of what changed since the last drawing
  function draw() {
    drawPending = false;
    if (!dirty) return;
    const [x0, y0, x1, y1] = dirty;
    dirty = null;
    const heap = Module.HEAPU8;
    for (let y = y0; y < y1; ++y) {
      const from = shownFrame + (y * kPageWidth + x0) * 4;
      frame.data.set(heap.subarray(from, from + (x1 - x0) * 4), (y * kPageWidth + x0) * 4);
    }
    context.putImageData(frame, 0, 0, x0, y0, x1 - x0, y1 - y0);
    nameShownScreen();
    window.synFramesDrawn = (window.synFramesDrawn || 0) + 1;
  }
  // From the game: rgba is the whole page, `rects` (count of x0 y0 x1 y1)
  // what changed in it.
  /** @param {number} rgba @param {number} border @param {number} rects @param {number} count */
  function showFrame(rgba, border, rects, count) {
    shownFrame = rgba;
    if (border !== borderRgb) {
      borderRgb = border;
      screen.style.backgroundColor = '#' + border.toString(16).padStart(6, '0');
    }
    const r = Module.HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4);
    for (let i = 0; i < r.length; i += 4) {
      dirty = dirty ? [Math.min(dirty[0], r[i]), Math.min(dirty[1], r[i + 1]), Math.max(dirty[2], r[i + 2]),
                       Math.max(dirty[3], r[i + 3])]
                    : [r[i], r[i + 1], r[i + 2], r[i + 3]];
    }
    if (!drawPending) {
      drawPending = true;
      requestAnimationFrame(draw);
    }
  }
  // Shown again: what the game drew while the page was hidden is drawn now,
  // and a wait stretched for the hidden page ends.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden || !Module._syn_page_shown) return;
    Module._syn_page_shown();
    const wake = Module.synWake;
    Module.synWake = null;
    if (wake) Promise.resolve().then(wake);
  });

  // The canvas's name for screen readers: the game and what it shows.
  /** @param {string} russian @param {string} english */
  function setScreenLabel(russian, english) {
    const label = `Синонимы: ${russian} · Synonyms: ${english}`;
    if (canvas.getAttribute('aria-label') !== label) canvas.setAttribute('aria-label', label);
  }
  // The screens known by a few pixels of their headings and frames, each
  // [x, y, 0xRRGGBB] (parts of the page no other of these screens has so).
  /** @type {[string, string, number[][]][]} */
  const kScreens = [
    ['заставка', 'the title',
     [[241, 24, 0x0000AA], [266, 24, 0x0000AA], [291, 24, 0x0000AA],
      [316, 24, 0x0000AA], [341, 24, 0x0000AA], [366, 24, 0x0000AA]]],
    ['инструкция', 'the instructions',
     [[233, 50, 0xFFFF55], [266, 50, 0xFFFF55], [297, 50, 0xFFFF55],
      [329, 50, 0xFFFF55], [361, 50, 0xFFFF55], [383, 53, 0xFFFF55]]],
    ['ввод имени', 'entering the name',
     [[245, 110, 0xFFFF55], [271, 110, 0xFFFF55], [296, 110, 0xFFFF55],
      [321, 110, 0xFFFF55], [349, 110, 0xFFFF55], [375, 111, 0xFFFF55]]],
    ['выбор уровня', 'choosing the level',
     [[221, 100, 0xFFFF55], [247, 100, 0xFFFF55], [272, 100, 0xFFFF55],
      [297, 100, 0xFFFF55], [322, 100, 0xFFFF55], [350, 100, 0xFFFF55]]],
    ['раунд', 'a round',
     [[1, 106, 0x0000AA], [26, 106, 0xAAAAAA], [51, 106, 0xAAAAAA],
      [76, 106, 0xAAAAAA], [101, 106, 0xAAAAAA], [158, 106, 0x0000AA]]],
    ['таблица результатов', 'the results table',
     [[241, 60, 0xFFFF55], [267, 60, 0xFFFF55], [292, 60, 0xFFFF55],
      [317, 60, 0xFFFF55], [342, 60, 0xFFFF55], [369, 60, 0xFFFF55]]],
    ['«сыграем ещё?»', '“play again?”',
     [[262, 110, 0xFF5555], [287, 110, 0xFF5555], [314, 110, 0xFF5555],
      [339, 110, 0xFF5555], [363, 111, 0xFF5555], [279, 143, 0xFFFF55]]],
  ];
  function nameShownScreen() {
    const at = (/** @type {number} */ x, /** @type {number} */ y) => {
      const i = (y * kPageWidth + x) * 4;
      return frame.data[i] << 16 | frame.data[i + 1] << 8 | frame.data[i + 2];
    };
    const known = kScreens.find(([, , pixels]) => pixels.every(([x, y, rgb]) => at(x, y) === rgb));
    if (known) setScreenLabel(known[0], known[1]);
    else setScreenLabel('игра идёт', 'the game is running');
  }

  // ------------------------------------------------------------ layout

  const isTouch = () => navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;

  // The canvas as large as the space allows, at 4:3.
  function fit() {
    const width = Math.min(screen.clientWidth, screen.clientHeight * 4 / 3);
    canvas.style.width = Math.floor(width) + 'px';
    canvas.style.height = Math.floor(width * 3 / 4) + 'px';
  }

  function layout() {
    const view = window.visualViewport;
    const width = view ? view.width : window.innerWidth, height = view ? view.height : window.innerHeight;
    const keyboardUp = height < window.innerHeight * kKeyboardShare;
    const touch = isTouch(), sideways = width > height;
    // A window without touch can scroll and has the keys: it keeps the page as it is.
    const compact = !document.fullscreenElement && touch &&
                    (Math.min(width, height) < kSmallScreenPx || sideways || keyboardUp);
    const body = document.body.classList;
    body.toggle('compact', compact);
    body.toggle('sideways', compact && sideways);
    body.toggle('upright', compact && !sideways);
    if (!compact) body.remove('menu-open');
    bar.hidden = !touch;
    stage.style.cssText = '';
    bar.style.cssText = '';
    screen.style.height = '';
    if (compact && sideways) {
      // The visible area exactly, the key bar in columns beside the game.
      const rows = Math.max(1, Math.min(kBarKeys, Math.floor(height / kBarKeyPx)));
      const columns = Math.ceil(kBarKeys / rows);
      Object.assign(stage.style, {left: (view ? view.offsetLeft : 0) + 'px', top: (view ? view.offsetTop : 0) + 'px',
                                  width: width + 'px', height: height + 'px'});
      Object.assign(bar.style, {gridTemplateColumns: `repeat(${columns}, 1fr)`,
                                gridTemplateRows: `repeat(${Math.ceil(kBarKeys / columns)}, 1fr)`,
                                width: Math.min(width * 0.4, columns * 5.2) + 'em'});
    } else if (compact) {
      screen.style.height = Math.floor(width * 3 / 4) + 'px';
    }
    fit();
  }
  new ResizeObserver(fit).observe(screen);
  window.addEventListener('resize', layout);
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', layout);
    window.visualViewport.addEventListener('scroll', layout);
  }
  document.addEventListener('fullscreenchange', layout);
  $('menu-open').addEventListener('click', () => {
    document.body.classList.add('menu-open');
    $('menu-close').focus();
  });
  $('menu-close').addEventListener('click', () => {
    document.body.classList.remove('menu-open');
    canvas.focus();
  });

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }
  $('full-screen').addEventListener('click', () => { toggleFullScreen(); canvas.focus(); });

  return {showFrame, layout, setScreenLabel, toggleFullScreen};
})();
