// @ts-check
// The word-list check's messages (the word-list tool's own words, in
// English) in Russian, shown with the English beside them. A message the
// table does not know is shown in English alone.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.listMessages = (function () {
  /** @type {Record<string, string>} */
  const kFields = {'the base time': 'время', 'the base time line': 'строка времени', 'the word': 'слово',
                   'the synonym': 'синоним', 'the meaning': 'значение', 'the line': 'строка',
                   'the count line': 'строка числа записей'};
  const field = (/** @type {string} */ english) => kFields[english] || english;
  const kMissing = '«Missing data format !»';
  // [pattern, Russian], the pattern's groups as $1, $2...
  /** @type {[RegExp, string | ((m: RegExpMatchArray) => string)][]} */
  const kTable = [
    [/^the file is not UTF-8 text .*save it as UTF-8$/,
     'файл не в кодировке UTF-8 (наверное, сохранён в Windows-1251 или CP866): сохраните его как UTF-8'],
    [/^the list is (\d+) bytes; the largest list read is (\d+) bytes$/,
     'в списке $1 байт, а читаются списки не больше $2 байт'],
    [/^(the [a-z ]+?) has "(.*)", which the German letters' code page cannot hold$/,
     (m) => `${field(m[1])}: «${m[2]}» нет среди немецких букв игры`],
    [/^(the [a-z ]+?) has "(.*)", which the code page 866 cannot hold$/,
     (m) => `${field(m[1])}: «${m[2]}» нет в кодовой странице 866`],
    [/^byte (\d+) of the line starts no valid UTF-8 character.*$/,
     'байт $1 строки не начинает знак UTF-8; строка не прочитана'],
    [/^a second base time \(the first is on line (\d+)\)$/, 'второе время (первое в строке $1)'],
    [/^no "\*": an entry is word \* synonym \* meaning$/,
     'нет «*»: запись — это слово * синоним * значение'],
    [/^no "\*" in the line: the game stops with "Missing data format !"$/,
     `нет «*» в строке: игра остановится с ${kMissing}`],
    [/^no meaning \(no second "\*"\): the game would show "\*не определено\*"$/,
     'нет значения (нет второй «*»): игра покажет «*не определено*»'],
    [/^the word is empty$/, 'слово пустое'],
    [/^the synonym is empty$/, 'синоним пустой'],
    [/^the meaning is empty$/, 'значение пустое'],
    [/^the synonym begins with the capital "(.*)": the first letter is shown, not typed, .*$/,
     'синоним начинается с заглавной «$1»: первая буква показывается, её не набирают, ' +
     'а заглавные Ä, Ö, Ü показываются строчными'],
    [/^the synonym has the capital "(.*)" after its first letter, which the keyboard cannot type.*$/,
     'в синониме заглавная «$1» не в начале: её не набрать на клавиатуре, она набирает ä, ö, ü только строчными'],
    [/^the synonym has "(.*)", which the keyboard cannot type: use letters only$/,
     'в синониме «$1», её не набрать на клавиатуре: только буквы'],
    [/^the synonym's words must be parted by single blanks, with none at its ends$/,
     'слова синонима разделяются одним пробелом, без пробелов по краям'],
    [/^the synonym has the capital "(.*)" after its first letter;.*$/,
     'в синониме заглавная «$1» не в начале: буквы сравниваются с регистром, и игрок, набирающий строчные, её не найдёт'],
    [/^the word has "(.*)", which the board shows as a gap$/, 'в слове «$1», на поле это пропуск'],
    [/^the word has the capital "(.*)", which the board shows as "(.*)"$/,
     'в слове заглавная «$1», на поле она будет «$2»'],
    [/^the meaning has "Ё"; the screen font has no small ё.*$/,
     'в значении «Ё»: в шрифте экрана нет строчной ё, поэтому пишите Е, как список пишет е'],
    [/^the synonym begins with "(.*)", the shown word's first word: .*$/,
     'синоним начинается с «$1», первого слова показанного: эти буквы набирают, не зная ответа'],
    [/^the synonym begins with "sich": .*$/,
     'синоним начинается с «sich»: первая буква на поле — её «s», она ничего не говорит о глаголе; ' +
     'спросите глагол без него и напишите «(sich)» в значении'],
    [/^the synonym's (\d+) letters to type cannot be typed in time at level (\d+): after (\d+) s of thought, at (\d+) letters a second, the clock's (\d+) steps run out before the last one$/,
     '$1 букв синонима не набрать вовремя на уровне $2: после $3 с раздумья, по $4 буквы в секунду, ' +
     '$5 шагов часов кончатся раньше последней'],
    [/^the synonym "(.*)" is asked in the list "(.*)" too, at its line (\d+): keep each answer in one list$/,
     'синоним «$1» спрашивается и в списке «$2», в его строке $3: каждый ответ — в одном списке'],
    [/^"\*" parts the fields and cannot stand in one$/, '«*» разделяет поля и не может стоять в поле'],
    [/^the meaning has "(.*)", which the screen cannot draw \(write е for ё\)$/,
     'в значении «$1», экран её не рисует (пишите е вместо ё)'],
    [/^(the [a-z ]+?) has (\d+) characters; the game keeps only (\d+)$/,
     (m) => `${field(m[1])}: ${m[2]} знаков, игра оставит только ${m[3]}`],
    [/^the base time "(.*)" is not a number; the game would take 200$/, 'время «$1» не число; игра возьмёт 200'],
    [/^a base time below 1 gives the levels no time$/, 'время меньше 1 не даёт уровням времени'],
    [/^the count "(.*)" is not a number; the game would read no entry$/,
     'число записей «$1» не число; игра не прочтёт ни одной записи'],
    [/^the game refuses more than (\d+) entries$/, 'игра не берёт больше $1 записей'],
    [/^fewer than (\d+) entries cannot fill a game of ten rounds$/,
     'меньше $1 записей не хватит на игру из десяти раундов'],
    [/^the count says (\d+) entries, but the file holds (\d+) entry lines: the game stops with "Missing data format !"$/,
     `записей по счёту $1, а строк с записями $2: игра остановится с ${kMissing}`],
    [/^the count says (\d+) entries, but the file holds (\d+) entry lines: the game never reads the lines after line (\d+)$/,
     'записей по счёту $1, а строк с записями $2: строки после $3 игра не прочтёт'],
    [/^the synonym is the word itself$/, 'синоним совпадает со словом'],
    [/^the word "(.*)" repeats an earlier entry \(line (\d+)\)$/, 'слово «$1» повторяет запись в строке $2'],
    [/^the game refuses this list with "Missing data format !"$/, `игра не примет этот список: ${kMissing}`],
    [/^the list unpacks to more than (\d+) bytes, the largest list read$/,
     'список распаковывается больше чем в $1 байт, а больше списки не читаются'],
    [/^the link holds no whole list: it was cut short or changed; copy the whole link$/,
     'в ссылке нет целого списка: она обрезана или изменена; скопируйте ссылку целиком'],
    [/^not a file name beside the page$/, 'это не имя файла рядом со страницей'],
    [/^cannot be read \((.*)\)$/, 'не читается ($1)'],
    [/^refused$/, 'не принят'],
  ];

  // "warning: " and the message, each in Russian with the English beside it.
  /** @param {string} message */
  function translate(message) {
    const warning = message.startsWith('warning: ');
    const english = warning ? message.slice('warning: '.length) : message;
    for (const [pattern, russian] of kTable) {
      const m = english.match(pattern);
      if (!m) continue;
      const text = typeof russian === 'function' ? russian(m) : english.replace(pattern, russian);
      return (warning ? 'предупреждение: ' : '') + text + ' · ' + message;
    }
    return message;
  }

  // "LINE: message" lines, in the order given (the check's line order).
  /** @param {string} report @returns {string[]} */
  function translateReport(report) {
    return report.trim().split('\n').map((line) => {
      const colon = line.indexOf(': ');
      return colon < 0 ? line : line.slice(0, colon + 2) + translate(line.slice(colon + 2));
    });
  }

  return {translate, translateReport};
})();
