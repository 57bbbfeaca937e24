// The page around the game: starts it, draws its frames, feeds it keys,
// plays its speaker, keeps its files in the browser's storage, and lets the
// player bring a word list of their own.
'use strict';

(function () {
  const kGameFolder = '/game';
  const kWordListFile = 'SYN_N_R.LET';
  const kSavedFilesKey = 'synonyms.saved-files';  // the files the game wrote, by name
  const kOwnListKey = 'synonyms.own-word-list';   // {name, data} of a good list of one's own
  const kMenuListKey = 'synonyms.menu-list';       // the name of the shipped list chosen in the menu
  const kListsFolder = '/game/lists';              // the shipped lists: NAME.LET and lists.txt
  const kClassicList = 'classic';
  const kPageWidth = 640, kPageHeight = 350;
  const kAudioDelayS = 0.03;  // tones are scheduled this far ahead of the audio clock
  const kTonePeak = 0.25;     // as the window plays it
  const kToneRampS = 0.0003;

  const $ = (id) => document.getElementById(id);
  const screen = $('screen'), canvas = $('game'), context = canvas.getContext('2d');
  const frame = context.createImageData(kPageWidth, kPageHeight);

  let running = false;
  let shippedFiles = new Set();  // in /game before the saved files were put back
  // Where the game's files are stored: a shipped list of the menu and a list
  // opened by a link keep tables of their own; the classic list, and a list
  // of one's own, the page's first one.
  let savedFilesKey = kSavedFilesKey;

  // ------------------------------------------------------------ storage

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }
  function readJson(key) {
    try { return JSON.parse(localStorage.getItem(key)) || null; } catch (e) { return null; }
  }

  // Every file of the game folder that the page did not put there (the
  // results file), stored at once: localStorage writes synchronously, so
  // nothing is lost when the page goes right after.
  function storeGameFiles() {
    const files = {};
    for (const name of Module.FS.readdir(kGameFolder)) {
      const path = kGameFolder + '/' + name;
      if (shippedFiles.has(name) || !Module.FS.isFile(Module.FS.stat(path).mode)) continue;
      files[name] = toBase64(Module.FS.readFile(path));
    }
    try {
      localStorage.setItem(savedFilesKey, JSON.stringify(files));
    } catch (e) {
      showProblem('Результаты не сохранены · The results could not be stored: ' + e.message);
    }
  }
  function restoreGameFiles() {
    const files = readJson(savedFilesKey) || {};
    for (const name of Object.keys(files)) {
      if (shippedFiles.has(name) || name.includes('/')) continue;
      Module.FS.writeFile(kGameFolder + '/' + name, fromBase64(files[name]));
    }
  }

  // ------------------------------------------------------------ word lists

  function isSource(name) { return /\.txt$/i.test(name); }

  // The problems of a list by the rules of `synonyms-wordlist check`, and
  // the game file it gives when it has none.
  function checkWordList(bytes, name) {
    const data = Module._malloc(Math.max(bytes.length, 1));
    Module.HEAPU8.set(bytes, data);
    const report = Module.UTF8ToString(
        Module._syn_check_word_list(data, bytes.length, isSource(name) ? 1 : 0));
    Module._free(data);
    const at = Module._syn_checked_list_data(), size = Module._syn_checked_list_size();
    if (size === 0) return {problems: report || '-: refused'};
    return {problems: '', file: Module.HEAPU8.slice(at, at + size)};
  }

  function showListProblems(name, problems) {
    $('list-problem-lines').textContent = problems.trim().split('\n').map(
        (line) => name + ':' + line).join('\n');
    $('list-problems').hidden = false;
  }
  function showProblem(text) {
    $('list-problem-lines').textContent = text;
    $('list-problems').querySelector('h2').hidden = true;
    $('list-problems').hidden = false;
  }
  function showListInUse(name) {
    $('list-in-use').textContent = name ? 'Список · List: ' + name : '';
    $('shipped-list').hidden = !name;
  }

  // A file named by the page address (?words=NAME), from beside the page:
  // a plain file name only, so the address cannot reach anywhere else.
  async function wordListFromAddress() {
    const name = new URLSearchParams(location.search).get('words');
    if (!name) return null;
    if (!/^[A-Za-z0-9_][A-Za-z0-9_.-]*$/.test(name)) {
      showListProblems(name, '-: not a file name beside the page');
      return null;
    }
    try {
      const response = await fetch(name);
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return {name, bytes: new Uint8Array(await response.arrayBuffer())};
    } catch (e) {
      showListProblems(name, '-: cannot be read (' + e.message + ')');
      return null;
    }
  }

  // A list carried by the address's fragment, which no server sees
  // (#name=FILE&list=DATA, DATA the list's bytes compressed, in base64url),
  // as the word list editor makes it.
  async function wordListFromFragment() {
    const fields = new URLSearchParams(location.hash.slice(1));
    const data = fields.get('list');
    if (!data) return null;
    const name = (fields.get('name') || 'list.txt').replace(/[^\p{L}\p{N}_.-]/gu, '_');
    try {
      const packed = fromBase64(data.replace(/-/g, '+').replace(/_/g, '/'));
      const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
      return {name, bytes: new Uint8Array(await new Response(stream).arrayBuffer())};
    } catch (e) {
      showListProblems(name, '-: the link does not hold a list (' + e.message + ')');
      return null;
    }
  }

  // The 32-bit FNV-1a hash of a list, in hex: the same list, the same table.
  function hashOf(bytes) {
    let hash = 0x811c9dc5;
    for (const b of bytes) hash = Math.imul(hash ^ b, 0x01000193) >>> 0;
    return hash.toString(16).padStart(8, '0');
  }

  // The shipped lists: name * Russian title * English title, as in lists.txt.
  function shippedLists() {
    try {
      const text = new TextDecoder().decode(Module.FS.readFile(kListsFolder + '/lists.txt'));
      return text.split('\n').map((l) => l.split('*').map((f) => f.trim()))
          .filter((f) => f.length === 3 && /^[a-z0-9-]+$/.test(f[0]));
    } catch (e) {
      return [];
    }
  }
  function fillListMenu(chosen) {
    const menu = $('list-menu');
    for (const [name, titleRu, titleEn] of shippedLists()) {
      const option = new Option(titleRu + ' · ' + titleEn, name);
      option.selected = name === chosen;
      menu.add(option);
    }
    menu.hidden = menu.options.length === 0;
  }
  $('list-menu').addEventListener('change', (event) => {
    const name = event.target.value;
    if (name === kClassicList) localStorage.removeItem(kMenuListKey);
    else localStorage.setItem(kMenuListKey, name);
    localStorage.removeItem(kOwnListKey);
    location.reload();
  });

  async function chooseWordList() {
    const fromLink = await wordListFromFragment();
    if (fromLink) {
      const checked = checkWordList(fromLink.bytes, fromLink.name);
      if (!checked.problems) return {name: fromLink.name, file: checked.file, results: 'link-' + hashOf(checked.file)};
      showListProblems(fromLink.name, checked.problems);
    }
    const fromAddress = await wordListFromAddress();
    if (fromAddress) {
      const checked = checkWordList(fromAddress.bytes, fromAddress.name);
      if (!checked.problems) return {name: fromAddress.name, file: checked.file};
      showListProblems(fromAddress.name, checked.problems);
    }
    const own = readJson(kOwnListKey);
    if (own && own.name && own.data) return {name: own.name, file: fromBase64(own.data)};
    const menu = localStorage.getItem(kMenuListKey);
    if (menu && shippedLists().some(([name]) => name === menu)) {
      try {
        return {name: menu, file: Module.FS.readFile(kListsFolder + '/' + menu + '.LET'), results: menu, shipped: true};
      } catch (e) { /* a list no longer shipped: the classic one */ }
    }
    return null;
  }

  $('word-list-file').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    const checked = checkWordList(new Uint8Array(await file.arrayBuffer()), file.name);
    if (checked.problems) {
      showListProblems(file.name, checked.problems);
      return;
    }
    try {
      localStorage.setItem(kOwnListKey, JSON.stringify({name: file.name, data: toBase64(checked.file)}));
      localStorage.removeItem(kMenuListKey);
    } catch (e) {
      showProblem('Список не сохранён · The list could not be stored: ' + e.message);
      return;
    }
    location.reload();  // the game starts again with it
  });
  $('shipped-list').addEventListener('click', () => {
    localStorage.removeItem(kOwnListKey);
    localStorage.removeItem(kMenuListKey);
    location.reload();
  });

  // ------------------------------------------------------------ display

  let shownFrame = 0, drawPending = false, borderRgb = -1;
  function draw() {
    drawPending = false;
    frame.data.set(Module.HEAPU8.subarray(shownFrame, shownFrame + kPageWidth * kPageHeight * 4));
    context.putImageData(frame, 0, 0);
    window.synFramesDrawn = (window.synFramesDrawn || 0) + 1;
  }
  function showFrame(rgba, border) {
    shownFrame = rgba;
    if (border !== borderRgb) {
      borderRgb = border;
      screen.style.backgroundColor = '#' + border.toString(16).padStart(6, '0');
    }
    if (!drawPending) {
      drawPending = true;
      requestAnimationFrame(draw);
    }
  }
  // The canvas as large as the space allows, at 4:3.
  function fit() {
    const width = Math.min(screen.clientWidth, screen.clientHeight * 4 / 3);
    canvas.style.width = Math.floor(width) + 'px';
    canvas.style.height = Math.floor(width * 3 / 4) + 'px';
  }
  new ResizeObserver(fit).observe(screen);
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (screen.requestFullscreen) screen.requestFullscreen().catch(() => {});
  }
  $('full-screen').addEventListener('click', () => { toggleFullScreen(); canvas.focus(); });

  // ------------------------------------------------------------ sound

  let audio = null, oscillator = null, gain = null, lastToneS = 0;
  // Browsers allow sound only after a gesture of the player's.
  function startAudio() {
    if (audio) {
      if (audio.state === 'suspended') audio.resume();
      return;
    }
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
    oscillator = audio.createOscillator();  // a square wave the browser band-limits
    oscillator.type = 'square';
    gain = audio.createGain();
    gain.gain.value = 0;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
  }
  function tone(freqHz, leadS) {
    if (!audio) return;
    const at = Math.max(audio.currentTime + kAudioDelayS + leadS, lastToneS);
    lastToneS = at;
    if (freqHz > 0) oscillator.frequency.setValueAtTime(freqHz, at);
    gain.gain.setTargetAtTime(freqHz > 0 ? kTonePeak : 0, at, kToneRampS / 3);
  }

  // ------------------------------------------------------------ keys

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
  document.addEventListener('keydown', (event) => {
    startAudio();
    if (!running || event.isComposing) return;
    const outcome = keyDown(event.code || '', event.key || '', modifiersOf(event));
    if (outcome === 0) return;
    event.preventDefault();
    event.stopPropagation();
    if (outcome === 2 && !event.repeat) toggleFullScreen();
  }, true);
  document.addEventListener('pointerdown', startAudio, true);

  // On a touch device the on-screen keyboard types into a hidden field.
  const touchKeys = $('touch-keys');
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch' || event.pointerType === 'pen') touchKeys.focus();
    else canvas.focus();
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

  // ------------------------------------------------------------ start and end

  function programEnded(exitCode, textScreen) {
    running = false;
    storeGameFiles();
    if (audio) gain.gain.cancelScheduledValues(0), gain.gain.value = 0;
    $('text-screen').textContent = textScreen;
    $('ended').hidden = false;
    $('start-again').focus();
    window.synExitCode = exitCode;
  }
  $('start-again').addEventListener('click', () => location.reload());

  // The page is going (closed, reloaded, another address): the game ends as
  // a closed window ends it, and its files are stored, before this returns.
  window.addEventListener('pagehide', () => {
    if (!running) return;
    running = false;
    Module.synGameGone = true;
    Module._syn_page_leaving();
    storeGameFiles();
  });
  // A page brought back from the browser's cache has no game running: fresh start.
  window.addEventListener('pageshow', (event) => { if (event.persisted) location.reload(); });

  async function start() {
    shippedFiles = new Set(Module.FS.readdir(kGameFolder));
    const list = await chooseWordList();
    if (list) Module.FS.writeFile(kGameFolder + '/' + kWordListFile, list.file);
    if (list && list.results) savedFilesKey = kSavedFilesKey + '.' + list.results;
    fillListMenu(list && list.shipped ? list.name : kClassicList);
    showListInUse(list && !list.shipped ? list.name : '');
    restoreGameFiles();
    $('loading').hidden = true;
    fit();
    canvas.focus();
    running = true;
    Module.callMain([]);
  }

  window.Module = {
    canvas,
    synPage: {showFrame, tone, programEnded},
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: () => { start(); },
  };
})();
