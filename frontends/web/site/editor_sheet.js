// @ts-check
// The word list editor's printed sheet, an A4 page of the entries with or
// without the answers. The sheet is made as printing starts, from the
// entries as they are then, however the print was started (a button, the
// browser's own Print). It gives the answers only in the print "Print with
// answers" started; when that print is over, the sheet is made without them
// again.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.editorSheet = (function () {
  const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));
  /** @type {() => SynList} */
  let listNow = () => ({title: '', baseTime: '', rows: []});
  let answersInPrint = false;

  /** @param {boolean} withAnswers */
  function make(withAnswers) {
    const list = listNow();
    $('sheet-title').textContent = list.title || 'Синонимы';
    const body = /** @type {HTMLTableSectionElement} */ ($('sheet').querySelector('tbody'));
    body.replaceChildren();
    list.rows.filter((r) => !Syn.listSource.isEmpty(r)).forEach((r, i) => {
      const tr = body.insertRow();
      tr.insertCell().textContent = String(i + 1);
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
  window.addEventListener('beforeprint', () => make(answersInPrint));
  window.addEventListener('afterprint', () => {
    answersInPrint = false;
    make(false);
  });

  /**
   * The sheets are made of the list `source` gives at the time.
   * @param {() => SynList} source
   */
  function follow(source) { listNow = source; }

  /** @param {boolean} withAnswers */
  function print(withAnswers) {
    answersInPrint = withAnswers;
    window.print();
  }

  return {follow, print};
})();
