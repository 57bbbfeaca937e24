// @ts-check
// Word lists: a shipped one chosen in the menu, one of the player's own
// (kept in the browser's storage), one named by the page address
// (?words=NAME) or carried by it (#name=FILE&list=DATA, as the word list
// editor makes it), checked by the rules of `synonyms-wordlist check` (the
// same code) before the game gets it. Problems are shown in line order, in
// Russian with the English.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.wordLists = (function () {
  const kOwnListKey = 'synonyms.own-word-list';  // {name, data} of a good list of one's own
  const kMenuListKey = 'synonyms.menu-list';     // the name of the shipped list chosen in the menu
  const kListsFolder = '/game/lists';            // the shipped lists' catalogue, lists.txt
  const kListsPath = 'lists/';                    // the shipped lists, NAME.LET, beside the page
  const kClassicList = 'classic';
  const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));
  /** @param {unknown} e */
  const messageOf = (e) => (e instanceof Error ? e.message : String(e));
  const {toBase64, fromBase64, readJson} = Syn.storedData;
  const listMenu = /** @type {HTMLSelectElement} */ ($('list-menu'));
  const listFile = /** @type {HTMLInputElement} */ ($('word-list-file'));
  const heading = () => /** @type {HTMLElement} */ ($('list-problems').querySelector('h2'));

  /** @param {string} name */
  function isSource(name) { return /\.txt$/i.test(name); }

  /**
   * The problems of a list, and the game file it gives when it has none.
   * @param {Uint8Array} bytes
   * @param {string} name
   * @returns {{problems: string, file: Uint8Array | null, table?: string, formerTable?: string,
   *   record?: string}} with the name of the list's results table, the name that table had before,
   *   and the name its learning record is stored under as a list of one's own
   */
  function check(bytes, name) {
    const data = Module._malloc(Math.max(bytes.length, 1));
    Module.HEAPU8.set(bytes, data);
    const report = Module.UTF8ToString(Module._syn_check_word_list(data, bytes.length, isSource(name) ? 1 : 0));
    Module._free(data);
    const at = Module._syn_checked_list_data(), size = Module._syn_checked_list_size();
    if (size === 0) return {problems: report || '-: refused', file: null};
    return {problems: '', file: Module.HEAPU8.slice(at, at + size),
            table: Module.UTF8ToString(Module._syn_checked_list_table()),
            formerTable: Module.UTF8ToString(Module._syn_checked_list_former_table()),
            record: Module.UTF8ToString(Module._syn_checked_list_record())};
  }

  // A list larger than the word-list tool reads is refused by its size alone.
  /** @param {number} size */
  function tooLarge(size) {
    const limit = Module._syn_max_list_bytes();
    return size > limit ? `-: the list is ${size} bytes; the largest list read is ${limit} bytes` : '';
  }

  // A refusal is shown in the menu's panel and over the game, where the
  // player looks: on a small screen the menu waits behind its button.
  /** @param {string} title @param {string} text */
  function tell(title, text) {
    heading().hidden = !title;
    $('list-problem-lines').textContent = text;
    $('list-problems').hidden = false;
    $('list-notice-lines').textContent = (title ? title + '\n' : '') + text;
    $('list-notice').hidden = false;
  }
  /** @param {string} name @param {string} problems */
  function showProblems(name, problems) {
    tell(heading().textContent || '',
         Syn.listMessages.translateReport(problems).map((line) => name + ':' + line).join('\n'));
  }
  /** @param {string} text */
  function showProblem(text) { tell('', text); }
  function closeNotice() { $('list-notice').hidden = true; }
  $('list-notice-close').addEventListener('click', (event) => {
    closeNotice();
    Syn.keys.focusGame(event);
  });
  /** @param {string} name */
  function showInUse(name) {
    $('list-in-use').textContent = name ? 'Список · List: ' + name : '';
    $('shipped-list').hidden = !name;
  }

  // A file named by the page address, from beside the page: a plain file
  // name only, so the address cannot reach anywhere else.
  /** @returns {Promise<{name: string, bytes: Uint8Array} | null>} */
  async function fromAddress() {
    const name = new URLSearchParams(location.search).get('words');
    if (!name) return null;
    if (!/^[A-Za-z0-9_][A-Za-z0-9_.-]*$/.test(name)) {
      showProblems(name, '-: not a file name beside the page');
      return null;
    }
    try {
      const response = await fetch(name);
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      const size = Number(response.headers.get('Content-Length'));
      const large = size ? tooLarge(size) : '';
      if (large) {
        showProblems(name, large);
        return null;
      }
      return {name, bytes: new Uint8Array(await response.arrayBuffer())};
    } catch (e) {
      showProblems(name, '-: cannot be read (' + messageOf(e) + ')');
      return null;
    }
  }

  // Inflates raw deflate data as a stream, a slice of the packed bytes at a
  // time, and stops once the output passes `limit`: a few kilobytes can
  // unpack to gigabytes, and a slice unpacks to at most about a thousand
  // times its size. The bytes, or null when they pass the limit.
  /** @param {Uint8Array<ArrayBuffer>} packed @param {number} limit */
  async function inflateWithin(packed, limit) {
    const kSlice = 1024;
    const inflater = new DecompressionStream('deflate-raw');
    const writer = inflater.writable.getWriter(), reader = inflater.readable.getReader();
    const feeding = (async () => {
      for (let at = 0; at < packed.length; at += kSlice) {
        await writer.ready;  // the output read so far
        await writer.write(packed.subarray(at, at + kSlice));
      }
      await writer.close();
    })();
    feeding.catch(() => {});  // its failure is the reader's too
    const parts = [];
    let size = 0;
    for (let part = await reader.read(); !part.done; part = await reader.read()) {
      size += part.value.length;
      if (size > limit) {
        reader.cancel().catch(() => {});
        return null;
      }
      parts.push(part.value);
    }
    await feeding;
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  // A list carried by the address's fragment, which no server sees: DATA is
  // the list's bytes compressed (raw deflate), in base64url. A link cut
  // short or changed is refused in the learner's words; what the browser
  // found goes to the console.
  /** @returns {Promise<{name: string, bytes: Uint8Array} | null>} */
  async function fromFragment() {
    const fields = new URLSearchParams(location.hash.slice(1));
    const data = fields.get('list');
    if (!data) return null;
    const name = (fields.get('name') || 'list.txt').replace(/[^\p{L}\p{N}_.-]/gu, '_');
    const limit = Module._syn_max_list_bytes();
    let bytes;
    try {
      bytes = await inflateWithin(fromBase64(data.replace(/-/g, '+').replace(/_/g, '/')), limit);
    } catch (e) {
      console.warn('the link\'s list does not unpack: ' + messageOf(e));
      showProblems(name, '-: the link holds no whole list: it was cut short or changed; copy the whole link');
      return null;
    }
    if (!bytes) {
      showProblems(name, `-: the list unpacks to more than ${limit} bytes, the largest list read`);
      return null;
    }
    return {name, bytes};
  }

  // The shipped lists, [name, Russian title, English title], as lists.txt has them.
  function shippedLists() {
    try {
      const text = new TextDecoder().decode(Module.FS.readFile(kListsFolder + '/lists.txt'));
      return text.split('\n').map((l) => l.split('*').map((f) => f.trim()))
          .filter((f) => f.length === 3 && /^[a-z0-9-]+$/.test(f[0]));
    } catch (e) {
      return [];
    }
  }
  /**
   * The menu of shipped lists, `chosen` chosen; a list of one's own or a
   * link's that plays (`playing`, its name) stands first and is chosen, so
   * that the menu names the list that plays.
   * @param {string} chosen
   * @param {string} [playing]
   */
  function fillMenu(chosen, playing = '') {
    const menu = listMenu;
    if (playing) menu.add(new Option('Свой список · Own list: ' + playing, '', true, true));
    for (const [name, titleRu, titleEn] of shippedLists()) {
      const option = new Option(titleRu + ' · ' + titleEn, name);
      option.selected = !playing && name === chosen;
      menu.add(option);
    }
    menu.hidden = menu.options.length === 0;
  }
  // The choice of list kept between loads. A browser may refuse the page
  // its storage altogether (reading localStorage then throws): nothing is
  // kept, and the classic list is played.
  /** @param {string} key */
  function keptChoice(key) {
    try { return localStorage.getItem(key); } catch (e) { return null; }
  }
  /** @param {[string, string | null][]} changes */
  function keepChoice(changes) {
    try {
      for (const [key, value] of changes) {
        if (value === null) localStorage.removeItem(key);
        else localStorage.setItem(key, value);
      }
      return true;
    } catch (e) {
      showProblem('Выбор списка не сохранён · The choice of list could not be stored: ' + messageOf(e));
      return false;
    }
  }
  listMenu.addEventListener('change', () => {
    const name = listMenu.value;
    if (name === '') return;  // the list of one's own that plays
    if (keepChoice([[kMenuListKey, name === kClassicList ? null : name], [kOwnListKey, null]])) location.reload();
  });

  // The kept list of one's own, checked again: any page of the site can
  // write the browser's storage. One that is no list is named, and not played.
  /** @returns {SynChosenList | null} */
  function ownList() {
    const own = readJson(kOwnListKey);
    if (!own || !own.name || !own.data) return null;
    const name = String(own.name);
    let bytes;
    try {
      bytes = fromBase64(String(own.data));
    } catch {
      showProblems(name, '-: cannot be read (not base64)');
      return null;
    }
    const checked = check(bytes, name.replace(/\.txt$/i, '.LET'));  // kept as its game file
    if (checked.file) return {name, file: checked.file, record: checked.record};
    showProblems(name, checked.problems);
    return null;
  }

  // The list the game is to play: from the address's fragment or the
  // address, else the kept one, else the one chosen in the menu, else the
  // classic one (null). `results` names a table of the list's own, and
  // `formerResults` the name a link's table had before.
  /** @returns {Promise<SynChosenList | null>} */
  async function choose() {
    const carried = await fromFragment();
    if (carried) {
      const large = tooLarge(carried.bytes.length);
      const checked = large ? {problems: large, file: null} : check(carried.bytes, carried.name);
      if (checked.file) {
        return {name: carried.name, file: checked.file, results: checked.table, formerResults: checked.formerTable};
      }
      showProblems(carried.name, checked.problems);
    }
    const named = await fromAddress();
    if (named) {
      const large = tooLarge(named.bytes.length);
      const checked = large ? {problems: large, file: null} : check(named.bytes, named.name);
      if (checked.file) return {name: named.name, file: checked.file, record: checked.record};
      showProblems(named.name, checked.problems);
    }
    const own = ownList();
    if (own) return own;
    const menu = keptChoice(kMenuListKey);
    const shipped = shippedLists().find(([name]) => name === menu);
    if (menu && shipped) {
      // Served beside the page (lists/NAME.LET), fetched only once chosen;
      // kept offline by the service worker.
      try {
        const response = await fetch(kListsPath + menu + '.LET');
        if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
        return {name: menu, file: new Uint8Array(await response.arrayBuffer()), results: menu, shipped: true};
      } catch (e) {
        showProblem(`Список «${shipped[1]}» не загрузился, играется обычный · The list "${shipped[2]}" did not ` +
                    `load, the classic one plays: ${messageOf(e)}`);
      }
    }
    return null;
  }

  // The button opens the file chooser; the chooser itself is hidden.
  $('choose-list').addEventListener('click', () => listFile.click());
  listFile.addEventListener('change', async () => {
    const file = listFile.files && listFile.files[0];
    listFile.value = '';
    if (!file) return;
    const large = tooLarge(file.size);  // before a byte of it is read
    if (large) {
      showProblems(file.name, large);
      return;
    }
    const checked = check(new Uint8Array(await file.arrayBuffer()), file.name);
    if (!checked.file) {
      showProblems(file.name, checked.problems);
      return;
    }
    try {
      localStorage.setItem(kOwnListKey, JSON.stringify({name: file.name, data: toBase64(checked.file)}));
      localStorage.removeItem(kMenuListKey);
    } catch (e) {
      showProblem('Список не сохранён · The list could not be stored: ' + messageOf(e));
      return;
    }
    location.reload();  // the game starts again with it
  });
  $('shipped-list').addEventListener('click', () => {
    if (keepChoice([[kOwnListKey, null], [kMenuListKey, null]])) location.reload();
  });

  return {choose, showInUse, showProblem, closeNotice, fillMenu, kClassicList};
})();
