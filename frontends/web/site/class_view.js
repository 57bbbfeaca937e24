// @ts-check
// The teacher's view of a class on the editor page: the learners' exports
// of one list, opened with the file chooser or dropped on the view and read
// in the browser (nothing is sent anywhere), shown as each learner's games
// and the words the class missed most, and printed as an A4 summary.
// Everything a file holds is shown as text: the view is made of DOM nodes
// whose text is set, never of markup.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.classView = (function () {
  const kShownChars = 40;      // a longer name or word is cut on the page, whole in its tooltip
  const kPrintedWords = 15;    // the most-missed words on the printed summary
  /** @type {Record<SynMode, string>} */
  const kModeNames = {classic: 'классика · classic', practice: 'тренировка · practice',
                      mistakes: 'мои ошибки · my mistakes'};
  const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));
  let group = Syn.classExports.makeClass();

  // ------------------------------------------------------------ text from files

  const kDirectionMarks = /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/;
  // Control characters and the marks that turn the direction of text shown
  // as visible signs, so that a name can neither hide nor turn round what
  // follows it.
  /** @param {string} text */
  function visible(text) {
    return [...text].map((c) => {
      const code = /** @type {number} */ (c.codePointAt(0));
      if (code < 0x20) return String.fromCharCode(0x2400 + code);  // ␀ to ␟
      if (code === 0x7f) return '\u2421';                            // ␡
      if ((code >= 0x80 && code < 0xa0) || kDirectionMarks.test(c)) return '\ufffd';
      return c;
    }).join('');
  }
  /**
   * @param {string} text
   * @param {number} [limit] the characters kept
   */
  function cut(text, limit = kShownChars) {
    const chars = [...visible(text)];
    return chars.length > limit ? chars.slice(0, limit - 1).join('') + '…' : chars.join('');
  }

  /**
   * An element with the given text (from a file or not), cut when long with
   * the whole text as its tooltip.
   * @param {string} tag
   * @param {string | number} text
   * @param {string} [className]
   * @param {number} [limit] the characters shown
   */
  function element(tag, text, className, limit = kShownChars) {
    const e = document.createElement(tag);
    const whole = visible(String(text));
    e.textContent = cut(String(text), limit);
    if (e.textContent !== whole) e.title = whole;
    if (className) e.className = className;
    return e;
  }
  // A sentence of the page's own, with the file's texts in it already cut.
  const sentence = (/** @type {string} */ tag, /** @type {string} */ text) => element(tag, text, '', Infinity);

  /**
   * A table of rows of cells' texts under a head of column names.
   * @param {string[]} head
   * @param {(string | number)[][]} rows
   * @param {string} [className]
   */
  function table(head, rows, className) {
    const t = document.createElement('table');
    if (className) t.className = className;
    const tr = t.createTHead().insertRow();
    for (const name of head) tr.append(sentence('th', name));
    const body = t.createTBody();
    for (const row of rows) {
      const r = body.insertRow();
      for (const cell of row) r.append(element('td', cell, typeof cell === 'number' ? 'number' : ''));
    }
    return t;
  }

  // ------------------------------------------------------------ what is shown

  /**
   * A game's start in the teacher's own time.
   * @param {string} iso
   */
  function when(iso) {
    const d = new Date(iso);
    const two = (/** @type {number} */ n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}`;
  }

  const kGameHead = ['Начало · Start', 'Режим · Mode', 'Счёт · Total', 'Найдено · Found', 'Пропущено · Missed'];
  const kWordHead = ['№', 'Слово · Word', 'Синоним · Answer', 'Пропустили учеников · Learners missed',
                     'Пропусков · Misses', 'Встречали · Learners met'];
  const kLearnerHead = ['Ученик · Learner', 'Игр · Games', 'Последняя · Last game', 'Средний счёт · Mean total',
                        'Лучший · Best', 'Найдено · Found', 'Пропущено · Missed'];
  const wordRows = (/** @type {SynMissedWord[]} */ words) => words.map((w) => [w.entry, w.word, w.answer, w.learners, w.misses, w.met]);

  /**
   * @param {SynLearner} learner
   * @returns {(string | number)[]}
   */
  function learnerRow({name, games}) {
    const sum = (/** @type {'total' | 'found' | 'missed'} */ f) => games.reduce((s, g) => s + g[f], 0);
    const totals = games.map((g) => g.total);
    return [name, games.length, games.length ? when(games[games.length - 1].start) : '–',
            games.length ? Math.round(sum('total') / games.length) : '–',
            games.length ? Math.max(...totals) : '–', sum('found'), sum('missed')];
  }

  function showClass() {
    const list = group.list();
    const learners = group.games();
    const words = group.missed();
    const listName = list ? `${cut(list.title)} (${list.key})` : '';
    $('class-list').replaceChildren(list ? sentence('span', `Список · List: ${listName}. Учеников · Learners: ` +
        `${learners.length}. Игр · Games: ${learners.reduce((s, l) => s + l.games.length, 0)}.`) : '');
    $('class-print').toggleAttribute('disabled', !list);
    $('class-clear').toggleAttribute('disabled', !list);

    const missed = $('class-missed');
    missed.replaceChildren();
    if (list) {
      missed.append(element('h3', 'Чаще всего пропускают · Missed most'));
      missed.append(words.length ? table(kWordHead, wordRows(words), 'class-words')
                                 : element('p', 'Пропусков нет · No word missed'));
    }
    const games = $('class-learners');
    games.replaceChildren();
    for (const learner of learners) {
      const part = document.createElement('div');
      part.className = 'class-learner';
      part.append(element('h3', learner.name),
                  table(kGameHead, learner.games.map((g) => [when(g.start), kModeNames[g.mode], g.total, g.found,
                                                              g.missed]), 'class-games'));
      games.append(part);
    }

    // The printed summary, kept as the view is.
    const sheet = $('class-sheet');
    sheet.replaceChildren();
    if (!list) return;
    sheet.append(element('h1', 'Сводка по классу · Class summary'),
                 sentence('p', `Список · List: ${listName}`),
                 sentence('p', `Учеников · Learners: ${learners.length}. ` +
                               `Напечатано · Printed: ${when(new Date().toISOString())}`),
                 element('h2', 'Ученики · Learners'), table(kLearnerHead, learners.map(learnerRow)),
                 element('h2', 'Чаще всего пропускают · Missed most'),
                 words.length ? table(kWordHead, wordRows(words.slice(0, kPrintedWords)))
                              : element('p', 'Пропусков нет · No word missed'));
  }

  // ------------------------------------------------------------ files

  /**
   * "FILE[:LINE]: Russian · English", as the page's other messages are.
   * @param {string[]} problems
   * @param {string} name
   * @param {number} line
   * @param {string} ru
   * @param {string} en
   */
  function say(problems, name, line, ru, en) {
    problems.push(`${cut(name, 80)}${line ? ':' + line : ''}: ${ru} · ${en}`);
  }

  /** @param {File[]} files */
  async function open(files) {
    /** @type {string[]} */
    const problems = [];
    for (const file of files) {
      if (file.size > Syn.classExports.kMaxBytes) {  // refused before a byte of it is read
        say(problems, file.name, 0, `файл больше 1 МиБ (${file.size} байт), выгрузка ученика меньше`,
            `the file is over 1 MiB (${file.size} bytes); a learner's export is smaller`);
        continue;
      }
      let bytes;
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch (e) {
        say(problems, file.name, 0, 'файл не читается', 'the file cannot be read');
        continue;
      }
      const read = Syn.classExports.read(bytes);
      const refused = read.ok ? group.add(read.export) : read.refusal;
      if (refused) say(problems, file.name, refused.line, refused.ru, refused.en);
    }
    const lines = $('class-problems');
    lines.replaceChildren(...problems.map((p) => sentence('li', p)));
    showClass();
  }

  function start() {
    const chooser = /** @type {HTMLInputElement} */ ($('class-files'));
    $('class-open').addEventListener('click', () => chooser.click());
    chooser.addEventListener('change', () => {
      const files = [...(chooser.files || [])];
      chooser.value = '';
      if (files.length) open(files);
    });
    // Files dropped on the view are opened as if chosen; anywhere else on the
    // page the browser would leave it for the file.
    const view = $('class-view');
    view.addEventListener('dragover', (event) => {
      event.preventDefault();
      view.classList.add('dropping');
    });
    view.addEventListener('dragleave', () => view.classList.remove('dropping'));
    view.addEventListener('drop', (event) => {
      event.preventDefault();
      view.classList.remove('dropping');
      const files = [...((event.dataTransfer && event.dataTransfer.files) || [])];
      if (files.length) open(files);
    });
    $('class-clear').addEventListener('click', () => {
      group = Syn.classExports.makeClass();
      $('class-problems').replaceChildren();
      showClass();
    });
    // The summary is printed instead of the list's sheet only in the print
    // its button starts.
    $('class-print').addEventListener('click', () => {
      document.body.classList.add('print-class');
      showClass();  // printed now
      window.print();
    });
    window.addEventListener('afterprint', () => document.body.classList.remove('print-class'));
    showClass();
  }

  start();
  return {open};
})();
