// The teacher's view of a class on the editor page, in headless Chromium
// driven by puppeteer-core (run_web_test.sh serves the page with the test
// word list built beside it as fixture.LET).
//
//   node class_view_test.mjs SCENARIO URL WORK_DIR
//
// SCENARIO:
//   class-view  learners' exports of the test list, written here in the
//               export's form, opened with the view's button (which Tab
//               reaches): each learner's games and the words missed most
//               with their counts, a learner's export handed in twice
//               counted once; exports of another list, damaged, too large or
//               of a later version refused with their messages, the class
//               unchanged; a hostile export dropped on the view shown as
//               text (no element made, no script run); nothing fetched; the
//               summary printed on one A4 page, the list's sheet in any
//               other print
import fs from 'node:fs';
import path from 'node:path';
import {createHash} from 'node:crypto';
import puppeteer from 'puppeteer-core';
import {fail, ok, kStepTimeoutMs, launchChromium} from './browser_support.mjs';

const [scenario, baseUrl, workDir] = process.argv.slice(2);
const launch = (profileDir) => launchChromium(profileDir);


// ------------------------------------------------------------ exports

const entries = fs.readFileSync(path.join(workDir, 'fixture_words.txt'), 'utf8').split('\n')
    .filter((l) => l.includes(' * ')).map((l) => l.split(' * ').map((f) => f.trim()));
const digestOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 32);
const kDigest = digestOf(fs.readFileSync(path.join(workDir, 'site', 'fixture.LET')));
const kOtherDigest = digestOf(Buffer.from('another list'));

// A game: its start, its mode and the entries missed of entries 1 to 10; a
// found round scores 20 and its entry's number, a missed one -5.
const points = (entry, missed) => (missed.includes(entry) ? -5 : 20 + entry);
function gameLines(player, {start, mode, missed}, word = (n) => entries[n - 1][0]) {
  const lines = [];
  for (let entry = 1; entry <= 10; ++entry) {
    const end = new Date(Date.parse(start) + entry * 9000).toISOString().replace(/\.\d+Z$/, 'Z');
    lines.push([end, player, start, mode, entry, word(entry), entries[entry - 1][1],
                missed.includes(entry) ? 'missed' : 'found', missed.includes(entry) ? 3 : 0, 8000 + entry,
                points(entry, missed)].join('\t'));
  }
  return lines;
}
function exportText(player, games, {digest = kDigest, version = 1, word} = {}) {
  return [`synonyms learning export ${version}`, `list\tT\tFixture\t${digest}`, `player\t${player}`,
          ...games.flatMap((g) => gameLines(player, g, word))].join('\n') + '\n';
}

const kAnnaFirst = {start: '2025-03-03T08:15:00Z', mode: 'classic', missed: [3, 7]};
const kAnnaSecond = {start: '2025-03-05T09:00:00Z', mode: 'practice', missed: [7]};
const learners = {
  'Anna': [kAnnaFirst, kAnnaSecond],
  'Boris': [{start: '2025-03-04T10:30:00Z', mode: 'classic', missed: [3, 7]}],
  'Вера': [{start: '2025-03-04T11:45:00Z', mode: 'mistakes', missed: [5, 7]}],
};
// The learners in the order of the Russian alphabet, which puts it first.
const kOrder = ['Вера', 'Anna', 'Boris'];
// The words missed most, as the class view must rank them: by the learners
// who missed them, then by the misses: [entry, learners, misses, learners met].
const kMissedMost = [[7, 3, 4, 3], [3, 2, 2, 3], [5, 1, 1, 3]];

function write(name, text) {
  const file = path.join(workDir, name);
  fs.writeFileSync(file, text);
  return file;
}

// ------------------------------------------------------------ the page

