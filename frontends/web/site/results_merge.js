// @ts-check
// The game's own code for results tables (results_merge.h), called in the
// program: the merge of a tab's totals into a stored table, and the check
// that a stored table is one the game reads.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.resultsMerge = (function () {
  const kResultsFile = 'STAT_SYN.dat';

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
   * Puts a file of a tab's store into `files`, a table's: a results file as
   * that table's with the tab's totals ranked in (the rows `loaded` lacks).
   * @param {Map<string, Uint8Array>} files
   * @param {string} name
   * @param {Uint8Array} loaded
   * @param {Uint8Array} bytes
   */
  function putFile(files, name, loaded, bytes) {
    files.set(name, name === kResultsFile ? mergeResults(loaded, bytes, files.get(name) || new Uint8Array(0)) : bytes);
  }

  /**
   * @param {Uint8Array} bytes
   * @returns {boolean} whether the game reads `bytes` as a results table
   */
  function resultsReadable(bytes) {
    return withBytes([bytes], (parts) => Module._syn_results_readable(parts[0], bytes.length) === 1);
  }

  return {kResultsFile, putFile, resultsReadable};
})();
