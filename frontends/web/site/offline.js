// @ts-check
// The page without a network: a service worker (sw.js) keeps the page's
// files once it has been visited and serves them when the network is gone.
// Where there are no service workers (a page opened from disk, an old
// browser) the page works as it is, online.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.offline = (function () {
  const usable = 'serviceWorker' in navigator && /^https?:$/.test(location.protocol);

  // A page kept by a worker when it loaded that gets another one has met a
  // new version: the worker in charge now serves the new version's files,
  // which the game loads when it starts again. (The first worker of a first
  // visit takes over a page that had none: nothing new to tell.)
  if (usable && navigator.serviceWorker.controller) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      const notice = document.getElementById('update-ready');
      if (notice) notice.hidden = false;
    }, {once: true});
  }

  // Registered once the game runs: the files the page has loaded are then in
  // the browser's cache, where the worker takes them from, so that a first
  // visit brings each file once and the game's own files first. The worker's
  // address names the program this browser runs (program.js), the one of the
  // two it keeps.
  function register() {
    if (!usable) return;
    navigator.serviceWorker.register('sw.js?program=' + Syn.program.file)
        .catch((e) => console.warn('no offline use: ' + e.message));
  }

  // Asks the browser to keep the stored results when it runs short of space
  // (a browser may say no, or ask the player): once a game has stored them.
  function keepStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted()
        .then((kept) => kept || navigator.storage.persist())
        .then((kept) => { window.synStorageKept = kept; })
        .catch(() => {});
  }
  return {register, keepStorage};
})();
