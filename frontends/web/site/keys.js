// @ts-check
// Keys for the game: the keyboard's key events and the key bar's keys go
// into the game's entry for a key press (syn_key_down: the key's position
// and what it types), the text of a touch device's on-screen keyboard
// (through a hidden text field) into its entry for a change of that text
// (syn_text_changed); both share the window's translation.
//
// The game takes keys while the focus is in it (the canvas, the hidden
// field, the key bar, or nowhere); Tab is never the game's: it moves the
// focus from the game to the page's controls and back.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.keys = (function () {
  const kTouchFocusMs = 1500;  // the mouse events a tap is followed by come within this
  const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));
  const canvas = $('game'), touchKeys = /** @type {HTMLInputElement} */ ($('touch-keys')), bar = $('key-bar');
  let running = false;

  // Calls into the game pass their strings through one buffer: the game
  // may be paused in a wait meanwhile, and these calls never wait.
  let scratch = 0, scratchSize = 0;
  /** @param {string} text @returns {number} its address */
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
  // Two strings in the one buffer: the addresses of both.
  /** @param {string} first @param {string} second */
  function cStrings(first, second) {
    const at = cString(first + '\0' + second);
    return [at, at + Module.lengthBytesUTF8(first) + 1];
  }
  // 0: the browser's, 1: the game took it, 2: full screen.
  /** @param {string} code @param {string} key @param {number} modifiers */
  function keyDown(code, key, modifiers) {
    const [codeAt, keyAt] = cStrings(code, key);
    return Module._syn_key_down(codeAt, keyAt, modifiers);
  }

  /** @param {KeyboardEvent} event */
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

  // The field's text. A keyboard that types key by key inserts each
  // character; one that composes a word (word suggestions) rewrites the
  // word in the field with every letter, a change that cannot be refused,
  // and then commits it. So the field keeps what it is given while a word
  // is composed, and the game gets what changed since it was last given the
  // field's text (the shared translation: the new characters, a Backspace
  // for each one taken back). Once no word is being composed the field is
  // emptied again.
  let given = '';  // the field's text the game has been given
  /** @param {boolean} composing */
  function passOnField(composing) {
    const now = touchKeys.value;
    if (running && now !== given) {
      const [givenAt, nowAt] = cStrings(given, now);
      Module._syn_text_changed(givenAt, nowAt);
    }
    given = now;
    if (!composing && now !== '') {
      touchKeys.value = '';
      given = '';
    }
  }
  touchKeys.addEventListener('beforeinput', (event) => {
    if (!running) return;
    // Enter, and Backspace with nothing in the field to take back, are the keys.
    if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      event.preventDefault();
      keyDown('Enter', 'Enter', 0);
    } else if (event.inputType === 'deleteContentBackward' && touchKeys.value === '') {
      event.preventDefault();
      keyDown('Backspace', 'Backspace', 0);
    }
  });
  touchKeys.addEventListener('input', (event) => passOnField(/** @type {InputEvent} */ (event).isComposing));
  touchKeys.addEventListener('compositionend', () => passOnField(false));

  // The key bar: each key pressed as the keyboard's key of that name (the
  // function and arrow keys, Enter) or as the letter a layout types (ä ö ü ß).
  // Pressing it leaves the focus where it was, so the on-screen keyboard stays.
  // A pointer presses the key at once; a click without one (a screen
  // reader's, the keyboard's) presses it too.
  const kClickAfterPointerMs = 1000;
  const barKeys = /** @type {NodeListOf<HTMLButtonElement>} */ (bar.querySelectorAll('button[data-code], button[data-key]'));
  for (const button of barKeys) {
    let pointerMs = -Infinity;
    const press = () => {
      Syn.sound.start();
      if (!running) return;
      const code = button.dataset.code || '';
      keyDown(code, code || button.dataset.key || '', 0);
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

  /** @param {boolean} on */
  function setRunning(on) { running = on; }

  return {setRunning};
})();
