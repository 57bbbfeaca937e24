// @ts-check
// Which program the page runs, and its early start. The game comes built
// twice: synonyms-simd.wasm, whose picture routines work on WebAssembly SIMD
// vectors, for the browsers that have SIMD, and synonyms.wasm for the rest (a
// browser without SIMD cannot compile the other at all). The choice is the
// usual check: whether the browser validates a tiny module that uses one SIMD
// instruction. Only the chosen file is fetched, as soon as this script runs,
// first of the page's scripts, so that the largest file of a first visit is
// on its way while the others load; the runtime (synonyms.js, the same for
// both programs) takes it through its instantiateWasm option. The page loads
// the runtime through loadRuntime.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.program = (function () {
  // (module (func (result v128) i32.const 0 i8x16.splat i8x16.popcnt))
  const kSimdCheck = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0,
                                     65, 0, 253, 15, 253, 98, 11]);
  const simd = typeof WebAssembly === 'object' && WebAssembly.validate(kSimdCheck);
  const file = simd ? 'synonyms-simd.wasm' : 'synonyms.wasm';
  // A server that sent the page itself uncompressed (as many bytes encoded
  // as decoded, says the browser's timing of it) sends the program so too,
  // three times the bytes of its gzip form. The page then fetches the form
  // the build made beside it (FILE.gz) and unpacks it itself, where the
  // browser can. A page the service worker serves takes the program from it.
  // The page's sizes are known only once all of it has arrived, which can be
  // after this script runs (the last lines on their way, a busy browser):
  // until then, the decision waits, polling, at most kPageSizesWaitMs.
  const kPageSizesWaitMs = 1000, kPollMs = 10;
  const canUnpack = typeof DecompressionStream === 'function' &&
      !(navigator.serviceWorker && navigator.serviceWorker.controller);
  /** @returns {PerformanceNavigationTiming | undefined} */
  const navigation = () => /** @type {PerformanceNavigationTiming | undefined} */ (
    performance.getEntriesByType('navigation')[0]);
  /** @type {Promise<boolean>} */
  const unpackHere = !canUnpack ? Promise.resolve(false) : new Promise((decide) => {
    const started = performance.now();
    (function poll() {
      const page = navigation();
      if (page !== undefined && page.decodedBodySize > 0) decide(page.encodedBodySize >= page.decodedBodySize);
      else if (page === undefined || performance.now() - started >= kPageSizesWaitMs) decide(false);
      else setTimeout(poll, kPollMs);
    })();
  });
  // A page opened from disk may not fetch: its failure is told once the runtime asks.
  const fetched = unpackHere.then((unpack) => fetch(unpack ? file + '.gz' : file, {credentials: 'same-origin'}));
  fetched.catch(() => {});

  /** @param {Response} response */
  async function unpacked(response) {
    const bytes = new Uint8Array(await response.arrayBuffer());
    if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes;  // a server that unpacked FILE.gz as it sent it
    return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
  }

  /**
   * The runtime's hook: compiles and instantiates the fetched program with
   * the runtime's imports (while it arrives, where the server sends it as
   * application/wasm), and hands it to the runtime.
   * @param {WebAssembly.Imports} imports
   * @param {(instance: WebAssembly.Instance, module: WebAssembly.Module) => void} receive
   */
  function instantiateWasm(imports, receive) {
    Promise.all([fetched, unpackHere]).then(async ([response, unpack]) => {
      if (!response.ok) throw new Error(`${response.url}: ${response.status} ${response.statusText}`);
      if (unpack) return WebAssembly.instantiate(await unpacked(response), imports);
      const type = response.headers.get('Content-Type') || '';
      return /^application\/wasm\b/.test(type) ? WebAssembly.instantiateStreaming(response, imports)
                                                : WebAssembly.instantiate(await response.arrayBuffer(), imports);
    }).then((made) => receive(made.instance, made.module), (e) => {
      const what = e instanceof Error ? e.message : String(e);
      if (Module.onAbort) Module.onAbort(what);
      else console.error(`${file} did not load: ${what}`);
    });
    return {};
  }

  // The game's files (synonyms.data), unpacked here as the program is, once
  // the page asks for the runtime; the runtime takes them from
  // getPreloadedPackage instead of fetching them.
  /** @type {ArrayBuffer | null} */
  let data = null;

  /**
   * The runtime's options: the page's own, and the program chosen here.
   * @template {object} T
   * @param {T} own
   */
  function options(own) {
    return Object.assign(own, {instantiateWasm, getPreloadedPackage: () => data});
  }

  /**
   * Loads the runtime (synonyms.js), the page's options set: where the
   * program is unpacked here, once the game's files are too.
   * @param {(what: string) => void} failed
   */
  function loadRuntime(failed) {
    const ready = unpackHere.then((unpack) => {
      if (!unpack) return;
      return fetch('synonyms.data.gz', {credentials: 'same-origin'}).then((response) => {
        if (!response.ok) throw new Error(`${response.url}: ${response.status} ${response.statusText}`);
        return unpacked(response);
      }).then((bytes) => { data = bytes instanceof ArrayBuffer ? bytes : bytes.slice().buffer; });
    });
    ready.then(() => {
      const runtime = document.createElement('script');
      runtime.src = 'synonyms.js';
      runtime.onerror = () => failed('synonyms.js');
      document.body.appendChild(runtime);
    }, (e) => failed(e instanceof Error ? e.message : String(e)));
  }
  return {file, simd, unpackHere, options, loadRuntime};
})();