// What the view shows: the head line, the messages, the missed words' rows,
// and each learner's name (shown, and whole) with the rows of their games.
const shown = (page) => page.evaluate(() => {
  const rows = (table) => (table ? [...table.tBodies[0].rows].map((tr) => [...tr.cells].map((td) => td.textContent))
                                 : []);
  return {
    list: document.getElementById('class-list').textContent,
    problems: [...document.querySelectorAll('#class-problems li')].map((li) => li.textContent),
    missed: rows(document.querySelector('#class-missed table')),
    learners: [...document.querySelectorAll('.class-learner')].map((part) => {
      const name = part.querySelector('h3');
      return {name: name.textContent, whole: name.title || name.textContent, games: rows(part.querySelector('table'))};
    }),
  };
});

const two = (n) => String(n).padStart(2, '0');
const localTime = (iso) => {
  const d = new Date(iso);
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}`;
};
const kModeNames = {classic: 'классика · classic', practice: 'тренировка · practice',
                    mistakes: 'мои ошибки · my mistakes'};

function expectClass(view, when) {
  const names = view.learners.map((l) => l.name);
  if (JSON.stringify(names) !== JSON.stringify(kOrder))
    fail(`${when}: the learners shown are ${JSON.stringify(names)}`);
  for (const {name, games} of view.learners) {
    const want = learners[name].map((g) => {
      const total = Array.from({length: 10}, (_, k) => points(k + 1, g.missed)).reduce((a, b) => a + b);
      return [localTime(g.start), kModeNames[g.mode], String(total), String(10 - g.missed.length),
              String(g.missed.length)];
    });
    if (JSON.stringify(games) !== JSON.stringify(want))
      fail(`${when}: ${name}'s games are ${JSON.stringify(games)}, not ${JSON.stringify(want)}`);
  }
  const want = kMissedMost.map(([entry, by, misses, met]) =>
    [entry, entries[entry - 1][0], entries[entry - 1][1], by, misses, met].map(String));
  if (JSON.stringify(view.missed) !== JSON.stringify(want))
    fail(`${when}: the words missed most are ${JSON.stringify(view.missed)}, not ${JSON.stringify(want)}`);
}

