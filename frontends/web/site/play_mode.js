// @ts-check
// The way of playing chosen in the menu: the classic game, practice (the
// words missed or due again first, a review after the game) or a game of
// one's most-missed words. The choice is kept between loads as the list's
// is, and given to the program as the desktop's command line names it.
// Beside it, the export of the learning record of the list in play, for its
// last player, as a file to hand to a teacher.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.playMode = (function () {
  const kModeKey = 'synonyms.play-mode';  // 'practice' or 'mistakes'; none: the classic game
  const kModes = ['classic', 'practice', 'mistakes'];
  const menu = /** @type {HTMLSelectElement} */ (document.getElementById('mode-menu'));

  /** @returns {string} the way of playing kept, 'classic' when none is */
  function chosen() {
    let kept = null;
    try { kept = localStorage.getItem(kModeKey); } catch { /* no storage: the classic game */ }
    return kept !== null && kModes.includes(kept) ? kept : 'classic';
  }

  /** @returns {string[]} the program's arguments for the way of playing kept */
  function programArguments() {
    const mode = chosen();
    return mode === 'classic' ? [] : ['--' + mode];
  }

  // The list in play: its name for the export, and whether it is one's own.
  let listName = '', ownList = false;
  /** @param {string} name @param {boolean} own */
  function useList(name, own) {
    listName = name;
    ownList = own;
  }

  /** Downloads the export of the record, or says why there is none. */
  function exportRecord() {
    const size = Module.lengthBytesUTF8(listName) + 1;
    const at = Module._malloc(size);
    Module.stringToUTF8(listName, at, size);
    const text = Module.UTF8ToString(Module._syn_export_record(at, ownList ? 1 : 0));
    Module._free(at);
    const name = Module.UTF8ToString(Module._syn_export_name());
    if (!name) {
      Syn.wordLists.showProblem('Журнал не выгружен · The record could not be exported: ' + text);
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type: 'text/plain;charset=utf-8'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  menu.value = chosen();
  /** @type {HTMLElement} */ (document.getElementById('export-record')).addEventListener('click', exportRecord);
  menu.addEventListener('change', () => {
    try {
      if (menu.value === 'classic') localStorage.removeItem(kModeKey);
      else localStorage.setItem(kModeKey, menu.value);
    } catch (e) {
      Syn.wordLists.showProblem('Выбор игры не сохранён · The way of playing could not be stored: ' +
                                (e instanceof Error ? e.message : String(e)));
      return;
    }
    location.reload();
  });

  /** @returns {{name: string, own: boolean}} the list in play */
  function list() {
    return {name: listName, own: ownList};
  }

  return {chosen, programArguments, useList, list};
})();
