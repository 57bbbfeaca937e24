// The game's files in the browser's storage: the files the game writes into
// its folder (the results file) are kept in IndexedDB, one record a table,
// and put back when the page starts. Every tab of the browser shares them.
//
// A tab stores an entry: the files its game wrote and the results file the
// game started from. The entry is first written to localStorage under a key
// of its own (at once, and no other tab writes that key, so a closing tab
// keeps it), then merged into the table's record in one IndexedDB readwrite
// transaction: the record is read, this entry and every entry other tabs left
// in localStorage are ranked into it (results_merge.h), and it is written,
// with no other tab's transaction in between. The record notes the entries
// it took, so an entry whose tab went before removing it never counts twice.
// A closing tab writes only its entry; the table's next load or store merges it.
//
// The page before the database kept each table in localStorage, JSON of
// base64 files under the key the record now has: a load unites such a table
// with the record and removes it once the record is written. Without a
// usable IndexedDB the page goes on in that form (the read and the write in
// one step, under the Web Locks API's lock where there is one) and says that
// tabs ending at the same moment may lose totals there; without localStorage
// either, the results last while the page is open.
//
// Any page of the site can write into this storage, so what is read is
// checked: a file with an unusable name, bytes that are not bytes or a
// results table the game would refuse is skipped, and the page says so.
'use strict';

