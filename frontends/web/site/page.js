// @ts-check
// The page around the game: loads the program (synonyms.js/.wasm with its
// data file), starts it with the stored files and the chosen word list, and
// says in words when it cannot load. The other scripts each do one job:
// program.js which of the two programs runs, storage.js the browser's storage,
// word_lists.js the player's word lists, play_mode.js the way of playing,
// progress_panel.js the learner's progress, display.js the picture and the
// layout, sound.js the speaker, keys.js the keys, offline.js the service worker.
'use strict';

(function () {
  const kGameFolder = '/game';
  const kWordListFile = 'SYN_N_R.LET';
  const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));
  const canvas = /** @type {HTMLCanvasElement} */ ($('game'));
  let running = false, started = false;

  // ------------------------------------------------------------ failures

  // The program could not be loaded (a page opened from disk, whose files
  // the browser refuses to the loader, or a file missing on the server).
  /** @param {unknown} what */
  function loadFailed(what) {
    if (started || !$('load-failed').hidden) return;
    if (location.protocol === 'file:') what = 'file:// — ' + what;
    $('loading').hidden = true;
    $('load-failed-what').textContent = String(what || 'unknown').slice(0, 300);
    $('load-failed').hidden = false;
    Syn.display.setScreenLabel('игра не загрузилась', 'the game did not load');
  }
  window.addEventListener('error', (event) => loadFailed(event.message));
  window.addEventListener('unhandledrejection', (event) => loadFailed(event.reason && (event.reason.message || event.reason)));

  // ------------------------------------------------------------ start and end

  /** @param {boolean} now */
  function store(now) {
    return Syn.storage.store(kGameFolder, now);
  }

  /** @param {number} exitCode @param {string} textScreen */
  function programEnded(exitCode, textScreen) {
    running = false;
    Syn.keys.setRunning(false);
    Syn.sound.silence();
    Syn.awake.setInGame(false);
    window.synExitCode = exitCode;
    $('text-screen').textContent = textScreen;
    $('ended').hidden = false;
    $('start-again').focus();
    Syn.display.setScreenLabel('игра окончена', 'the game has ended');
    store(false).then(() => {
      window.synStored = true;
      Syn.offline.keepStorage();
    });
  }
  $('start-again').addEventListener('click', () => location.reload());

  // The page is going (closed, reloaded, another address): the game ends as
  // a closed window ends it, and its files are stored, before this returns.
  window.addEventListener('pagehide', () => {
    if (!running) return;
    running = false;
    Syn.keys.setRunning(false);
    Syn.awake.setInGame(false);
    Module.synGameGone = true;
    Module._syn_page_leaving();
    store(true);
  });
  // A page brought back from the browser's cache has no game running: fresh start.
  window.addEventListener('pageshow', (event) => { if (event.persisted) location.reload(); });

  // ------------------------------------------------------------ later scripts

  // What the title does not need comes once the program runs, so that it
  // does not share a slow link with the program's own files: the menu's
  // progress panel (progress_panel.js). The service worker keeps it with the
  // rest. A click on its button before then loads it at once.
  /** @type {Promise<void> | null} */
  let laterScripts = null;
  function loadLaterScripts() {
    laterScripts = laterScripts || new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'progress_panel.js';
      script.addEventListener('load', () => resolve());
      script.addEventListener('error', () => reject(new Error('progress_panel.js did not load')));
      document.body.append(script);
    });
    return laterScripts;
  }
  $('progress-open').addEventListener('click', () => {
    if (!Syn.progressPanel) loadLaterScripts().then(() => Syn.progressPanel.open());
  }, {once: true});

  async function start() {
    started = true;
    const list = await Syn.wordLists.choose();
    if (list) Module.FS.writeFile(kGameFolder + '/' + kWordListFile, list.file);
    if (list && list.results) Syn.storage.useTableOf(list.results, list.formerResults);
    if (list && list.record) Syn.storage.useRecordName(list.record);
    Syn.playMode.useList(list ? list.name : Syn.wordLists.kClassicList, Boolean(list && !list.shipped));
    Syn.wordLists.fillMenu(list && list.shipped ? list.name : Syn.wordLists.kClassicList,
                           list && !list.shipped ? list.name : '');
    Syn.wordLists.showInUse(list && !list.shipped ? list.name : '');
    await Syn.storage.restore(kGameFolder);
    $('loading').hidden = true;
    Syn.display.layout();
    canvas.focus();
    Syn.display.setScreenLabel('игра идёт', 'the game is running');
    running = true;
    Syn.keys.setRunning(true);
    Module.callMain(Syn.playMode.programArguments());
    Syn.offline.register();
    loadLaterScripts().catch((e) => console.warn(e.message));
  }

  // The program's options; the runtime adds itself to the object as it loads.
  window.Module = Syn.program.options(/** @type {SynModule} */ ({
    canvas,
    synPage: {showFrame: Syn.display.showFrame, tone: Syn.sound.tone, programEnded},
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => loadFailed(what),
    onRuntimeInitialized: () => { start(); },
  }));

  Syn.display.layout();
  Syn.program.loadRuntime(loadFailed);
})();
