// @ts-check
// The screen kept awake while a game runs: a round lasts longer than a
// phone's usual screen timeout. The lock is let go on the title, the
// results and at the game's end, and whenever the page is hidden (the
// browser lets it go then anyway); it is taken again when the page is shown
// in a game. A browser without the Screen Wake Lock API, or one that
// refuses it, plays as before.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.awake = (function () {
  let inGame = false;
  /** @type {WakeLockSentinel | null} */
  let lock = null;
  let asking = false;

  async function take() {
    if (lock || asking || !inGame || document.hidden || !('wakeLock' in navigator)) return;
    asking = true;
    try {
      const taken = await navigator.wakeLock.request('screen');
      if (inGame && !document.hidden) {
        lock = taken;
        taken.addEventListener('release', () => { if (lock === taken) lock = null; });
      } else {
        taken.release().catch(() => {});
      }
    } catch (e) {
      // refused (no permission, a power saver): the screen may go dark as before
    } finally {
      asking = false;
    }
  }
  function letGo() {
    const held = lock;
    lock = null;
    if (held) held.release().catch(() => {});
  }

  // The game runs (a round or between rounds), or not (the screens before a
  // game, the results, the end).
  /** @param {boolean} running */
  function setInGame(running) {
    if (running === inGame) return;
    inGame = running;
    if (running) take();
    else letGo();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) letGo();
    else take();
  });

  return {setInGame, held: () => lock !== null};
})();