window.Syn = window.Syn || {};
Syn.storage = (function () {
  const kSavedFilesKey = 'synonyms.saved-files';  // the page's first table; the others add '.' and the list
  const kEntryPrefix = 'synonyms.store.';         // a tab's entry not merged yet, by its id
  const kDatabase = 'synonyms';
  const kTables = 'tables';                       // the database's store: a record a table, by its key
  const kResultsFile = 'STAT_SYN.dat';
  const kLockName = 'synonyms.results';
  const kMergedKeptMs = 7 * 24 * 3600 * 1000;     // how long a record remembers an entry it took
  const $ = (id) => document.getElementById(id);

  // The table in use: a shipped list of the menu and a list opened by a link
  // keep tables of their own; the classic list and a list of one's own share
  // the page's first one.
  let savedFilesKey = kSavedFilesKey;
  let shippedFiles = new Set();  // in the game folder before the saved files were put back
  let keptFiles = new Map();     // name -> bytes, as last put into the game folder or stored
  let database = null;           // the open database, else null
  let mode = 'database';         // else 'local' (localStorage, the old form) or 'page' (nothing kept)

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
  // localStorage, or null where the browser refuses it.
  function local() {
    try {
      return window.localStorage || null;
    } catch (e) {
      return null;
    }
  }
  function readJson(key) {
    try { return JSON.parse(local().getItem(key)) || null; } catch (e) { return null; }
  }
  function sameBytes(a, b) {
    return b !== undefined && a.length === b.length && a.every((x, i) => x === b[i]);
  }
  // The files as a plain object (base64 when asText), as stored.
  function plainFiles(files, asText) {
    return Object.fromEntries([...files].map(([name, bytes]) => [name, asText ? toBase64(bytes) : bytes]));
  }

  function showProblem(text) {
    const lines = $('storage-problem-lines');
    lines.textContent += (lines.textContent ? '\n' : '') + text;
    $('storage-problems').hidden = false;
  }
  function showSkipped(problems) {
    if (problems.length === 0) return;
    showProblem('Пропущены сохранённые данные, которыми игра не может воспользоваться · Skipped stored data ' +
                'the game cannot use:\n' + problems.map((p) => '  ' + p).join('\n'));
  }

  // ------------------------------------------------------------ the game's merge

  function withBytes(list, use) {
    const parts = list.map((bytes) => {
      const at = Module._malloc(Math.max(bytes.length, 1));
      Module.HEAPU8.set(bytes, at);
      return at;
    });
    try {
      return use(parts);
    } finally {
      parts.forEach((p) => Module._free(p));
    }
  }
  // The game's merge of results tables (results_merge.h).
  function mergeResults(loaded, saved, stored) {
    return withBytes([loaded, saved, stored], (parts) => {
      const size = Module._syn_merge_results(parts[0], loaded.length, parts[1], saved.length, parts[2], stored.length);
      const at = Module._syn_merged_results_data();
      return Module.HEAPU8.slice(at, at + size);
    });
  }
  // Puts a file of a tab's store into `files`, a table's: a results file as
  // that table's with the tab's totals ranked in (the rows `loaded` lacks).
  function putFile(files, name, loaded, bytes) {
    files.set(name, name === kResultsFile ? mergeResults(loaded, bytes, files.get(name) || new Uint8Array(0)) : bytes);
  }
  function resultsReadable(bytes) {
    return withBytes([bytes], (parts) => Module._syn_results_readable(parts[0], bytes.length) === 1);
  }

  // ------------------------------------------------------------ what is stored, checked

  // Why a stored file cannot go into the game folder, or ''.
  function fileProblem(name, bytes) {
    if (!/^[^/\0]{1,255}$/.test(name) || name === '.' || name === '..')
      return 'имя файла не годится · not a usable file name';
    if (!(bytes instanceof Uint8Array)) return 'не байты · not bytes';
    if (name === kResultsFile && !resultsReadable(bytes))
      return 'таблица результатов, которую игра не читает · a results table the game cannot read';
    return '';
  }
  // The usable files of a stored table, a Map; the values are base64 when
  // asText. What is skipped goes into `problems`, named after `where`.
  function usableFiles(table, where, asText, problems) {
    const files = new Map();
    if (table === null || table === undefined) return files;
    if (typeof table !== 'object' || Array.isArray(table) || ArrayBuffer.isView(table)) {
      problems.push(where + ': не таблица файлов · not a table of files');
      return files;
    }
    for (const [name, value] of Object.entries(table)) {
      let bytes = value;
      if (asText) {
        try {
          bytes = typeof value === 'string' ? fromBase64(value) : null;
        } catch (e) {
          bytes = null;
        }
      }
      const problem = asText && bytes === null ? 'не base64 · not base64' : fileProblem(name, bytes);
      if (problem) problems.push(`${where} › "${name}": ${problem}`);
      else files.set(name, bytes);
    }
    return files;
  }
  // The table kept in the old form, a Map; null when there is none.
  function oldTable(problems) {
    const store = local();
    const text = store && store.getItem(savedFilesKey);
    if (text === null || text === undefined) return null;
    let table;
    try {
      table = JSON.parse(text);
    } catch (e) {
      problems.push(savedFilesKey + ': не JSON · not JSON');
      return new Map();
    }
    return usableFiles(table, savedFilesKey, true, problems);
  }
  // The record of the table as stored: its files and the entries it took.
  function usableRecord(value, problems) {
    const record = {files: new Map(), merged: new Map()};
    if (value === undefined) return record;
    if (value === null || typeof value !== 'object' || Array.isArray(value)) {
      problems.push(savedFilesKey + ': не запись таблицы · not a table\'s record');
      return record;
    }
    record.files = usableFiles(value.files, savedFilesKey, false, problems);
    if (value.merged && typeof value.merged === 'object') {
      for (const [id, time] of Object.entries(value.merged))
        if (Number.isFinite(time)) record.merged.set(id, time);
    }
    return record;
  }
  // An entry left in localStorage as it is used: {id, table, loaded, files};
  // null when it is no entry.
  function usableEntry(key, text, problems) {
    const id = key.slice(kEntryPrefix.length);
    let entry = null;
    try {
      entry = JSON.parse(text);
    } catch (e) { /* reported below */ }
    let loaded = null;
    if (entry && typeof entry === 'object' && entry.id === id && /^[0-9a-f]{32}$/.test(id) &&
        typeof entry.table === 'string' && typeof entry.loaded === 'string') {
      try {
        loaded = fromBase64(entry.loaded);
      } catch (e) { /* reported below */ }
    }
    if (loaded === null) {
      problems.push(key + ': не запись игры · not a game\'s entry');
      return null;
    }
    const files = entry.table === savedFilesKey ? usableFiles(entry.files, key, true, problems) : null;
    return {id, table: entry.table, loaded, files};
  }
  function entryText(entry) {
    return JSON.stringify({id: entry.id, table: entry.table, loaded: toBase64(entry.loaded),
                           files: plainFiles(entry.files, true)});
  }
  function newId() {
    const bytes = crypto.getRandomValues(new Uint8Array(16));
    return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  // ------------------------------------------------------------ the database

  // Opens the database, making its store where it is missing; null when the
  // browser gives none, with the reason in `why`.
  function openDatabase(why, version) {
    return new Promise((resolve) => {
      let opening;
      try {
        opening = version ? indexedDB.open(kDatabase, version) : indexedDB.open(kDatabase);
      } catch (e) {
        why.push(e.message);
        resolve(null);
        return;
      }
      opening.onupgradeneeded = () => {
        if (!opening.result.objectStoreNames.contains(kTables)) opening.result.createObjectStore(kTables);
      };
      opening.onsuccess = () => {
        const db = opening.result;
        db.onversionchange = () => db.close();
        if (db.objectStoreNames.contains(kTables) || version) {
          resolve(db);
          return;
        }
        db.close();
        openDatabase(why, db.version + 1).then(resolve);
      };
      opening.onerror = (event) => {
        event.preventDefault();
        why.push(opening.error ? opening.error.message : 'error');
        resolve(null);
      };
    });
  }

  // Merges into the table's record, in one readwrite transaction, the table
  // of the old form, the entries left in localStorage and `own` (this tab's
  // entry, or null). Resolves with the record's files once it is written;
  // then the entries it took and the old form's table are removed.
  function mergeIntoRecord(own, problems) {
    return new Promise((resolve, reject) => {
      let files = null, failure = null;
      const done = [];  // the keys to remove once written
      const transaction = database.transaction(kTables, 'readwrite');
      const tables = transaction.objectStore(kTables);
      const reading = tables.get(savedFilesKey);
      reading.onsuccess = () => {
        // Nothing here waits: the transaction holds the store until the put.
        try {
          const record = usableRecord(reading.result, problems);
          files = record.files;
          const old = oldTable(problems);
          if (old) {
            for (const [name, bytes] of old) {
              // The union of the two tables; another file the record lacks.
              if (name === kResultsFile && files.has(name)) putFile(files, name, files.get(name), bytes);
              else if (!files.has(name)) files.set(name, bytes);
            }
            done.push(savedFilesKey);
          }
          const entries = own ? [own] : [];
          const store = local();
          for (let i = 0; store && i < store.length; ++i) {
            const key = store.key(i);
            if (!key || !key.startsWith(kEntryPrefix) || (own && key === kEntryPrefix + own.id)) continue;
            const entry = usableEntry(key, store.getItem(key), problems);
            if (!entry) done.push(key);
            else if (entry.table === savedFilesKey) entries.push(entry);
          }
          const now = Date.now();
          for (const entry of entries) {
            if (!record.merged.has(entry.id)) {
              for (const [name, bytes] of entry.files) putFile(files, name, entry.loaded, bytes);
              record.merged.set(entry.id, now);
            }
            done.push(kEntryPrefix + entry.id);
          }
          for (const [id, time] of record.merged)
            if (now - time > kMergedKeptMs && !(store && store.getItem(kEntryPrefix + id) !== null))
              record.merged.delete(id);
          tables.put({files: plainFiles(files, false), merged: Object.fromEntries(record.merged)}, savedFilesKey);
        } catch (e) {
          failure = e;
          transaction.abort();
        }
      };
      transaction.oncomplete = () => {
        const store = local();
        try {
          for (const key of done) store.removeItem(key);
        } catch (e) { /* the next merge removes them */ }
        resolve(files);
      };
      transaction.onabort = () => reject(failure || transaction.error || new Error('aborted'));
    });
  }

  // ------------------------------------------------------------ restore and store

  // Puts the stored files into the game folder, before the game starts. It
  // never fails: what cannot be read is skipped, and the page says so.
  async function restore(folder) {
    shippedFiles = new Set(Module.FS.readdir(folder));
    let problems = [];
    let files = null;
    const why = [];
    try {
      database = await openDatabase(why);
      if (database) files = await mergeIntoRecord(null, problems);
    } catch (e) {
      why.push(e.message);
      database = null;
    }
    if (!database) {
      problems = [];
      mode = local() ? 'local' : 'page';
      if (mode === 'local') {
        showProblem('IndexedDB недоступна: результаты хранятся в localStorage, и вкладки, закончившие игру ' +
                    'в одно время, могут потерять итоги · IndexedDB is unavailable: results are kept in ' +
                    'localStorage, and tabs that end at the same moment may lose totals (' + why.join('; ') + ')');
        files = oldTable(problems) || new Map();
      } else {
        showProblem('Хранилище браузера недоступно: результаты не сохранятся после закрытия страницы · The ' +
                    'browser\'s storage is unavailable: results are not kept once the page is closed');
        files = new Map();
      }
    }
    for (const [name, bytes] of files) {
      if (shippedFiles.has(name)) continue;
      try {
        Module.FS.writeFile(folder + '/' + name, bytes);
        keptFiles.set(name, bytes);
      } catch (e) {
        problems.push(`"${name}": ${e.message}`);
      }
    }
    showSkipped(problems);
  }

  // The old form's store: the table kept by now with these files in, read
  // and written in one synchronous step.
  function storeInOldForm(files, loaded) {
    const problems = [];
    const stored = oldTable(problems) || new Map();
    for (const [name, bytes] of files) putFile(stored, name, loaded, bytes);
    try {
      local().setItem(savedFilesKey, JSON.stringify(plainFiles(stored, true)));
    } catch (e) {
      showProblem('Результаты не сохранены · The results could not be stored: ' + e.message);
    }
    showSkipped(problems);
  }

  // Stores the files of the game folder the page did not put there as they
  // are. With `now` (the page is going) only the entry, at once; else the
  // promise settles once the entry is in the table's record.
  function store(folder, now) {
    const files = new Map();
    for (const name of Module.FS.readdir(folder)) {
      const path = folder + '/' + name;
      if (shippedFiles.has(name) || !Module.FS.isFile(Module.FS.stat(path).mode)) continue;
      const bytes = Module.FS.readFile(path);
      if (!sameBytes(bytes, keptFiles.get(name))) files.set(name, bytes);
    }
    if (files.size === 0 || mode === 'page') return Promise.resolve();
    const loaded = keptFiles.get(kResultsFile) || new Uint8Array(0);
    for (const [name, bytes] of files) keptFiles.set(name, bytes);  // a later store adds only what is newer

    if (mode === 'local') {
      if (now || !(navigator.locks && navigator.locks.request)) {
        storeInOldForm(files, loaded);
        return Promise.resolve();
      }
      return navigator.locks.request(kLockName, () => storeInOldForm(files, loaded));
    }
    const entry = {id: newId(), table: savedFilesKey, loaded, files};
    let unkept = null;
    try {
      local().setItem(kEntryPrefix + entry.id, entryText(entry));
    } catch (e) {
      unkept = e;
    }
    if (now && !unkept) return Promise.resolve();
    const problems = [];
    const merging = new Promise((resolve) => resolve(mergeIntoRecord(entry, problems)));
    return merging.then(() => showSkipped(problems), (e) => {
      if (unkept) showProblem('Результаты не сохранены · The results could not be stored: ' + e.message);
      else showProblem('Результаты пока не записаны; они добавятся при следующей загрузке · The results are not ' +
                       'stored yet; the next load adds them: ' + e.message);
    });
  }

  // Keeps the game's files under a table of the list's own, before restore.
  // A table kept in the old form under the name it had before (`former`) is
  // moved to the new name, where restore unites it with the record.
  function useTableOf(list, former) {
    savedFilesKey = kSavedFilesKey + '.' + list;
    const store = local();
    if (!former || !store) return;
    const formerKey = kSavedFilesKey + '.' + former;
    try {
      const stored = store.getItem(formerKey);
      if (stored === null || store.getItem(savedFilesKey) !== null) return;
      store.setItem(savedFilesKey, stored);
      store.removeItem(formerKey);
    } catch (e) {
      savedFilesKey = formerKey;  // no room for a copy: the table is used where it is
    }
  }

  return {toBase64, fromBase64, readJson, restore, store, useTableOf};
})();
