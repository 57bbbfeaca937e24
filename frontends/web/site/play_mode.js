// @ts-check
// The way of playing chosen in the menu: the classic game, practice (the
// words missed or due again first, a review after the game) or a game of
// one's most-missed words. The choice is kept between loads as the list's
// is, and given to the program as the desktop's command line names it.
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

  menu.value = chosen();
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

  return {chosen, programArguments};
})();
