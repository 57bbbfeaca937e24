// @ts-check
// The word list editor: a table of entries checked as they are typed
// (list_source.js), kept as a draft across reloads, opened from and saved
// as a source or a game file, printed (editor_sheet.js) and sent as a link
// that carries the list itself (play_link.js).
'use strict';

(function () {
  const kDraftKey = 'synonyms.editor-draft';  // the list being edited, kept across reloads
  const kFirstRows = 10;
  const kMaxTitle = 60;
  /** @type {Record<SynListField, number>} */
  const kLimits = {word: 15, synonym: 15, meaning: 25};
  /** @type {Record<SynListField, string>} */
  const kFieldNames = {word: 'слово · word', synonym: 'синоним · synonym', meaning: 'значение · meaning'};
  const source = Syn.listSource;
  const {translate} = Syn.listMessages;  // the check's words in Russian, the English beside them
  const {kFields, kHeaderLines} = source;

  const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));
  /** @param {string} id */
  const input = (id) => /** @type {HTMLInputElement} */ ($(id));
  /** @param {string} id */
  const button = (id) => /** @type {HTMLButtonElement} */ ($(id));
  const entriesBody = () => /** @type {HTMLTableElement} */ ($('entries')).tBodies[0];
  /** @type {SynListRow[]} */
  let rows = [];          // as typed
  /** @type {Uint8Array<ArrayBuffer> | null} */
  let lastLet = null;     // the game file of the last check, null while refused
  let ready = false;      // the module with the checker has loaded

  /** @returns {SynList} the list as the page holds it */
  function listNow() {
    return {title: input('list-title').value, baseTime: input('base-time').value, rows};
  }

  // ------------------------------------------------------------ the check shown

  function refresh() {
    saveDraft();
    if (!ready) return;
    const {text, lineOf} = source.write(listNow());
    const checked = source.check(text);
    const problems = checked.problems;
    lastLet = checked.file;
    /** @type {Map<number, SynListProblem[]>} */
    const byLine = new Map();
    const wide = [];
    for (const p of problems) {
      if (p.line > kHeaderLines) {
        const onLine = byLine.get(p.line) || [];
        onLine.push(p);
        byLine.set(p.line, onLine);
      } else {
        wide.push(translate((p.warning ? 'warning: ' : '') + p.text));
      }
    }
    let errors = problems.filter((p) => p.line <= kHeaderLines && !p.warning).length;
    let warnings = 0;
    const body = entriesBody();
    rows.forEach((row, i) => {
      const tr = body.rows[i];
      // A "*" in a field parts the line elsewhere than the row does: what the
      // check says of that line concerns fields the row does not have.
      const form = source.formProblems(row);
      const found = form.length ? form : byLine.get(lineOf[i]) || [];
      for (const f of kFields) {
        /** @type {HTMLInputElement} */ (tr.querySelector('input.' + f)).classList.toggle(
            'bad', found.some((p) => !p.warning && (p.field === f || p.field === null)));
      }
      const cell = /** @type {HTMLElement} */ (tr.querySelector('.problems'));
      cell.textContent = found.map((p) => (p.warning ? '⚠ ' : '✗ ') + translate(p.text)).join('\n');
      cell.classList.toggle('warning', found.length > 0 && found.every((p) => p.warning));
      errors += found.filter((p) => !p.warning).length;
      warnings += found.filter((p) => p.warning).length;
    });
    if (rows.some((row) => source.formProblems(row).length)) lastLet = null;
    $('list-wide-problems').textContent = wide.join('\n');
    const entries = lineOf.filter((l) => l).length;
    const status = $('status');
    status.textContent = 'Пар · Entries: ' + entries + '. ' +
        (errors ? 'Проблем · Problems: ' + errors + '.' : 'Проблем нет · No problems.') +
        (warnings ? ' Предупреждений · Warnings: ' + warnings + '.' : '');
    status.className = errors ? 'bad' : 'good';
    for (const id of ['save-let', 'make-link']) button(id).disabled = lastLet === null;
  }

  // ------------------------------------------------------------ the table

  /** @param {HTMLElement} count @param {SynListField} f @param {string} value */
  function showCount(count, f, value) {
    const length = [...value.trim()].length;
    count.textContent = length + '/' + kLimits[f];
    count.classList.toggle('over', length > kLimits[f]);
  }

  /** @param {SynListRow} row */
  function addRowElement(row) {
    const tr = entriesBody().insertRow();
    tr.insertCell().className = 'number';
    for (const f of kFields) {
      const td = tr.insertCell();
      const field = document.createElement('input');
      field.className = f;
      field.value = row[f];
      const count = document.createElement('span');
      count.className = 'count';
      field.addEventListener('input', () => {
        row[f] = field.value;
        showCount(count, f, field.value);
        refresh();
      });
      showCount(count, f, row[f]);
      td.append(field, count);
    }
    const last = tr.insertCell();
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = '×';
    remove.addEventListener('click', () => {
      const i = rows.indexOf(row);
      rows.splice(i, 1);
      tr.remove();
      numberRows();
      refresh();
    });
    const problems = document.createElement('div');
    problems.className = 'problems';
    last.append(remove, problems);
    numberRows();
  }
  // Each row's number, and its fields and button named with it.
  function numberRows() {
    [...entriesBody().rows].forEach((tr, i) => {
      const n = i + 1;
      tr.cells[0].textContent = String(n);
      for (const f of kFields) {
        const [russian, english] = kFieldNames[f].split(' · ');
        /** @type {HTMLInputElement} */ (tr.querySelector('input.' + f)).setAttribute(
            'aria-label', `Строка ${n}, ${russian} · Row ${n}, ${english}`);
      }
      const remove = /** @type {HTMLButtonElement} */ (tr.querySelector('button'));
      remove.title = `Удалить строку ${n} · Remove row ${n}`;
      remove.setAttribute('aria-label', remove.title);
    });
  }

  /** @param {SynList} list */
  function show(list) {
    input('list-title').value = list.title;
    input('base-time').value = list.baseTime;
    rows = list.rows.length ? list.rows : [];
    while (rows.length < kFirstRows) rows.push({word: '', synonym: '', meaning: ''});
    entriesBody().replaceChildren();
    rows.forEach(addRowElement);
    $('link-line').hidden = true;
    refresh();
  }

  function saveDraft() {
    try {
      localStorage.setItem(kDraftKey, JSON.stringify(listNow()));
    } catch { /* the draft is a convenience */ }
  }
  /** @returns {SynList} */
  function loadDraft() {
    try {
      const d = JSON.parse(localStorage.getItem(kDraftKey) || 'null');
      if (d && Array.isArray(d.rows)) return d;
    } catch { /* none */ }
    return {title: '', baseTime: '200', rows: []};
  }

  // ------------------------------------------------------------ files

  function fileStem() {
    return input('list-title').value.trim().replace(/[^\p{L}\p{N}_-]+/gu, '-').replace(/^-+|-+$/g, '') ||
           'word-list';
  }
  /** @param {Uint8Array<ArrayBuffer>} bytes @param {string} name @param {string} type */
  function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], {type}));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  $('open-list').addEventListener('click', () => input('open-file').click());
  input('open-file').addEventListener('change', async () => {
    const chooser = input('open-file');
    const file = chooser.files && chooser.files[0];
    chooser.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const isText = /\.txt$/i.test(file.name);
    const list = source.read(isText ? new TextDecoder().decode(bytes) : source.ofGameFile(bytes));
    // The editor's own files begin with their title; other files are named by their file name.
    const isOwnTitle = isText && list.title && list.title.length <= kMaxTitle;
    if (!isOwnTitle) list.title = file.name.replace(/\.[^.]*$/, '');
    show(list);
  });
  // The shipped lists' sources, served beside the page in lists/ with their
  // catalogue (lines "name * Russian title * English title"): one is opened
  // as a start, titled as the catalogue titles it.
  const kListsFolder = 'lists/';
  const shipped = /** @type {HTMLSelectElement} */ ($('shipped-lists'));
  async function fillShipped() {
    try {
      const response = await fetch(kListsFolder + 'lists.txt');
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      for (const line of (await response.text()).split('\n')) {
        const fields = line.split('*').map((f) => f.trim());
        if (fields.length === 3 && /^[a-z0-9-]+$/.test(fields[0]))
          shipped.add(new Option(fields[1] + ' · ' + fields[2], fields[0]));
      }
    } catch (e) {
      console.warn('the shipped lists are not served: ' + String(e));
    }
    shipped.hidden = shipped.options.length <= 1;
  }
  shipped.addEventListener('change', async () => {
    const name = shipped.value;
    const option = shipped.selectedOptions[0];
    shipped.value = '';
    if (!name) return;
    const status = $('status');
    try {
      const response = await fetch(kListsFolder + name + '.txt');
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      const list = source.read(await response.text());
      list.title = option.text.split(' · ')[0];
      show(list);
    } catch (e) {
      status.textContent = 'Список не открыт · The list could not be opened: ' + String(e);
      status.className = 'bad';
    }
  });
  fillShipped();
  $('new-list').addEventListener('click', () => show({title: '', baseTime: '200', rows: []}));
  $('add-row').addEventListener('click', () => {
    const row = {word: '', synonym: '', meaning: ''};
    rows.push(row);
    addRowElement(row);
    refresh();
  });
  $('list-title').addEventListener('input', refresh);
  $('base-time').addEventListener('input', refresh);
  $('save-source').addEventListener('click', () =>
    download(new TextEncoder().encode(source.write(listNow()).text), fileStem() + '.txt', 'text/plain;charset=utf-8'));
  $('save-let').addEventListener('click', () => {
    if (lastLet) download(lastLet, fileStem() + '.LET', 'application/octet-stream');
  });

  // ------------------------------------------------------------ the sheet and the link

  Syn.editorSheet.follow(listNow);
  $('print-key').addEventListener('click', () => Syn.editorSheet.print(true));
  $('print-test').addEventListener('click', () => Syn.editorSheet.print(false));

  $('make-link').addEventListener('click', async () => {
    const href = await Syn.playLink.make(source.write(listNow()).text, fileStem() + '.txt');
    input('play-link').value = href;
    /** @type {HTMLAnchorElement} */ ($('play-link-open')).href = href;
    $('link-line').hidden = false;
    showReach();
    const drawn = Syn.playLink.drawQr(href, /** @type {HTMLCanvasElement} */ ($('link-qr')));
    $('link-qr').hidden = !drawn;
    $('link-qr-none').hidden = drawn;
    await copyLink();
  });

  // A link to this computer or to a local network opens on no learner's
  // device elsewhere: say so, and what to do instead.
  function showReach() {
    const host = location.hostname;
    const reach = Syn.playLink.hostReach(host);
    const said = $('link-host');
    said.hidden = reach === 'public';
    const elsewhere = ' Выложите папку страницы на веб-сервер, который видят ученики (подойдёт любой хостинг ' +
        'статических файлов), откройте редактор оттуда и составьте ссылку заново. · ';
    const elsewhereEn = ' Put the page\'s folder on a web server the learners reach (any host of static files ' +
        'will do), open the editor there and make the link again.';
    if (reach === 'loopback') {
      said.textContent = `Ссылка ведёт на ${host}, а этот адрес есть только на этом компьютере: у учеников она ` +
          'не откроется.' + elsewhere + `The link leads to ${host}, an address of this computer alone: it opens ` +
          'on no learner\'s device.' + elsewhereEn;
    } else if (reach === 'private') {
      said.textContent = `Ссылка ведёт на ${host}, адрес локальной сети: она откроется только на устройствах ` +
          'в этой сети и только пока этот компьютер отдаёт страницу.' + elsewhere + `The link leads to ${host}, ` +
          'an address of a local network: it opens only on devices in that network, and only while this ' +
          'computer serves the page.' + elsewhereEn;
    }
  }
  $('copy-link').addEventListener('click', copyLink);

  // The link to the clipboard, and a visible word of whether it went there.
  async function copyLink() {
    const box = input('play-link');
    box.select();
    const said = $('link-copied');
    said.textContent = '';
    try {
      if (!navigator.clipboard) throw new Error('no clipboard');
      await navigator.clipboard.writeText(box.value);
      said.textContent = 'Скопировано · Copied';
      said.className = 'good';
    } catch {
      said.textContent = 'Не скопировано: ссылка выделена, нажмите Ctrl+C · Not copied: the link is selected, press Ctrl+C';
      said.className = 'bad';
    }
  }

  // ------------------------------------------------------------ start

  show(loadDraft());
  window.Module = Syn.program.options(/** @type {SynModule} */ ({
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: () => {
      ready = true;
      refresh();
      window.synEditorReady = true;
    },
  }));
})();
