// @ts-check
// The game's own code for results tables (results_merge.h), called in the
// program: the merge of a tab's totals into a stored table, and the check
// that a stored table is one the game reads.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.resultsMerge = (function () {
  const kResultsFile = 'STAT_SYN.dat';
  const kRecordFile = 'LEARN_SYN.txt';  // the learning record the game keeps beside kResultsFile
  const kRecordHeader = 'synonyms learning record 1\n';  // a learning record's first line (docs/RECORD.md)
  const isRecord = (/** @type {string} */ name) => /^LEARN_[^/]*\.txt$/i.test(name);

  /**
   * Calls `use` with each of `list` copied into the program's memory, and
   * frees them again.
   * @template R
   * @param {Uint8Array[]} list
   * @param {(parts: number[]) => R} use  the addresses, in the order of `list`
   * @returns {R}
   */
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

  /**
   * The stored table `stored` with the rows of `saved` that `loaded` (the
   * table the tab's game started from) lacks ranked in.
   * @param {Uint8Array} loaded
   * @param {Uint8Array} saved
   * @param {Uint8Array} stored
   * @returns {Uint8Array}
   */
  function mergeResults(loaded, saved, stored) {
    return withBytes([loaded, saved, stored], (parts) => {
      const size = Module._syn_merge_results(parts[0], loaded.length, parts[1], saved.length, parts[2], stored.length);
      const at = Module._syn_merged_results_data();
      return Module.HEAPU8.slice(at, at + size);
    });
  }

  /**
   * The lines of `bytes` after the first, each with its LF.
   * @param {Uint8Array} bytes
   * @returns {Uint8Array[]}
   */
  function linesAfterHeader(bytes) {
    const lines = [];
    let start = bytes.indexOf(0x0a) + 1;
    while (start > 0 && start < bytes.length) {
      const end = bytes.indexOf(0x0a, start);
      const next = end < 0 ? bytes.length : end + 1;
      lines.push(bytes.subarray(start, next));
      start = next;
    }
    return lines;
  }

  /**
   * A learning record kept by the table (`stored`) with the rounds a tab
   * added (the lines of `saved` it lacks) after its own: tabs that each add
   * rounds keep them all. A record that is not in the known form is left as
   * the tab saved it, as any other file.
   * @param {Uint8Array} saved
   * @param {Uint8Array | undefined} stored
   * @returns {Uint8Array}
   */
  function mergeRecord(saved, stored) {
    const header = new TextEncoder().encode(kRecordHeader);
    const startsRight = (/** @type {Uint8Array} */ b) => b.length >= header.length && header.every((x, i) => x === b[i]);
    if (!stored || !startsRight(stored) || !startsRight(saved) || stored[stored.length - 1] !== 0x0a) return saved;
    const bytesAsText = new TextDecoder('latin1');  // one character a byte, whatever the bytes
    const key = (/** @type {Uint8Array} */ line) => bytesAsText.decode(line);
    const kept = new Set(linesAfterHeader(stored).map(key));
    const added = linesAfterHeader(saved).filter((line) => !kept.has(key(line)));
    const merged = new Uint8Array(stored.length + added.reduce((sum, line) => sum + line.length, 0));
    merged.set(stored);
    let at = stored.length;
    for (const line of added) {
      merged.set(line, at);
      at += line.length;
    }
    return merged;
  }

  /**
   * Puts a file of a tab's store into `files`, a table's: a results file as
   * that table's with the tab's totals ranked in (the rows `loaded` lacks),
   * a learning record as the table's with the tab's new rounds added.
   * @param {Map<string, Uint8Array>} files
   * @param {string} name
   * @param {Uint8Array} loaded
   * @param {Uint8Array} bytes
   */
  function putFile(files, name, loaded, bytes) {
    if (name === kResultsFile) files.set(name, mergeResults(loaded, bytes, files.get(name) || new Uint8Array(0)));
    else if (isRecord(name)) files.set(name, mergeRecord(bytes, files.get(name)));
    else files.set(name, bytes);
  }

  /**
   * @param {Uint8Array} bytes
   * @returns {boolean} whether the game reads `bytes` as a results table
   */
  function resultsReadable(bytes) {
    return withBytes([bytes], (parts) => Module._syn_results_readable(parts[0], bytes.length) === 1);
  }

  return {kResultsFile, kRecordFile, isRecord, putFile, resultsReadable};
})();
