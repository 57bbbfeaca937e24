// @ts-check
// The game's files in the browser's storage: the files the game writes into
// its folder (the results file, the learning record) are kept in IndexedDB, one record a table,
// and put back when the page starts. Every tab of the browser shares them.
//
// A tab stores an entry: the files its game wrote and the results file the
// game started from. The entry is first written to localStorage under a key
// of its own (at once, and no other tab writes that key, so a closing tab
// keeps it), then merged into the table's record (results_database.js). A
// closing tab writes only its entry; the table's next load or store merges it.
//
// A load unites a table kept in the old form (stored_data.js) with the
// record and removes it once the record is written. Without a usable
// IndexedDB the page goes on in that form (the read and the write in one
// step, under the Web Locks API's lock where there is one) and says that
// tabs ending at the same moment may lose totals there; without localStorage
// either, the results last while the page is open.
//
// What is read is checked (stored_data.js); what is skipped the page names.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.storage = (function () {
  const kSavedFilesKey = 'synonyms.saved-files';  // the page's first table; the others add '.' and the list
  const kLockName = 'synonyms.results';
  const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));
  const data = Syn.storedData, merge = Syn.resultsMerge;

  // The table in use: a shipped list of the menu and a list opened by a link
  // keep tables of their own; the classic list and a list of one's own share
  // the page's first one.
  let savedFilesKey = kSavedFilesKey;
  // A list of one's own shares the first table with the classic list, but
  // not its learning record: the game's record is stored under the list's
  // own name (recordName), as the desktop names it.
  let recordName = merge.kRecordFile;
  /** @type {Set<string>} */
  let shippedFiles = new Set();  // in the game folder before the saved files were put back
  /** @type {Map<string, Uint8Array>} */
  const keptFiles = new Map();   // as last put into the game folder or stored
  /** @type {IDBDatabase | null} */
  let database = null;
  /** @type {'database' | 'local' | 'page'} */
  let mode = 'database';         // else localStorage, the old form, or nothing kept

  /** @param {unknown} e */
  const messageOf = (e) => (e instanceof Error ? e.message : String(e));
  /** @param {Uint8Array} a @param {Uint8Array | undefined} b */
  function sameBytes(a, b) {
    return b !== undefined && a.length === b.length && a.every((x, i) => x === b[i]);
  }

  /** @param {string} text */
  function showProblem(text) {
    const lines = $('storage-problem-lines');
    lines.textContent += (lines.textContent ? '\n' : '') + text;
    $('storage-problems').hidden = false;
  }
  /** @param {string[]} problems */
  function showSkipped(problems) {
    if (problems.length === 0) return;
    showProblem('Пропущены сохранённые данные, которыми игра не может воспользоваться · Skipped stored data ' +
                'the game cannot use:\n' + problems.map((p) => '  ' + p).join('\n'));
  }

  /**
   * Puts the stored files into the game folder, before the game starts. It
   * never fails: what cannot be read is skipped, and the page says so.
   * @param {string} folder
   */
  async function restore(folder) {
    shippedFiles = new Set(Module.FS.readdir(folder));
    /** @type {string[]} */
    let problems = [];
    let files = null;
    /** @type {string[]} */
    const why = [];
    try {
      database = await Syn.resultsDatabase.open(why);
      if (database) files = await Syn.resultsDatabase.mergeIntoRecord(database, savedFilesKey, null, problems);
    } catch (e) {
      why.push(messageOf(e));
      database = null;
    }
    if (!database || !files) {
      problems = [];
      mode = data.local() ? 'local' : 'page';
      if (mode === 'local') {
        showProblem('IndexedDB недоступна: результаты хранятся в localStorage, и вкладки, закончившие игру ' +
                    'в одно время, могут потерять итоги · IndexedDB is unavailable: results are kept in ' +
                    'localStorage, and tabs that end at the same moment may lose totals (' + why.join('; ') + ')');
        files = data.oldTable(savedFilesKey, problems) || new Map();
      } else {
        showProblem('Хранилище браузера недоступно: результаты не сохранятся после закрытия страницы · The ' +
                    'browser\'s storage is unavailable: results are not kept once the page is closed');
        files = new Map();
      }
    }
    for (const [stored, bytes] of files) {
      // (of the learning records the table keeps, only the list's own)
      if (merge.isRecord(stored) && stored !== recordName) continue;
      const name = stored === recordName ? merge.kRecordFile : stored;
      if (shippedFiles.has(name)) continue;
      try {
        Module.FS.writeFile(folder + '/' + name, bytes);
        keptFiles.set(name, bytes);
      } catch (e) {
        problems.push(`"${name}": ${messageOf(e)}`);
      }
    }
    showSkipped(problems);
  }

  /**
   * The old form's store: the table kept by now with these files in, read
   * and written in one synchronous step.
   * @param {Map<string, Uint8Array>} files
   * @param {Uint8Array} loaded
   */
  function storeInOldForm(files, loaded) {
    /** @type {string[]} */
    const problems = [];
    const stored = data.oldTable(savedFilesKey, problems) || new Map();
    for (const [name, bytes] of files) merge.putFile(stored, name, loaded, bytes);
    try {
      /** @type {Storage} */ (data.local()).setItem(savedFilesKey, JSON.stringify(data.plainFiles(stored, true)));
    } catch (e) {
      showProblem('Результаты не сохранены · The results could not be stored: ' + messageOf(e));
    }
    showSkipped(problems);
  }

  /**
   * Stores the files of the game folder the page did not put there as they
   * are. With `now` (the page is going) only the entry, at once; else the
   * promise settles once the entry is in the table's record.
   * @param {string} folder
   * @param {boolean} now
   * @returns {Promise<void>}
   */
  function store(folder, now) {
    /** @type {Map<string, Uint8Array>} */
    const files = new Map();
    for (const name of Module.FS.readdir(folder)) {
      const path = folder + '/' + name;
      // (a record's lock file only serves the copies of the game running now)
      if (shippedFiles.has(name) || name.endsWith('.lock') || !Module.FS.isFile(Module.FS.stat(path).mode)) continue;
      const bytes = Module.FS.readFile(path);
      if (!sameBytes(bytes, keptFiles.get(name))) files.set(name, bytes);
    }
    if (files.size === 0 || mode === 'page') return Promise.resolve();
    const loaded = keptFiles.get(merge.kResultsFile) || new Uint8Array(0);
    for (const [name, bytes] of files) keptFiles.set(name, bytes);  // a later store adds only what is newer
    const record = files.get(merge.kRecordFile);
    if (record && recordName !== merge.kRecordFile) {
      files.delete(merge.kRecordFile);
      files.set(recordName, record);
    }

    if (mode === 'local') {
      if (now || !(navigator.locks && navigator.locks.request)) {
        storeInOldForm(files, loaded);
        return Promise.resolve();
      }
      return navigator.locks.request(kLockName, () => storeInOldForm(files, loaded));
    }
    const entry = {id: data.newId(), table: savedFilesKey, loaded, files};
    /** @type {unknown} */
    let unkept = null;
    try {
      /** @type {Storage} */ (data.local()).setItem(data.kEntryPrefix + entry.id, data.entryText(entry));
    } catch (e) {
      unkept = e;
    }
    if (now && !unkept) return Promise.resolve();
    /** @type {string[]} */
    const problems = [];
    const open = /** @type {IDBDatabase} */ (database);
    // (a database closed meanwhile throws at once: that too is a rejection)
    const merging = new Promise((resolve) => {
      resolve(Syn.resultsDatabase.mergeIntoRecord(open, savedFilesKey, entry, problems));
    });
    return merging.then(() => showSkipped(problems), (e) => {
      if (unkept) showProblem('Результаты не сохранены · The results could not be stored: ' + messageOf(e));
      else showProblem('Результаты пока не записаны; они добавятся при следующей загрузке · The results are not ' +
                       'stored yet; the next load adds them: ' + messageOf(e));
    });
  }

  /**
   * Keeps the game's files under a table of the list's own, before restore.
   * A table kept in the old form under the name it had before (`former`) is
   * moved to the new name, where restore unites it with the record.
   * @param {string} list
   * @param {string} [former]
   */
  function useTableOf(list, former) {
    savedFilesKey = kSavedFilesKey + '.' + list;
    const local = data.local();
    if (!former || !local) return;
    const formerKey = kSavedFilesKey + '.' + former;
    try {
      const stored = local.getItem(formerKey);
      if (stored === null || local.getItem(savedFilesKey) !== null) return;
      local.setItem(savedFilesKey, stored);
      local.removeItem(formerKey);
    } catch {
      savedFilesKey = formerKey;  // no room for a copy: the table is used where it is
    }
  }

  /**
   * Stores the game's learning record under `name`, before restore.
   * @param {string} name
   */
  function useRecordName(name) {
    recordName = name;
  }

  return {restore, store, useTableOf, useRecordName};
})();
