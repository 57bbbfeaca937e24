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

  /**
   * Who can open a link to the page's host: 'loopback' (this computer
   * alone), 'private' (a local network's devices alone) or 'public'.
   * `hostname` as a URL gives it (an IPv6 address in brackets).
   * @param {string} hostname
   * @returns {'loopback' | 'private' | 'public'}
   */
  function hostReach(hostname) {
    const host = hostname.toLowerCase().replace(/^\[|\]$/g, '').replace(/\.$/, '');
    if (host === 'localhost' || host.endsWith('.localhost')) return 'loopback';
    // An IPv4 address, or one written as an IPv6 address (::ffff:7f00:1).
    const mapped = /^::ffff:([0-9a-f]{1,4}):([0-9a-f]{1,4})$/.exec(host);
    const v4 = mapped ? [parseInt(mapped[1], 16) >> 8, parseInt(mapped[1], 16) & 255] :
                        (/^(\d+)\.(\d+)\.\d+\.\d+$/.exec(host) || []).slice(1).map(Number);
    if (v4.length) {
      const [a, b] = v4;
      if (a === 127 || a === 0) return 'loopback';
      if (a === 10 || (a === 172 && b >= 16 && b <= 31) || (a === 192 && b === 168) || (a === 169 && b === 254) ||
          (a === 100 && b >= 64 && b <= 127))
        return 'private';  // the private ranges, link-local and carrier-grade addresses
      return 'public';
    }
    if (host.includes(':')) {
      if (host === '::1' || host === '::') return 'loopback';
      return /^(f[cd]|fe[89ab])/.test(host) ? 'private' : 'public';  // unique local, link-local
    }
    // A name of the local network's own (mDNS, or one without a dot).
    return host.endsWith('.local') || !host.includes('.') ? 'private' : 'public';
  }

  /**
   * Draws `href` on `canvas` as a QR code (dark modules on white, with the
   * quiet zone of four modules), encoded by the qrcode-generator library;
   * false when the link is too long for one.
   * @param {string} href
   * @param {HTMLCanvasElement} canvas
   */
  function drawQr(href, canvas) {
    const kQuiet = 4, kPixels = 4;  // modules of quiet zone; pixels a module
    let code = null;
    for (const level of /** @type {const} */ (['M', 'L'])) {  // M reads better; L holds more
      try {
        code = qrcode(0, level);
        code.addData(href, 'Byte');
        code.make();
        break;
      } catch {
        code = null;  // too long at this level
      }
    }
    if (!code) return false;
    const modules = code.getModuleCount();
    canvas.width = canvas.height = (modules + 2 * kQuiet) * kPixels;
    const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
    context.fillStyle = '#fff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = '#000';
    for (let row = 0; row < modules; ++row) {
      for (let column = 0; column < modules; ++column) {
        if (code.isDark(row, column))
          context.fillRect((column + kQuiet) * kPixels, (row + kQuiet) * kPixels, kPixels, kPixels);
      }
    }
    return true;
  }

  return {make, hostReach, drawQr};
})();
