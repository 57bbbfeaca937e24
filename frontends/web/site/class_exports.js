// @ts-check
// The learners' exports as the teacher's class view reads them: one
// export's text read line by line into its list, its player and its rounds,
// or refused whole with the first line out of form; and the class made of
// the exports of one list (each learner's games, the words missed most).
// Nothing here touches the page: the view shows what this returns.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.classExports = (function () {
  const kHeader = 'synonyms learning export ';
  const kVersion = 1;
  const kRecordHeader = 'synonyms learning record ';
  const kMaxBytes = 1024 * 1024;
  const kRoundFields = 11;
  /** @type {SynMode[]} */
  const kModes = ['classic', 'practice', 'mistakes'];
  const kResults = ['found', 'missed'];
  const kTime = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})Z$/;
  const kCount = /^(0|[1-9][0-9]{0,8})$/;
  const kPoints = /^(0|-?[1-9][0-9]{0,8})$/;
  const kEntry = /^[1-9][0-9]{0,3}$/;
  const kKey = /^[A-Za-z0-9_-]{1,64}$/;
  const kDigest = /^[0-9a-fA-F]{32}$/;

  // A list's title in a message, cut as the view cuts names.
  const titled = (/** @type {string} */ text) => ([...text].length > 40 ? [...text].slice(0, 39).join('') + '…' : text);

  // A list in a message: its title, key and the start of its digest, which
  // tells apart lists of one title.
  const named = (/** @type {SynListId} */ list) => `«${titled(list.title)}» (${list.key}, ${list.digest.slice(0, 8)}…)`;

  /**
   * @param {number} line
   * @param {string} ru
   * @param {string} en
   * @returns {SynRefusal}
   */
  const refusal = (line, ru, en) => ({line, ru, en});

  /**
   * A time of the record's form that is a real instant (no 30 February).
   * @param {string} text
   */
  function isTime(text) {
    const m = kTime.exec(text);
    if (!m) return false;
    const date = new Date(text);
    return !Number.isNaN(date.getTime()) && date.toISOString().slice(0, 19) + 'Z' === text;
  }

  /**
   * The round of one line, or what is wrong with it.
   * @param {string[]} f the line's fields
   * @param {string} player the export's player
   * @param {string} text the line
   * @returns {SynRound | {ru: string, en: string}}
   */
  function readRound(f, player, text) {
    if (f.length !== kRoundFields)
      return {ru: `в строке раунда ${kRoundFields} полей через TAB, а здесь ${f.length}`,
              en: `a round's line has ${kRoundFields} fields parted by TABs; this one has ${f.length}`};
    const [time, who, game, mode, entry, word, answer, result, wrong, ms, points] = f;
    /** @type {(n: number, ru: string, en: string) => {ru: string, en: string}} */
    const bad = (n, ru, en) => ({ru: `поле ${n} (${ru})`, en: `field ${n} (${en})`});
    if (!isTime(time)) return bad(1, 'время конца раунда', 'the round\'s end');
    if (who !== player) return bad(2, 'не тот игрок, что в строке player', 'not the player of the player line');
    if (!isTime(game)) return bad(3, 'начало игры', 'the game\'s start');
    const known = kModes.find((m) => m === mode);
    if (!known) return bad(4, 'режим', 'the mode');
    if (!kEntry.test(entry)) return bad(5, 'номер записи', 'the entry\'s number');
    if (!word) return bad(6, 'слово пустое', 'the word is empty');
    if (!answer) return bad(7, 'синоним пустой', 'the synonym is empty');
    if (!kResults.includes(result)) return bad(8, 'не found и не missed', 'neither found nor missed');
    if (!kCount.test(wrong)) return bad(9, 'число неверных букв', 'the wrong letters\' count');
    if (!kCount.test(ms)) return bad(10, 'длина раунда в мс', 'the round\'s length in ms');
    if (!kPoints.test(points)) return bad(11, 'очки', 'the points');
    return {time, game, mode: known, entry: Number(entry), word, answer, found: result === 'found',
            wrong: Number(wrong), ms: Number(ms), points: Number(points), text};
  }

  /**
   * One export's bytes read, or refused whole.
   * @param {Uint8Array} bytes
   * @returns {{ok: true, export: SynExport} | {ok: false, refusal: SynRefusal}}
   */
  function read(bytes) {
    /** @type {(line: number, ru: string, en: string) => {ok: false, refusal: SynRefusal}} */
    const no = (line, ru, en) => ({ok: false, refusal: refusal(line, ru, en)});
    if (bytes.length > kMaxBytes)
      return no(0, `файл больше 1 МиБ (${bytes.length} байт), выгрузка ученика меньше`,
                `the file is over 1 MiB (${bytes.length} bytes); a learner's export is smaller`);
    let text;
    try {
      text = new TextDecoder('utf-8', {fatal: true}).decode(bytes);
    } catch (e) {
      return no(0, 'файл не в кодировке UTF-8', 'the file is not UTF-8 text');
    }
    const lines = text.split('\n').map((l) => l.replace(/\r$/, ''));
    if (lines.length > 1 && lines[lines.length - 1] === '') lines.pop();
    const first = lines[0];
    if (first.startsWith(kRecordHeader))
      return no(1, 'это запись ученика, а не выгрузка: выгрузите список в игре',
                'a learner\'s record, not an export: export the list in the game');
    if (!first.startsWith(kHeader))
      return no(1, `это не выгрузка ученика (первая строка не «${kHeader}${kVersion}»)`,
                `not a learner's export (the first line is not "${kHeader}${kVersion}")`);
    const version = first.slice(kHeader.length);
    if (version !== String(kVersion)) {
      return /^[1-9][0-9]{0,8}$/.test(version)
          ? no(1, `выгрузка версии ${version}, а эта страница читает версию ${kVersion}: обновите страницу`,
               `an export of version ${version}; this page reads version ${kVersion}: update the page`)
          : no(1, 'номер версии не число', 'the version is not a number');
    }
    const listLine = (lines[1] || '').split('\t');
    if (listLine.length !== 4 || listLine[0] !== 'list' || !kKey.test(listLine[1]) || !listLine[2] ||
        !kDigest.test(listLine[3]))
      return no(2, 'строка списка не «list, ключ, название, отпечаток» через TAB',
                'the list line is not "list, key, title, digest" parted by TABs');
    const playerLine = (lines[2] || '').split('\t');
    if (playerLine.length !== 2 || playerLine[0] !== 'player' || !playerLine[1])
      return no(3, 'строка игрока не «player, имя» через TAB', 'the player line is not "player, name" parted by a TAB');
    const player = playerLine[1];
    const rounds = [];
    for (let i = 3; i < lines.length; ++i) {
      const round = readRound(lines[i].split('\t'), player, lines[i]);
      if (!('text' in round)) return no(i + 1, round.ru, round.en);
      rounds.push(round);
    }
    return {ok: true, export: {list: {key: listLine[1], title: listLine[2], digest: listLine[3].toLowerCase()},
                               player, rounds}};
  }

  /**
   * A class of one list: the exports added one by one, a learner's rounds
   * kept once however many of their exports are opened (an export handed in
   * again later holds the earlier rounds too).
   * @returns {SynClass}
   */
  function makeClass() {
    /** @type {SynListId | null} */
    let list = null;
    /** @type {Map<string, Map<string, SynRound>>} the player's rounds by their line */
    const learners = new Map();

    /**
     * Adds an export, or refuses it when it is of another list.
     * @param {SynExport} exported
     * @returns {SynRefusal | null}
     */
    function add(exported) {
      if (list && exported.list.digest !== list.digest)
        return refusal(2, `другой список: ${named(exported.list)}, а класс открыт по списку ${named(list)}`,
                       `another list: ${named(exported.list)}, but the class is of ${named(list)}`);
      if (!list) list = exported.list;
      if (!learners.has(exported.player)) learners.set(exported.player, new Map());
      const rounds = /** @type {Map<string, SynRound>} */ (learners.get(exported.player));
      for (const round of exported.rounds) rounds.set(round.text, round);
      return null;
    }

    /**
     * Each learner's games, by name, each game by its start.
     * @returns {SynLearner[]}
     */
    function games() {
      return [...learners.entries()].sort(([a], [b]) => a.localeCompare(b, 'ru')).map(([name, rounds]) => {
        /** @type {Map<string, SynGame>} */
        const byStart = new Map();
        for (const round of [...rounds.values()].sort((a, b) => (a.time < b.time ? -1 : a.time > b.time ? 1 : 0))) {
          if (!byStart.has(round.game))
            byStart.set(round.game, {start: round.game, mode: round.mode, rounds: 0, total: 0, found: 0, missed: 0});
          const game = /** @type {SynGame} */ (byStart.get(round.game));
          ++game.rounds;
          game.total += round.points;
          if (round.found) ++game.found; else ++game.missed;
        }
        const played = [...byStart.values()].sort((a, b) => (a.start < b.start ? -1 : a.start > b.start ? 1 : 0));
        return {name, games: played};
      });
    }

    /**
     * The words the class missed, most missed first: by the learners who
     * missed them, then by the misses, then in the list's order.
     * @returns {SynMissedWord[]}
     */
    function missed() {
      /** @type {Map<string, {entry: number, word: string, answer: string, misses: number,
       *                      missedBy: Set<string>, metBy: Set<string>}>} */
      const words = new Map();
      for (const [name, rounds] of learners) {
        for (const round of rounds.values()) {
          const key = round.entry + '\t' + round.word + '\t' + round.answer;
          if (!words.has(key))
            words.set(key, {entry: round.entry, word: round.word, answer: round.answer, misses: 0,
                            missedBy: new Set(), metBy: new Set()});
          const word = /** @type {NonNullable<ReturnType<typeof words.get>>} */ (words.get(key));
          word.metBy.add(name);
          if (!round.found) {
            ++word.misses;
            word.missedBy.add(name);
          }
        }
      }
      return [...words.values()].filter((w) => w.misses > 0)
          .map((w) => ({entry: w.entry, word: w.word, answer: w.answer, misses: w.misses,
                        learners: w.missedBy.size, met: w.metBy.size}))
          .sort((a, b) => b.learners - a.learners || b.misses - a.misses || a.entry - b.entry);
    }

    return {add, games, missed, list: () => list};
  }

  return {read, makeClass, kMaxBytes};
})();
