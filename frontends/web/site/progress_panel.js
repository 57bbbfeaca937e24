// @ts-check
// The learner's progress on the list in play, as a panel of the page: the
// counts (words seen, found at least once, mastered, due), the chart of the
// games' totals, the words in each box and the most-missed words. The
// program makes it (syn_progress_report, the desktop's own progress page's
// part for one list, every text of the record escaped there); the page
// parses that markup in a document of its own, where nothing runs, takes it
// only when every element and attribute is one the report is made of, and
// moves those nodes into the panel.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.progressPanel = (function () {
  const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));
  const panel = $('progress'), report = $('progress-report'), problem = $('progress-problem');
  const opener = $('progress-open');
  // What the report is made of (learning_report.cpp); anything else refuses it.
  const kElements = new Set(['section', 'h2', 'h3', 'p', 'span', 'table', 'tbody', 'tr', 'th', 'td', 'details',
                             'summary', 'svg', 'line', 'circle', 'polyline', 'rect', 'text', 'title']);
  const kAttributes = new Set(['class', 'lang', 'colspan', 'data-figure', 'xmlns', 'viewbox', 'width', 'height',
                               'role', 'aria-label', 'x', 'y', 'x1', 'y1', 'x2', 'y2', 'cx', 'cy', 'r', 'fill',
                               'stroke', 'stroke-width', 'points', 'font-size', 'text-anchor']);

  /**
   * The report's nodes, or null when it holds an element or attribute it is
   * not made of.
   * @param {string} markup
   * @returns {Node[] | null}
   */
  function nodesOf(markup) {
    const parsed = new DOMParser().parseFromString(markup, 'text/html');
    for (const element of parsed.body.querySelectorAll('*')) {
      if (!kElements.has(element.localName)) return null;
      for (const attribute of element.attributes)
        if (!kAttributes.has(attribute.name.toLowerCase())) return null;
    }
    return [...parsed.body.childNodes].map((node) => document.adoptNode(node));
  }

  /** @param {string} text */
  function showProblem(text) {
    report.replaceChildren();
    problem.textContent = text;
    problem.hidden = false;
  }

  /** Shows the panel with the progress as the record holds it now. */
  function open() {
    problem.hidden = true;
    if (typeof Module === 'undefined' || !Module._syn_progress_report) {
      showProblem('Игра ещё загружается · The game is still loading');
    } else {
      const list = Syn.playMode.list();
      const size = Module.lengthBytesUTF8(list.name) + 1;
      const at = Module._malloc(size);
      Module.stringToUTF8(list.name, at, size);
      const markup = Module.UTF8ToString(Module._syn_progress_report(at, list.own ? 1 : 0));
      Module._free(at);
      const nodes = Module._syn_progress_ok() ? nodesOf(markup) : null;
      if (nodes) report.replaceChildren(...nodes);
      else if (Module._syn_progress_ok()) showProblem('Отчёт не показан · The report is not shown: ' +
                                                       'it holds markup the page does not take');
      else showProblem('Нет отчёта · No report: ' + markup);
    }
    panel.hidden = false;
    opener.setAttribute('aria-expanded', 'true');
    $('progress-title').focus();
    panel.scrollIntoView({block: 'start'});
  }

  function close() {
    panel.hidden = true;
    opener.setAttribute('aria-expanded', 'false');
    opener.focus();
  }

  opener.addEventListener('click', open);
  $('progress-close').addEventListener('click', close);
  panel.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    close();
  });

  return {open, close};
})();
