// Keys for the game: the keyboard's key events, the on-screen keyboard of a
// touch device (through a hidden text field) and the key bar's keys all go
// into the game's one entry for a key press (syn_key_down: the key's
// position and what it types), so they share one translation.
//
// The game takes keys while the focus is in it (the canvas, the hidden
// field, the key bar, or nowhere); Tab is never the game's: it moves the
// focus from the game to the page's controls and back.
'use strict';

window.Syn = window.Syn || {};
Syn.keys = (function () {
  const kTouchFocusMs = 1500;  // the mouse events a tap is followed by come within this
  const $ = (id) => document.getElementById(id);
  const canvas = $('game'), touchKeys = $('touch-keys'), bar = $('key-bar');
  let running = false;

  // Calls into the game pass their strings through one buffer: the game
  // may be paused in a wait meanwhile, and these calls never wait.
  let scratch = 0, scratchSize = 0;
  function cString(text) {
    const size = Module.lengthBytesUTF8(text) + 1;
    if (size > scratchSize) {
      if (scratch) Module._free(scratch);
      scratchSize = Math.max(size, 256);
      scratch = Module._malloc(scratchSize);
    }
    Module.stringToUTF8(text, scratch, size);
    return scratch;
  }
  // 0: the browser's, 1: the game took it, 2: full screen.
  function keyDown(code, key, modifiers) {
    const codeAt = cString(code + '\0' + key);  // both in one buffer
    return Module._syn_key_down(codeAt, codeAt + Module.lengthBytesUTF8(code) + 1, modifiers);
  }

  function modifiersOf(event) {
    const altGr = event.getModifierState && event.getModifierState('AltGraph');
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey && !altGr ? 2 : 0) |
           (event.altKey && !altGr ? 4 : 0) | (altGr ? 8 : 0) |
           (event.getModifierState && event.getModifierState('NumLock') ? 16 : 0);
  }
  function focusInGame() {
    const at = document.activeElement;
    return !at || at === document.body || at === canvas || at === touchKeys || bar.contains(at);
  }
  document.addEventListener('keydown', (event) => {
    Syn.sound.start();
    if (!running || event.isComposing || !focusInGame()) return;
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) return;
    const outcome = keyDown(event.code || '', event.key || '', modifiersOf(event));
    if (outcome === 0) return;
    event.preventDefault();
    event.stopPropagation();
    if (outcome === 2 && !event.repeat) Syn.display.toggleFullScreen();
  }, true);
  document.addEventListener('pointerdown', () => Syn.sound.start(), true);

  // A tap on the game focuses the hidden field, whose on-screen keyboard
  // then types into the game. The mouse events that follow a tap must not
  // give the focus back to the canvas: that would close the keyboard again.
  let lastTouchMs = -Infinity;
  const recentTouch = () => performance.now() - lastTouchMs < kTouchFocusMs;
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch' || event.pointerType === 'pen') {
      lastTouchMs = performance.now();
      touchKeys.focus({preventScroll: true});
    }
  });
  canvas.addEventListener('touchstart', () => { lastTouchMs = performance.now(); }, {passive: true});
  canvas.addEventListener('mousedown', (event) => {
    if (recentTouch()) event.preventDefault();  // the focus stays in the field
    else canvas.focus();
  });
  canvas.addEventListener('click', () => {
    if (recentTouch() && document.activeElement !== touchKeys) touchKeys.focus({preventScroll: true});
  });
  touchKeys.addEventListener('beforeinput', (event) => {
    if (!running) return;
    event.preventDefault();
    if (event.inputType === 'deleteContentBackward')
      keyDown('Backspace', 'Backspace', 0);
    else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph')
      keyDown('Enter', 'Enter', 0);
    else if (event.data)
      Module._syn_text_typed(cString(event.data));
  });
  touchKeys.addEventListener('input', () => { touchKeys.value = ''; });

  // The key bar: each key pressed as the keyboard's key of that name (the
  // function and arrow keys, Enter) or as the letter a layout types (ä ö ü ß).
  // Pressing it leaves the focus where it was, so the on-screen keyboard stays.
  // A pointer presses the key at once; a click without one (a screen
  // reader's, the keyboard's) presses it too.
  const kClickAfterPointerMs = 1000;
  for (const button of bar.querySelectorAll('button[data-code], button[data-key]')) {
    let pointerMs = -Infinity;
    const press = () => {
      Syn.sound.start();
      if (!running) return;
      const code = button.dataset.code || '';
      keyDown(code, code || button.dataset.key, 0);
    };
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      pointerMs = performance.now();
      press();
    });
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      if (performance.now() - pointerMs > kClickAfterPointerMs) press();
    });
  }

  function setRunning(on) { running = on; }

  return {setRunning};
})();
