// @ts-check
// The page's database in IndexedDB: a record a table, and the merge into a
// table's record, in one readwrite transaction, of the entries tabs left in
// localStorage. The record is read, the entries are ranked into it
// (results_merge.h), and it is written, with no other tab's transaction in
// between. The record notes the entries it took, so an entry whose tab went
// before removing it never counts twice.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.resultsDatabase = (function () {
  const kDatabase = 'synonyms';
  const kTables = 'tables';                    // the database's store: a record a table, by its key
  const kMergedKeptMs = 7 * 24 * 3600 * 1000;  // how long a record remembers an entry it took
  const data = Syn.storedData;

  /**
   * Opens the database, making its store where it is missing; null when the
   * browser gives none, with the reason in `why`.
   * @param {string[]} why
   * @param {number} [version]
   * @returns {Promise<IDBDatabase | null>}
   */
  function open(why, version) {
    return new Promise((resolve) => {
      /** @type {IDBOpenDBRequest} */
      let opening;
      try {
        opening = version ? indexedDB.open(kDatabase, version) : indexedDB.open(kDatabase);
      } catch (e) {
        why.push(e instanceof Error ? e.message : String(e));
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
        open(why, db.version + 1).then(resolve);
      };
      opening.onerror = (event) => {
        event.preventDefault();
        why.push(opening.error ? opening.error.message : 'error');
        resolve(null);
      };
    });
  }

  /**
   * Merges into the record of the table `key`, in one readwrite transaction,
   * the table of the old form, the entries left in localStorage and `own`
   * (this tab's entry, or null). Resolves with the record's files once it is
   * written; then the entries it took and the old form's table are removed.
   * @param {IDBDatabase} database
   * @param {string} key
   * @param {SynEntry | null} own
   * @param {string[]} problems  what was skipped
   * @returns {Promise<Map<string, Uint8Array>>}
   */
  function mergeIntoRecord(database, key, own, problems) {
    return new Promise((resolve, reject) => {
      /** @type {Map<string, Uint8Array>} */
      let files = new Map();
      /** @type {unknown} */
      let failure = null;
      /** @type {string[]} */
      const done = [];  // the keys to remove once written
      const transaction = database.transaction(kTables, 'readwrite');
      const tables = transaction.objectStore(kTables);
      const reading = tables.get(key);
      reading.onsuccess = () => {
        // Nothing here waits: the transaction holds the store until the put.
        try {
          const record = data.usableRecord(reading.result, key, problems);
          files = record.files;
          const old = data.oldTable(key, problems);
          if (old) {
            for (const [name, bytes] of old) {
              // The union of the two tables; another file the record lacks.
              const inRecord = files.get(name);
              if (name === Syn.resultsMerge.kResultsFile && inRecord) Syn.resultsMerge.putFile(files, name, inRecord, bytes);
              else if (!inRecord) files.set(name, bytes);
            }
            done.push(key);
          }
          const entries = own ? [own] : [];
          const store = data.local();
          for (let i = 0; store && i < store.length; ++i) {
            const entryKey = store.key(i);
            if (!entryKey || !entryKey.startsWith(data.kEntryPrefix) || (own && entryKey === data.kEntryPrefix + own.id))
              continue;
            const entry = data.usableEntry(entryKey, store.getItem(entryKey), key, problems);
            if (!entry) done.push(entryKey);
            else if (entry.table === key) entries.push(entry);
          }
          const now = Date.now();
          for (const entry of entries) {
            if (!record.merged.has(entry.id)) {
              for (const [name, bytes] of entry.files) Syn.resultsMerge.putFile(files, name, entry.loaded, bytes);
              record.merged.set(entry.id, now);
            }
            done.push(data.kEntryPrefix + entry.id);
          }
          for (const [id, time] of record.merged)
            if (now - time > kMergedKeptMs && !(store && store.getItem(data.kEntryPrefix + id) !== null))
              record.merged.delete(id);
          tables.put({files: data.plainFiles(files, false), merged: Object.fromEntries(record.merged)}, key);
        } catch (e) {
          failure = e;
          transaction.abort();
        }
      };
      transaction.oncomplete = () => {
        const store = data.local();
        try {
          for (const doneKey of done) /** @type {Storage} */ (store).removeItem(doneKey);
        } catch { /* the next merge removes them */ }
        resolve(files);
      };
      transaction.onabort = () => reject(failure || transaction.error || new Error('aborted'));
    });
  }

  return {open, mergeIntoRecord};
})();
