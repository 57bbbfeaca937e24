// @ts-check
// The round told in words: the game says where its round stands (the word,
// the letters found, the clock's steps left, at the end the answer and its
// meaning) and the page asks it each time it draws a frame. On a small screen
// the caption shows it beside the game in the page's own large type; the same
// caption is the live region a screen reader hears, politely: the word as a
// round starts, each letter found, the clock's last steps, and the answer
// with its meaning at the end, not every step of the clock.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.caption = (function () {
  const kStepsTold = 5;  // the clock's steps a screen reader is told, from this many left on
  const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));

  /** The round as the game last told it. */
  let told = '';
  let shown = {stage: '', word: '', letters: '', steps: 0, answer: '', meaning: ''};

  /** @param {number} n @param {string} one @param {string} few @param {string} many */
  const russianCount = (n, one, few, many) => {
    const tens = n % 100, units = n % 10;
    if (tens >= 11 && tens <= 14) return many;
    return units === 1 ? one : units >= 2 && units <= 4 ? few : many;
  };
  /** @param {string} letters */
  const spaced = (letters) => [...letters].join(' ');

  /** @param {string} text */
  function say(text) {
    $('caption-said').textContent = text;
  }

  // What the game says now: the lines of syn_round_words.
  function update() {
    if (!Module._syn_round_words) return;
    const text = Module.UTF8ToString(Module._syn_round_words());
    if (text === told) return;
    told = text;
    const [stage = '', word = '', letters = '', steps = '0', answer = '', meaning = ''] = text.split('\n');
    Syn.awake.setInGame(stage !== '');
    if (stage === 'board') return;  // the next round's board is being drawn: the last one stays until it stands
    const now = {stage, word, letters, steps: Number(steps) || 0, answer, meaning};
    const before = shown;
    shown = now;
    $('caption-word').textContent = now.word;
    $('caption-letters').textContent = spaced(now.letters);
    $('caption-steps').textContent = stage === 'guessing' ? `Осталось ${now.steps} · ${now.steps} left` : '';
    $('caption-answer').textContent = now.answer && '= ' + now.answer;
    $('caption-meaning').textContent = now.meaning;
    document.body.classList.toggle('in-round', stage !== '');

    if (stage === 'guessing' && (before.stage !== 'guessing' || before.word !== now.word)) {
      Syn.wordLists.closeNotice();  // a refused list was told on the screens before
      const count = [...now.letters].filter((c) => c !== ' ').length;
      say(`Слово: ${now.word}. Синоним из ${count} ${russianCount(count, 'буквы', 'букв', 'букв')}, ` +
          `первая ${now.letters[0] || ''} · The word: ${now.word}. A synonym of ${count} letters, ` +
          `the first ${now.letters[0] || ''}`);
    } else if (stage === 'guessing') {
      const found = [...now.letters].filter((c, i) => c !== '_' && [...before.letters][i] === '_');
      if (found.length) {
        say(`Найдена буква ${found.join(', ')} · Letter found: ${found.join(', ')}`);
      } else if (now.steps !== before.steps && now.steps <= kStepsTold) {
        say(`Осталось ${now.steps} ${russianCount(now.steps, 'шаг', 'шага', 'шагов')} · ` +
            `${now.steps} ${now.steps === 1 ? 'step' : 'steps'} left`);
      }
    } else if (stage === 'answered' && before.stage !== 'answered') {
      const late = now.steps <= 0 ? 'Время вышло. ' : '';
      say(`${late}Ответ: ${now.answer}. Значение: ${now.meaning} · ` +
          `${late && 'Time is up. '}The answer: ${now.answer}, meaning ${now.meaning}`);
    } else if (stage === '') {
      say('');
    }
  }

  return {update};
})();
