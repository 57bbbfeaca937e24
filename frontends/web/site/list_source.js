// @ts-check
// A word list's source text in the word list editor: written from the
// editor's entries, read back from a source or a game file, and checked by
// the word-list tool's own rules (the game's module, which carries the same
// code).
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.listSource = (function () {
  /** @type {SynListField[]} */
  const kFields = ['word', 'synonym', 'meaning'];
  const kHeaderLines = 3;  // "# title", "# made with ...", "base time: N"

  /** @param {SynListRow} row */
  function isEmpty(row) { return kFields.every((f) => row[f].trim() === ''); }

  /**
   * The list as the tool's source text, and the source line of each row
   * (0 for an empty row, which the text leaves out).
   * @param {SynList} list
   * @returns {{text: string, lineOf: number[]}}
   */
  function write(list) {
    const title = list.title.replace(/[\r\n]/g, ' ').trim();
    let text = '# ' + title + '\n# Made with the word list editor of Synonyms.\n' +
               'base time: ' + list.baseTime.trim() + '\n';
    const lineOf = [];
    let line = kHeaderLines;
    for (const row of list.rows) {
      if (isEmpty(row)) { lineOf.push(0); continue; }
      text += row.word.trim() + ' * ' + row.synonym.trim() + ' * ' + row.meaning.trim() + '\n';
      lineOf.push(++line);
    }
    return {text, lineOf};
  }

  /**
   * A source text read back: the first comment as the title, the base time,
   * the entries split as the tool splits them (first and second "*").
   * @param {string} text
   * @returns {SynList}
   */
  function read(text) {
    /** @type {SynList} */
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

  /**
   * Calls `call` with `bytes` copied into the program's memory.
   * @template R
   * @param {Uint8Array} bytes
   * @param {(data: number, size: number) => R} call
   * @returns {R}
   */
  function withBytes(bytes, call) {
    const data = Module._malloc(Math.max(bytes.length, 1));
    Module.HEAPU8.set(bytes, data);
    try { return call(data, bytes.length); } finally { Module._free(data); }
  }

  /**
   * The source text of a game file, as the tool shows it.
   * @param {Uint8Array} bytes
   */
  function ofGameFile(bytes) {
    return withBytes(bytes, (data, size) => Module.UTF8ToString(Module._syn_show_word_list(data, size)));
  }

  /**
   * Which field a problem is about, from the words it starts with; null for
   * the whole entry.
   * @param {string} text
   * @returns {SynListField | null}
   */
  function fieldOf(text) {
    const m = /^(?:no meaning|the (word|synonym|meaning))/.exec(text);
    if (!m) return null;
    return /** @type {SynListField} */ (m[1] || 'meaning');
  }

  /**
   * The problems of the source by the tool's rules, each with its line and
   * the field it is about, and the game file it gives (null while refused).
   * @param {string} text
   * @returns {{problems: SynListProblem[], file: Uint8Array<ArrayBuffer> | null}}
   */
  function check(text) {
    const bytes = new TextEncoder().encode(text);
    const report = withBytes(bytes, (data, size) =>
        Module.UTF8ToString(Module._syn_check_word_list(data, size, 1)));
    const size = Module._syn_checked_list_size();
    const file = size > 0 ? Module.HEAPU8.slice(Module._syn_checked_list_data(),
                                                Module._syn_checked_list_data() + size) : null;
    const problems = report.split('\n').filter((l) => l).map((l) => {
      const colon = l.indexOf(': ');
      const message = l.slice(colon + 2).replace(/^warning: /, '');
      return {line: parseInt(l, 10) || 0, warning: l.slice(colon + 2).startsWith('warning: '),
              field: fieldOf(message), text: message};
    });
    return {problems, file};
  }

  /**
   * A rule of the source form itself: "*" parts the fields.
   * @param {SynListRow} row
   * @returns {SynListProblem[]}
   */
  function formProblems(row) {
    const out = [];
    for (const f of kFields) {
      if (row[f].includes('*'))
        out.push({line: 0, field: f, warning: false, text: '"*" parts the fields and cannot stand in one'});
    }
    return out;
  }

  return {kFields, kHeaderLines, isEmpty, write, read, ofGameFile, check, formProblems};
})();
