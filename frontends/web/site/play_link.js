// @ts-check
// The word list editor's play link: the game page with the list in the
// address's fragment, which no server ever sees: the source text,
// compressed (raw deflate), in base64url. word_lists.js reads it back.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.playLink = (function () {
  /** @param {Uint8Array<ArrayBuffer>} bytes */
  async function deflate(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  /** @param {Uint8Array} bytes */
  function base64Url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  /**
   * The link that plays the list of source text `text`, named `fileName`.
   * @param {string} text
   * @param {string} fileName
   * @returns {Promise<string>}
   */
  async function make(text, fileName) {
    const data = base64Url(await deflate(new TextEncoder().encode(text)));
    const url = new URL('index.html', location.href);
    url.hash = 'name=' + encodeURIComponent(fileName) + '&list=' + data;
    return url.href;
  }

  return {make};
})();
