// The word list editor: a table of entries checked as they are typed by the
// word-list tool's own rules (the game's module, which carries the same
// code), saved as a source or a game file, printed as an A4 sheet with or
// without the answers, and sent as a link that carries the list itself.
'use strict';

(function () {
  const kDraftKey = 'synonyms.editor-draft';  // the list being edited, kept across reloads
  const kFirstRows = 10;
  const kMaxTitle = 60;
  const kHeaderLines = 3;  // "# title", "# made with ...", "base time: N"
  const kFields = ['word', 'synonym', 'meaning'];

  const $ = (id) => document.getElementById(id);
  let rows = [];          // {word, synonym, meaning}, as typed
  let lastLet = null;     // the game file of the last check, null while refused
  let ready = false;      // the module with the checker has loaded

  // ------------------------------------------------------------ the source form

  function isEmpty(row) { return kFields.every((f) => row[f].trim() === ''); }

  // The list as the tool's source text, and the source line of each row
  // (0 for an empty row, which the text leaves out).
  function sourceOf() {
    const title = $('list-title').value.replace(/[\r\n]/g, ' ').trim();
    let text = '# ' + title + '\n# Made with the word list editor of Synonyms.\n' +
               'base time: ' + $('base-time').value.trim() + '\n';
    const lineOf = [];
    let line = kHeaderLines;
    for (const row of rows) {
      if (isEmpty(row)) { lineOf.push(0); continue; }
      text += row.word.trim() + ' * ' + row.synonym.trim() + ' * ' + row.meaning.trim() + '\n';
      lineOf.push(++line);
    }
    return {text, lineOf};
  }

  // A source text read back: the first comment as the title, the base time,
  // the entries split as the tool splits them (first and second "*").
  function readSource(text) {
    const list = {title: '', baseTime: '200', rows: []};
    let first = true;
    for (const raw of text.replace(/^\uFEFF/, '').split('\n')) {
      const line = raw.replace(/\r$/, '').trim();
      if (line.startsWith('#')) {
        if (first && line.length > 1) list.title = line.slice(1).trim();
        first = false;
        continue;
      }
      first = false;
      if (!line) continue;
      if (line.startsWith('base time:')) { list.baseTime = line.slice(10).trim(); continue; }
      const p1 = line.indexOf('*'), p2 = p1 < 0 ? -1 : line.indexOf('*', p1 + 1);
      if (p1 < 0) { list.rows.push({word: line, synonym: '', meaning: ''}); continue; }
      list.rows.push({
        word: line.slice(0, p1).trim(),
        synonym: (p2 < 0 ? line.slice(p1 + 1) : line.slice(p1 + 1, p2)).trim(),
        meaning: p2 < 0 ? '' : line.slice(p2 + 1).trim(),
      });
    }
    return list;
  }

  // ------------------------------------------------------------ the checker

  function withBytes(bytes, call) {
    const data = Module._malloc(Math.max(bytes.length, 1));
    Module.HEAPU8.set(bytes, data);
    try { return call(data, bytes.length); } finally { Module._free(data); }
  }

  // The problems of the source by the tool's rules: {line, warning, text}.
  function check(text) {
    const bytes = new TextEncoder().encode(text);
    const report = withBytes(bytes, (data, size) =>
        Module.UTF8ToString(Module._syn_check_word_list(data, size, 1)));
    const size = Module._syn_checked_list_size();
    lastLet = size > 0 ? Module.HEAPU8.slice(Module._syn_checked_list_data(),
                                             Module._syn_checked_list_data() + size) : null;
    return report.split('\n').filter((l) => l).map((l) => {
      const colon = l.indexOf(': ');
      const message = l.slice(colon + 2);
      return {line: parseInt(l, 10) || 0, warning: message.startsWith('warning: '),
              text: message.replace(/^warning: /, '')};
    });
  }

  // Which field a problem is about, from the words it starts with.
  function fieldOf(text) {
    const m = /^(?:no meaning|the (word|synonym|meaning))/.exec(text);
    if (!m) return null;
    return m[1] || 'meaning';
  }

  // A rule of the source form itself: "*" parts the fields.
  function formProblems(row) {
    const out = [];
    for (const f of kFields) {
      if (row[f].includes('*'))
        out.push({field: f, warning: false, text: '"*" parts the fields and cannot stand in one'});
    }
    return out;
  }

  function refresh() {
    saveDraft();
    if (!ready) return;
    const {text, lineOf} = sourceOf();
    const problems = check(text);
    const byLine = new Map();
    const wide = [];
    for (const p of problems) {
      if (p.line > kHeaderLines) {
        if (!byLine.has(p.line)) byLine.set(p.line, []);
        byLine.get(p.line).push(p);
      } else {
        wide.push((p.warning ? 'warning: ' : '') + p.text);
      }
    }
    let errors = problems.filter((p) => p.line <= kHeaderLines && !p.warning).length;
    let warnings = 0;
    const body = $('entries').tBodies[0];
    rows.forEach((row, i) => {
      const tr = body.rows[i];
      const found = (byLine.get(lineOf[i]) || []).map((p) => ({...p, field: fieldOf(p.text)}))
          .concat(formProblems(row));
      for (const f of kFields) {
        tr.querySelector('input.' + f).classList.toggle(
            'bad', found.some((p) => !p.warning && (p.field === f || p.field === null)));
      }
      const cell = tr.querySelector('.problems');
      cell.textContent = found.map((p) => (p.warning ? '⚠ ' : '✗ ') + p.text).join('\n');
      cell.classList.toggle('warning', found.length > 0 && found.every((p) => p.warning));
      errors += found.filter((p) => !p.warning).length;
      warnings += found.filter((p) => p.warning).length;
    });
    if (rows.some((row) => formProblems(row).length)) lastLet = null;
    $('list-wide-problems').textContent = wide.join('\n');
    const entries = lineOf.filter((l) => l).length;
    const status = $('status');
    status.textContent = 'Пар · Entries: ' + entries + '. ' +
        (errors ? 'Проблем · Problems: ' + errors + '.' : 'Проблем нет · No problems.') +
        (warnings ? ' Предупреждений · Warnings: ' + warnings + '.' : '');
    status.className = errors ? 'bad' : 'good';
    for (const id of ['save-let', 'make-link']) $(id).disabled = lastLet === null;
  }

  // ------------------------------------------------------------ the table

  function counter(f, value) {
    const limit = {word: 15, synonym: 15, meaning: 25}[f];
    return [...value.trim()].length + '/' + limit;
  }

  function addRowElement(row) {
    const body = $('entries').tBodies[0];
    const tr = body.insertRow();
    tr.insertCell().className = 'number';
    for (const f of kFields) {
      const td = tr.insertCell();
      const input = document.createElement('input');
      input.className = f;
      input.value = row[f];
      input.setAttribute('aria-label', f);
      const count = document.createElement('span');
      count.className = 'count';
      input.addEventListener('input', () => {
        row[f] = input.value;
        count.textContent = counter(f, input.value);
        refresh();
      });
      count.textContent = counter(f, row[f]);
      td.append(input, count);
    }
    const last = tr.insertCell();
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = '×';
    remove.title = 'Удалить строку · Remove the row';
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
  function numberRows() {
    [...$('entries').tBodies[0].rows].forEach((tr, i) => { tr.cells[0].textContent = i + 1; });
  }

  function show(list) {
    $('list-title').value = list.title;
    $('base-time').value = list.baseTime;
    rows = list.rows.length ? list.rows : [];
    while (rows.length < kFirstRows) rows.push({word: '', synonym: '', meaning: ''});
    $('entries').tBodies[0].replaceChildren();
    rows.forEach(addRowElement);
    $('link-line').hidden = true;
    refresh();
  }

  function saveDraft() {
    try {
      localStorage.setItem(kDraftKey, JSON.stringify(
          {title: $('list-title').value, baseTime: $('base-time').value, rows}));
    } catch (e) { /* the draft is a convenience */ }
  }
  function loadDraft() {
    try {
      const d = JSON.parse(localStorage.getItem(kDraftKey));
      if (d && Array.isArray(d.rows)) return d;
    } catch (e) { /* none */ }
    return {title: '', baseTime: '200', rows: []};
  }

  // ------------------------------------------------------------ files

  function fileStem() {
    return $('list-title').value.trim().replace(/[^\p{L}\p{N}_-]+/gu, '-').replace(/^-+|-+$/g, '') ||
           'word-list';
  }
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

  $('open-file').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    let text;
    if (/\.txt$/i.test(file.name)) {
      text = new TextDecoder().decode(bytes);
    } else {
      text = withBytes(bytes, (data, size) => Module.UTF8ToString(Module._syn_show_word_list(data, size)));
    }
    const list = readSource(text);
    // The editor's own files begin with their title; other files are named by their file name.
    const isOwnTitle = /\.txt$/i.test(file.name) && list.title && list.title.length <= kMaxTitle;
    if (!isOwnTitle) list.title = file.name.replace(/\.[^.]*$/, '');
    show(list);
  });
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
    download(new TextEncoder().encode(sourceOf().text), fileStem() + '.txt', 'text/plain;charset=utf-8'));
  $('save-let').addEventListener('click', () => {
    if (lastLet) download(lastLet, fileStem() + '.LET', 'application/octet-stream');
  });

  // ------------------------------------------------------------ the printed sheet

  // The sheet is made as printing starts, from the entries as they are
  // then, however the print was started (a button, the browser's own
  // Print). It gives the answers only in the print "Print with answers"
  // started; when that print is over, the sheet is made without them again.
  let answersInPrint = false;
  function makeSheet(withAnswers) {
    $('sheet-title').textContent = $('list-title').value || 'Синонимы';
    const body = $('sheet').querySelector('tbody');
    body.replaceChildren();
    rows.filter((r) => !isEmpty(r)).forEach((r, i) => {
      const tr = body.insertRow();
      tr.insertCell().textContent = i + 1;
      tr.insertCell().textContent = r.word.trim();
      const answer = tr.insertCell();
      const synonym = r.synonym.trim();
      if (withAnswers) {
        answer.textContent = synonym;
      } else {  // the first letter, as the board gives it, and a place for the rest
        answer.className = 'blank';
        answer.textContent = [...synonym].map((c, k) => (k === 0 ? c : c === ' ' ? '  ' : '_')).join(' ');
      }
      tr.insertCell().textContent = r.meaning.trim();
    });
  }
  window.addEventListener('beforeprint', () => makeSheet(answersInPrint));
  window.addEventListener('afterprint', () => {
    answersInPrint = false;
    makeSheet(false);
  });
  function startPrint(withAnswers) {
    answersInPrint = withAnswers;
    window.print();
  }
  $('print-key').addEventListener('click', () => startPrint(true));
  $('print-test').addEventListener('click', () => startPrint(false));

  // ------------------------------------------------------------ the play link

  async function deflate(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  function base64Url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  // The game page with the list in the address's fragment, which no server
  // ever sees: the source text, compressed.
  $('make-link').addEventListener('click', async () => {
    const data = base64Url(await deflate(new TextEncoder().encode(sourceOf().text)));
    const url = new URL('index.html', location.href);
    url.hash = 'name=' + encodeURIComponent(fileStem() + '.txt') + '&list=' + data;
    $('play-link').value = url.href;
    $('play-link-open').href = url.href;
    $('link-line').hidden = false;
    $('play-link').select();
    if (navigator.clipboard) navigator.clipboard.writeText(url.href).catch(() => {});
  });

  // ------------------------------------------------------------ start

  show(loadDraft());
  window.Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: () => {
      ready = true;
      refresh();
      window.synEditorReady = true;
    },
  };
})();
