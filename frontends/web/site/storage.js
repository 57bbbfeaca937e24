// The game's files in the browser's storage: the files the game writes into
// its folder (the results file) are kept in localStorage and put back when
// the page starts. Every tab of the browser shares them: the results file is
// stored as the table stored by now with this run's totals ranked into it,
// under the Web Locks API's lock where the browser has it.
'use strict';

window.Syn = window.Syn || {};
Syn.storage = (function () {
  const kSavedFilesKey = 'synonyms.saved-files';  // the files the game wrote, by name
  const kResultsFile = 'STAT_SYN.dat';
  const kLockName = 'synonyms.results';

  // The table in use: a shipped list of the menu and a list opened by a link
  // keep tables of their own; the classic list and a list of one's own share
  // the page's first one.
  let savedFilesKey = kSavedFilesKey;
  let shippedFiles = new Set();  // in the game folder before the saved files were put back
  let loadedResults = new Uint8Array(0);  // the results file the game started from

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

  // The game's merge of results tables (results_merge.h).
  function mergeResults(loaded, saved, stored) {
    const parts = [loaded, saved, stored].map((bytes) => {
      const at = Module._malloc(Math.max(bytes.length, 1));
      Module.HEAPU8.set(bytes, at);
      return at;
    });
    const size = Module._syn_merge_results(parts[0], loaded.length, parts[1], saved.length, parts[2], stored.length);
    const at = Module._syn_merged_results_data();
    const merged = Module.HEAPU8.slice(at, at + size);
    parts.forEach((p) => Module._free(p));
    return merged;
  }

  // Puts the stored files into the game folder, before the game starts.
  function restore(folder) {
    shippedFiles = new Set(Module.FS.readdir(folder));
    const files = readJson(savedFilesKey) || {};
    for (const name of Object.keys(files)) {
      if (shippedFiles.has(name) || name.includes('/')) continue;
      const bytes = fromBase64(files[name]);
      Module.FS.writeFile(folder + '/' + name, bytes);
      if (name === kResultsFile) loadedResults = bytes;
    }
  }

  // Reads the stored files again and writes them with the game folder's
  // files in: one synchronous step, so that nothing of another tab's comes
  // between the read and the write.
  function writeFiles(files, onProblem) {
    const stored = readJson(savedFilesKey) || {};
    for (const name of Object.keys(files)) {
      let bytes = files[name];
      if (name === kResultsFile) {
        bytes = mergeResults(loadedResults, bytes, stored[name] ? fromBase64(stored[name]) : new Uint8Array(0));
        loadedResults = bytes;  // a later store finds this run's totals in it
      }
      stored[name] = toBase64(bytes);
    }
    try {
      localStorage.setItem(savedFilesKey, JSON.stringify(stored));
    } catch (e) {
      onProblem('Результаты не сохранены · The results could not be stored: ' + e.message);
    }
  }

  // Stores every file of the game folder the page did not put there. With
  // `now` (the page is going), at once; else under the lock, and the promise
  // settles once stored.
  function store(folder, now, onProblem) {
    const files = {};
    for (const name of Module.FS.readdir(folder)) {
      const path = folder + '/' + name;
      if (shippedFiles.has(name) || !Module.FS.isFile(Module.FS.stat(path).mode)) continue;
      files[name] = Module.FS.readFile(path);
    }
    if (now || !(navigator.locks && navigator.locks.request)) {
      writeFiles(files, onProblem);
      return Promise.resolve();
    }
    return navigator.locks.request(kLockName, () => writeFiles(files, onProblem));
  }

  // Keeps the game's files under a table of the list's own, before restore.
  // A table stored under the name it had before (`former`) is taken over
  // while the new name has none; the old one stays as it was.
  function useTableOf(list, former) {
    savedFilesKey = kSavedFilesKey + '.' + list;
    if (!former || localStorage.getItem(savedFilesKey) !== null) return;
    const formerKey = kSavedFilesKey + '.' + former;
    const stored = localStorage.getItem(formerKey);
    if (stored === null) return;
    try {
      localStorage.setItem(savedFilesKey, stored);
    } catch (e) {
      savedFilesKey = formerKey;  // no room for a copy: the table stays where it is
    }
  }

  return {toBase64, fromBase64, readJson, restore, store, useTableOf};
})();