async function classView() {
  const browser = await launch(path.join(workDir, 'profile-class-view'));
  const page = await browser.newPage();
  const troubles = [];  // page errors, console errors, dialogs
  page.on('pageerror', (error) => troubles.push('page error: ' + error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') troubles.push('console error: ' + message.text());
  });
  page.on('dialog', async (dialog) => {
    troubles.push('a dialog: ' + dialog.message());
    await dialog.dismiss();
  });
  await page.goto(baseUrl + 'editor.html', {waitUntil: 'load'});
  await page.waitForFunction(() => window.synEditorReady, {timeout: kStepTimeoutMs});
  const fetched = [];
  page.on('request', (request) => fetched.push(request.url()));

  // Three learners' exports, and Anna's earlier one (her first game alone)
  // handed in as well, opened with the view's button.
  const files = [write('Anna-Fixture-earlier.synrec.txt', exportText('Anna', [kAnnaFirst])),
                 ...Object.entries(learners).map(([name, games]) =>
                   write(`${name}-Fixture.synrec.txt`, exportText(name, games)))];
  // Tab reaches the button from the control before it. (It is then clicked:
  // a key pressed through the browser's protocol now and then leaves no user
  // activation, without which no file chooser opens.)
  await page.focus('#entries tbody tr:last-child button');
  await page.keyboard.press('Tab');
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
  if (focused !== 'class-open') fail(`Tab from the last row reaches "${focused}", not the button that opens exports`);
  const [chooser] = await Promise.all([page.waitForFileChooser({timeout: kStepTimeoutMs}),
                                       page.click('#class-open')]);
  if (!chooser.isMultiple()) fail('the file chooser takes one file at a time');
  await chooser.accept(files);
  await page.waitForFunction(() => document.querySelectorAll('.class-learner').length === 3,
                             {timeout: kStepTimeoutMs});
  const opened = await shown(page);
  if (opened.problems.length) fail('good exports refused: ' + opened.problems.join('; '));
  expectClass(opened, 'four exports of three learners');
  ok(`the class of three learners: ${entries[6][0]} (${entries[6][1]}) missed most, by 3 learners, 4 times; ` +
     `Anna's export handed in twice counted once (${opened.list})`);

  // Exports refused whole, each with its message; the class stays as it was.
  const anna = exportText('Anna', [kAnnaFirst]);
  const refusals = [
    {name: 'other-list', text: exportText('Dora', [kAnnaFirst], {digest: kOtherDigest}),
     says: ['другой список', 'another list']},
    {name: 'fields', text: anna.replace(/\tfound\t0\t8002\t/, '\tfound\t0\t'), says: [':5:', 'fields']},
    {name: 'points', text: anna.replace(/\t25\n/, '\t25 points\n'), says: [':8:', 'field 11']},
    {name: 'date', text: anna.replace('2025-03-03T08:15:09Z', '2025-02-30T08:15:09Z'), says: [':4:', 'field 1']},
    {name: 'player', text: anna.replace('player\tAnna', 'player\tAnja'), says: [':4:', 'field 2']},
    {name: 'header', text: anna.replace('list\tT\tFixture\t', 'list\tT\t'), says: [':2:', 'list line']},
    {name: 'not-utf8', text: Buffer.concat([Buffer.from(anna), Buffer.from([0xff, 0x0a])]), says: ['UTF-8']},
    {name: 'version', text: exportText('Anna', [kAnnaFirst], {version: 2}), says: ['version 2', 'версии 2']},
    {name: 'record', text: 'synonyms learning record 1\n', says: ['not an export', 'не выгрузка']},
    {name: 'large', text: anna + gameLines('Anna', kAnnaFirst).join('\n').repeat(1500), says: ['1 MiB', '1 МиБ']},
  ];
  const refusedFiles = refusals.map(({name, text}) => write(`Anna-${name}.synrec.txt`, text));
  if (fs.statSync(refusedFiles[refusedFiles.length - 1]).size <= 1024 * 1024) fail('the large export is not large');
  const [again] = await Promise.all([page.waitForFileChooser({timeout: kStepTimeoutMs}), page.click('#class-open')]);
  await again.accept(refusedFiles);
  await page.waitForFunction((n) => document.querySelectorAll('#class-problems li').length === n,
                             {timeout: kStepTimeoutMs}, refusals.length);
  const refused = await shown(page);
  refusals.forEach(({name, says}, i) => {
    const message = refused.problems[i];
    if (!message.startsWith(`Anna-${name}.synrec.txt`) || !says.every((s) => message.includes(s)) ||
        !/[а-я]/.test(message) || !/ · /.test(message))
      fail(`the ${name} export: the message is "${message}", not one naming ${says.join(', ')}`);
  });
  expectClass(refused, 'after the refused exports');
  ok('refused in Russian and English, the class unchanged:\n  ' + refused.problems.join('\n  '));

  // A hostile export of the list, dropped on the view: its name and its
  // words are text, whatever they hold.
  const hostileName = '<img src=x onerror="window.synInjected=1;alert(1)">\u0007\u202e' + 'Ж'.repeat(3000);
  const hostileWord = '<script>window.synInjected=2</script><b>';
  const hostile = exportText(hostileName, [kAnnaFirst], {word: (n) => (n === 3 ? hostileWord : entries[n - 1][0])});
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.items.add(new File([text], 'hostile.synrec.txt', {type: 'text/plain'}));
    const view = document.getElementById('class-view');
    view.dispatchEvent(new DragEvent('dragover', {dataTransfer: data, bubbles: true, cancelable: true}));
    view.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
  }, hostile);
  await page.waitForFunction(() => document.querySelectorAll('.class-learner').length === 4, {timeout: kStepTimeoutMs});
  await new Promise((resolve) => setTimeout(resolve, 500));  // time for anything injected to run
  const after = await shown(page);
  const injected = await page.evaluate(() => ({
    flag: window.synInjected,
    elements: document.querySelectorAll('#class-view img, #class-view script, #class-view b, ' +
                                        '#class-sheet img, #class-sheet script, #class-sheet b').length,
  }));
  const learner = after.learners.find((l) => l.whole.startsWith('<img'));
  const word = after.missed.find((row) => row[1].startsWith('<script>'));
  if (!learner || !learner.whole.includes('\u2407') || learner.whole.includes('\u0007') ||
      learner.whole.includes('\u202e') || [...learner.name].length > 40)
    fail('the hostile name is not shown as visible text, cut: ' + JSON.stringify(after.learners.map((l) => l.name)));
  if (!word || word[1] !== hostileWord) fail('the hostile word is not shown as text: ' + JSON.stringify(after.missed));
  if (injected.flag !== undefined || injected.elements || troubles.length)
    fail(`the hostile export ran or made markup: ${JSON.stringify(injected)} ${troubles.join('; ')}`);
  ok(`the hostile export is shown as text: "${learner.name}", "${word[1]}"; no element made, no script run`);
  if (fetched.length) fail('the class view fetched ' + fetched.join(', '));
  ok('nothing was fetched while the exports were read');

  // The summary on paper: printed by its button, on one A4 page; any other
  // print is the list's sheet as before.
  const pdfFile = path.join(workDir, 'class-summary.pdf');
  let printed = null;
  let printing = null;
  await page.exposeFunction('synBrowserPrints', () => { printing = printSummary(); });
  const printSummary = async () => {
    await page.emulateMediaType('print');
    printed = await page.evaluate(() => ({
      classShown: getComputedStyle(document.getElementById('class-sheet')).display !== 'none',
      listShown: getComputedStyle(document.getElementById('sheet')).display !== 'none',
      text: document.getElementById('class-sheet').innerText,
    }));
    await page.screenshot({path: path.join(workDir, 'class-summary.png'), fullPage: true});
    await page.emulateMediaType(null);
    await page.pdf({path: pdfFile, format: 'A4'});
  };
  await page.evaluate(() => {
    window.synPrintsEnded = 0;
    window.addEventListener('afterprint', () => ++window.synPrintsEnded);
    window.print = () => { window.synBrowserPrints(); };
  });
  await page.click('#class-print');
  await page.waitForFunction(() => window.synPrintsEnded > 0, {timeout: kStepTimeoutMs});
  await printing;
  const pdf = fs.readFileSync(pdfFile, 'latin1');
  const pages = (pdf.match(/\/Type\s*\/Page\b/g) || []).length;
  const box = /\/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]/.exec(pdf);
  const a4 = box && Math.abs(box[1] - 595.3) < 2 && Math.abs(box[2] - 841.9) < 2;
  const names = Object.keys(learners);
  if (!printed.classShown || printed.listShown || !names.every((n) => printed.text.includes(n)) ||
      !printed.text.includes(`7\t${entries[6][0]}\t${entries[6][1]}\t4\t5\t4`))  // the hostile learner too
    fail('the printed summary is not the class\'s: ' + JSON.stringify(printed));
  if (pages !== 1 || !a4) fail(`the summary prints on ${pages} pages of ${box ? box.slice(1).join(' x ') : '?'} pt`);
  ok(`the summary prints on one A4 page, the learners and ${entries[6][0]} first of the words missed most`);
  await page.emulateMediaType('print');
  const otherPrint = await page.evaluate(() => ({
    classShown: getComputedStyle(document.getElementById('class-sheet')).display !== 'none',
    listShown: getComputedStyle(document.getElementById('sheet')).display !== 'none',
  }));
  if (otherPrint.classShown || !otherPrint.listShown) fail('after the summary, a print is not the list\'s sheet');
  ok('after the summary\'s print, the browser\'s Print prints the list\'s sheet');
  if (troubles.length) fail(troubles.join('; '));
  await browser.close();
}

const scenarios = {'class-view': classView};
if (!scenarios[scenario]) fail('unknown scenario ' + scenario);
scenarios[scenario]().then(() => {
  console.log('PASS');
  process.exit(0);
}, (error) => fail(error.stack || String(error)));
