// @ts-check
// The page without a network: a service worker (sw.js) keeps the page's
// files once it has been visited and serves them when the network is gone.
// Where there are no service workers (a page opened from disk, an old
// browser) the page works as it is, online.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.offline = (function () {
  function register() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline use: ' + e.message));
  }
  return {register};
})();
