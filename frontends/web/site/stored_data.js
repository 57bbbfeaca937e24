// @ts-check
// The forms the page's data takes in the browser's storage, and the check of
// what is read back from there.
//
// A table's record in IndexedDB is {files: {name: bytes}, merged: {id: time}}
// (the entries it took, and when). A tab's entry in localStorage, under
// kEntryPrefix and its id, is JSON {id, table, loaded, files}, the bytes in
// base64. The page before the database kept each table in localStorage, JSON
// of base64 files under the key the record now has.
//
// Any page of the site can write into this storage, so what is read is
// checked: a file with an unusable name, bytes that are not bytes or a
// results table the game would refuse is skipped, and named in `problems`.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.storedData = (function () {
  const kEntryPrefix = 'synonyms.store.';  // a tab's entry not merged yet, by its id

  /** @param {Uint8Array} bytes */
  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  /**
   * @param {string} text
   * @returns {Uint8Array<ArrayBuffer>} the bytes; throws when `text` is not base64
   */
  function fromBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }
  /** @returns {Storage | null} localStorage, or null where the browser refuses it */
  function local() {
    try {
      return window.localStorage || null;
    } catch {
      return null;
    }
  }
  /**
   * @param {string} key
   * @returns {any} what localStorage holds under `key` as JSON, else null
   */
  function readJson(key) {
    try {
      return JSON.parse(/** @type {Storage} */ (local()).getItem(key) || 'null') || null;
    } catch {
      return null;
    }
  }
  /**
   * The files as a plain object (base64 when asText), as stored.
   * @param {Map<string, Uint8Array>} files
   * @param {boolean} asText
   * @returns {Record<string, Uint8Array | string>}
   */
  function plainFiles(files, asText) {
    return Object.fromEntries([...files].map(([name, bytes]) => [name, asText ? toBase64(bytes) : bytes]));
  }

  /**
   * Why a stored file cannot go into the game folder, or ''.
   * @param {string} name
   * @param {unknown} bytes
   */
  function fileProblem(name, bytes) {
    if (!/^[^/\0]{1,255}$/.test(name) || name === '.' || name === '..')
      return 'имя файла не годится · not a usable file name';
    if (!(bytes instanceof Uint8Array)) return 'не байты · not bytes';
    if (name === Syn.resultsMerge.kResultsFile && !Syn.resultsMerge.resultsReadable(bytes))
      return 'таблица результатов, которую игра не читает · a results table the game cannot read';
    return '';
  }
  /**
   * The usable files of a stored table; its values are base64 when asText.
   * What is skipped goes into `problems`, named after `where`.
   * @param {unknown} table
   * @param {string} where
   * @param {boolean} asText
   * @param {string[]} problems
   * @returns {Map<string, Uint8Array>}
   */
  function usableFiles(table, where, asText, problems) {
    /** @type {Map<string, Uint8Array>} */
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
        } catch {
          bytes = null;
        }
      }
      const problem = asText && bytes === null ? 'не base64 · not base64' : fileProblem(name, bytes);
      if (problem) problems.push(`${where} › "${name}": ${problem}`);
      else files.set(name, bytes);
    }
    return files;
  }
  /**
   * The table kept in the old form under `key`; null when there is none.
   * @param {string} key
   * @param {string[]} problems
   * @returns {Map<string, Uint8Array> | null}
   */
  function oldTable(key, problems) {
    const store = local();
    const text = store && store.getItem(key);
    if (text === null) return null;
    let table;
    try {
      table = JSON.parse(text);
    } catch {
      problems.push(key + ': не JSON · not JSON');
      return new Map();
    }
    return usableFiles(table, key, true, problems);
  }
  /**
   * The record of the table `key` as stored: its files and the entries it took.
   * @param {unknown} value
   * @param {string} key
   * @param {string[]} problems
   * @returns {{files: Map<string, Uint8Array>, merged: Map<string, number>}}
   */
  function usableRecord(value, key, problems) {
    const record = {files: new Map(), merged: new Map()};
    if (value === undefined) return record;
    if (value === null || typeof value !== 'object' || Array.isArray(value)) {
      problems.push(key + ': не запись таблицы · not a table\'s record');
      return record;
    }
    const stored = /** @type {{files?: unknown, merged?: unknown}} */ (value);
    record.files = usableFiles(stored.files, key, false, problems);
    if (stored.merged && typeof stored.merged === 'object') {
      for (const [id, time] of Object.entries(stored.merged))
        if (Number.isFinite(time)) record.merged.set(id, time);
    }
    return record;
  }
  /**
   * An entry left in localStorage as it is used, with `key` its key; null
   * when it is no entry. Its files are read only when it is of the table
   * `table`.
   * @param {string} key
   * @param {string | null} text
   * @param {string} table
   * @param {string[]} problems
   * @returns {SynEntry | null}
   */
  function usableEntry(key, text, table, problems) {
    const id = key.slice(kEntryPrefix.length);
    let entry = null;
    try {
      entry = JSON.parse(String(text));
    } catch { /* reported below */ }
    let loaded = null;
    if (entry && typeof entry === 'object' && entry.id === id && /^[0-9a-f]{32}$/.test(id) &&
        typeof entry.table === 'string' && typeof entry.loaded === 'string') {
      try {
        loaded = fromBase64(entry.loaded);
      } catch { /* reported below */ }
    }
    if (loaded === null) {
      problems.push(key + ': не запись игры · not a game\'s entry');
      return null;
    }
    const files = entry.table === table ? usableFiles(entry.files, key, true, problems) : new Map();
    return {id, table: entry.table, loaded, files};
  }
  /** @param {SynEntry} entry */
  function entryText(entry) {
    return JSON.stringify({id: entry.id, table: entry.table, loaded: toBase64(entry.loaded),
                           files: plainFiles(entry.files, true)});
  }
  function newId() {
    const bytes = crypto.getRandomValues(new Uint8Array(16));
    return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  return {kEntryPrefix, toBase64, fromBase64, local, readJson, plainFiles, usableFiles, oldTable, usableRecord,
          usableEntry, entryText, newId};
})();
