// The game's page in headless Chromium, driven by puppeteer-core, against the
// headless replay of whole_game.replay (run_web_test.sh makes the reference
// pages and results file, and serves the page).
//
//   node browser_test.mjs SCENARIO URL WORK_DIR
//
// SCENARIO:
//   whole-game        title, instructions, a Cyrillic name, a level, the round
//                     board, F1 and Space, ten rounds (ä typed with the German
//                     layout's key and as Ctrl+A), the results table with the total,
//                     "НЕТ", the end, the browser asked to keep the stored
//                     results; a reload finds the results file stored, and
//                     the learning record with the game's ten rounds, dated
//                     by the browser's clock, without its lock file
//   close-at-results  a game up to the results table, then the tab and the
//                     browser are closed; a new browser on the same profile
//                     finds the results file stored
//   own-list          a word list with a fault is refused with its line; a
//                     good one is kept and plays
//   list-menu         the menu of shipped lists: b1 chosen, the game plays it,
//                     online and then offline
//   practice          "Тренировка · Practice" chosen in the menu and kept: the
//                     game's review follows the last round, as in the
//                     replay with --practice, then the results table; the
//                     record's rounds are practice rounds, and the export
//                     button downloads the player's export of the list; the
//                     progress panel, opened with the keyboard, gives the
//                     figures `synonyms --progress` prints for the record, a
//                     point a game in its chart, a hostile player's and
//                     list's name as text, and fits a phone either way
//   editor            the word list editor refuses a bad entry with its rule,
//                     saves a .LET byte for byte as synonyms-wordlist builds
//                     the saved source, and its play link plays the list in a
//                     fresh browser profile
//   firefox-round     in Firefox (Debian's firefox-esr, through WebDriver
//                     BiDi): title, instructions, a Cyrillic name, a level and
//                     the round board, as in Chromium
//   phone             a phone held sideways (844 x 390, touch, scale 3): the
//                     game fills the visible height, and fits it with the
//                     on-screen keyboard up; a tap focuses the text field and
//                     it keeps the focus; a whole game played on the key bar
//                     and the on-screen keyboard's text alone, as the replay,
//                     each tap on the key bar giving the game its key once
//                     and leaving the focus in the text field
//   two-tabs          three tabs of one browser play at once and end one after
//                     another: every total is stored, whichever tab ends first
//   offline           the page is installable, its manifest with an id, a
//                     maskable icon and screenshots; after one visit, with the
//                     network off, a reload shows the title and a round plays
//   first-visit       a first visit sends each file once: the game's files to
//                     the page, the rest to the worker, which keeps them all
//   hosting           served with the headers of docs/HOSTING.md (its
//                     Content-Security-Policy among them): the page plays to
//                     a round, with the worker and without, and the editor
//                     opens, with no violation; each file is sent once
//   load-failures     the page opened from disk and with its program (synonyms-simd.wasm) missing
//                     says so, naming http, within 5 s; a 300 MB list is
//                     refused by its size with one message and no page error
//   list-links        play links gone wrong: a compressed bomb is refused by
//                     the size limit with little of it unpacked, and cut
//                     links are refused in Russian and English; the game
//                     plays on the classic list
//   programs          a browser with WebAssembly SIMD, served gzip, fetches
//                     and runs synonyms-simd.wasm alone; one without SIMD
//                     (its check fails), served uncompressed, synonyms.wasm
//                     alone, as its gzip form; both play; the title and the
//                     round board are the replay's in both, the same bytes
//   site-update       a new version caught half uploaded (its worker, one file
//                     still the old one's) is not installed: the old one is
//                     served online and offline; once the upload is whole
//                     the new one installs, and the page says it is ready
//
// Pages are compared pixel for pixel with the canvas's own 640 x 350 pixels;
// what depends on the clock-seeded draw (the word, its circles, the round's
// maximum score, the clock bar) is masked on the round board.
import fs from 'node:fs';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import {fail, ok, sleep, kStepTimeoutMs, emulateKeyboard, launchChromium, tooWide} from './browser_support.mjs';
import {serveSite} from './site_server.mjs';

const [scenario, baseUrl, workDir] = process.argv.slice(2);
const inFirefox = scenario.startsWith('firefox');
const kRoundMasks = [[0, 0, 639, 105], [30, 136, 120, 150], [352, 171, 639, 293]];
// Everything but the won round's score box ("ВАШ РЕЗУЛЬТАТ - 30 !"): the rest
// of that board shows the drawn word, and its lamp and bars move.
const kAllButRoundScore = [[0, 0, 639, 117], [0, 156, 639, 349], [0, 118, 212, 155], [558, 118, 639, 155]];


async function launch(profileDir, extraArgs = []) {
  if (inFirefox) {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: profileDir,
      args: ['--width=1024', '--height=900'],
    });
  }
  return launchChromium(profileDir, ['--autoplay-policy=no-user-gesture-required', ...extraArgs]);
}

let pageErrors = 0;
async function openPage(browser, url, before = async () => {}, type = 'tab') {
  const page = await browser.newPage({type});
  page.on('pageerror', (error) => {
    ++pageErrors;
    console.log('page error: ' + error.message);
  });
  await before(page);
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') console.log('page: ' + message.text());
  });
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

// Counts the pixels of the canvas that differ from the reference PNG, the
// masked rectangles (inclusive corners) left out.
// Each page keeps the reference images it has been shown, decoded, and the
// masks it has been given as one flag a pixel, so that a comparison repeated
// while waiting reads only the canvas.
async function differingPixels(page, name, masks) {
  const known = await page.evaluate((name) => Boolean(window.synTestRefs && window.synTestRefs[name]), name);
  const png = known ? null : fs.readFileSync(path.join(workDir, 'ref', name + '.png')).toString('base64');
  return page.evaluate(async (name, png, masks) => {
    window.synTestRefs = window.synTestRefs || {};
    window.synTestMasks = window.synTestMasks || {};
    const kWidth = 640, kHeight = 350;
    if (png !== null) {
      const image = new Image();
      image.src = 'data:image/png;base64,' + png;
      await image.decode();
      const scratch = document.createElement('canvas');
      scratch.width = kWidth;
      scratch.height = kHeight;
      const context = scratch.getContext('2d');
      context.drawImage(image, 0, 0);
      window.synTestRefs[name] = new Uint32Array(context.getImageData(0, 0, kWidth, kHeight).data.buffer);
    }
    const key = JSON.stringify(masks);
    if (!window.synTestMasks[key]) {
      const masked = new Uint8Array(kWidth * kHeight);
      for (const [x0, y0, x1, y1] of masks)
        for (let y = Math.max(y0, 0); y <= Math.min(y1, kHeight - 1); ++y)
          masked.fill(1, y * kWidth + Math.max(x0, 0), y * kWidth + Math.min(x1, kWidth - 1) + 1);
      window.synTestMasks[key] = masked;
    }
    const want = window.synTestRefs[name];
    const masked = window.synTestMasks[key];
    const game = document.getElementById('game');
    const have = new Uint32Array(game.getContext('2d').getImageData(0, 0, kWidth, kHeight).data.buffer);
    const kColour = 0x00ffffff;  // red, green and blue of a little-endian RGBA pixel
    let differ = 0;
    for (let i = 0; i < have.length; ++i)
      if (!masked[i] && ((have[i] ^ want[i]) & kColour) !== 0) ++differ;
    return differ;
  }, name, png, masks);
}

// True once the canvas shows the reference page `name`, false after timeoutMs.
async function showsPage(page, name, masks, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  do {
    if (await differingPixels(page, name, masks) === 0) return true;
    await sleep(100);
  } while (Date.now() < deadline);
  return false;
}

async function expectPage(page, name, masks = []) {
  if (await showsPage(page, name, masks, kStepTimeoutMs)) {
    ok(name);
    return;
  }
  await page.screenshot({path: path.join(workDir, 'failed-' + name + '.png')});
  fail(`the canvas never showed '${name}' (${await differingPixels(page, name, masks)} pixels differ)`);
}

// A key event as a keyboard layout gives it: `key` is what the layout types,
// `code` the key's place.
async function layoutKey(page, key, code, shiftKey = false) {
  await page.evaluate((key, code, shiftKey) => {
    for (const type of ['keydown', 'keyup'])
      document.dispatchEvent(new KeyboardEvent(type, {key, code, shiftKey, bubbles: true, cancelable: true}));
  }, key, code, shiftKey);
}

// "Тест" on the Russian layout.
async function typeCyrillicName(page) {
  await layoutKey(page, 'Т', 'KeyN', true);
  await layoutKey(page, 'е', 'KeyT');
  await layoutKey(page, 'с', 'KeyC');
  await layoutKey(page, 'т', 'KeyN');
}

async function press(page, key) {
  // Firefox's protocol knows the space bar only by its character.
  await page.keyboard.press(inFirefox && key === 'Space' ? ' ' : key);
  await sleep(50);
}

// The title, the instructions, the name and the level, as the replay did
// (typeName: the name "Тест" unless given).
async function startGame(page, compare, typeName = typeCyrillicName) {
  if (compare) await expectPage(page, 'title');
  else await sleep(1500);
  await sleep(1000);  // the other pictures load while the title shows
  await press(page, 'Space');
  if (compare) await expectPage(page, 'instructions');
  else await sleep(1500);
  await press(page, 'Space');
  await sleep(800);
  await typeName(page);
  if (compare) await expectPage(page, 'name');
  else await sleep(800);
  await press(page, 'Enter');
  await sleep(800);
  await press(page, '1');
  if (compare) await expectPage(page, 'level');
  else await sleep(800);
  await press(page, 'Enter');
}

// Wins the round on the board: every synonym of the word list is ä b c d in
// some order; ä is typed with the German layout's key or as Ctrl+A. A round
// empties the keyboard buffer a moment after its board shows, so the letters
// are typed again when they did not win the round.
async function winRound(page, round, aUmlautAsCtrlA, typeLetters = null) {
  for (let attempt = 0; attempt < 5; ++attempt) {
    if (typeLetters) {
      await typeLetters();
    } else if (aUmlautAsCtrlA) {
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyA');
      await page.keyboard.up('Control');
    } else {
      await layoutKey(page, 'ä', 'Quote');
    }
    for (const letter of ['b', 'c', 'd']) await press(page, letter);
    if (await showsPage(page, 'round1_won', kAllButRoundScore, 3000)) return;
  }
  fail(`round ${round} was not won by its four letters`);
}

async function playRounds(page, typeLetters = null) {
  for (let round = 1; round <= 10; ++round) {
    await winRound(page, round, round % 2 === 0, typeLetters);
    // The result shows for three seconds, then the next board.
    const deadline = Date.now() + kStepTimeoutMs;
    while (await showsPage(page, 'round1_won', kAllButRoundScore, 0)) {
      if (Date.now() > deadline) fail(`round ${round} never ended`);
      await sleep(200);
    }
    await sleep(1000);
  }
  ok(typeLetters ? 'ten rounds won' : 'ten rounds won, ä typed with the German layout\'s key and as Ctrl+A');
}

// The game's end: the results table with its total in row 1.
async function reachResults(page) {
  await expectPage(page, 'results');
}

// The results file in the page's first table (IndexedDB's "synonyms",
// store "tables"), in base64, once the page has started the game.
async function storedResults(page, table = 'synonyms.saved-files') {
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  return page.evaluate((table) => new Promise((done, failed) => {
    const opening = indexedDB.open('synonyms');
    opening.onerror = () => failed(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const reading = db.transaction('tables').objectStore('tables').get(table);
      reading.onsuccess = () => {
        const bytes = reading.result && reading.result.files['STAT_SYN.dat'];
        db.close();
        done(bytes ? btoa(String.fromCharCode(...bytes)) : null);
      };
    };
  }), table);
}

function expectReplayResults(storedBase64, where) {
  if (!storedBase64) fail(`no results file ${where}`);
  const want = fs.readFileSync(path.join(workDir, 'game-replay', 'STAT_SYN.dat'));
  const have = Buffer.from(storedBase64, 'base64');
  if (!have.equals(want)) fail(`the results file ${where} differs from the replay's`);
  const total = have[18] | have[19] << 8;
  ok(`results file ${where}: row 1 holds ${have[0]} name bytes and the total ${total}, as in the replay`);
}

// The learning record in the game folder (its one LEARN_*.txt), the one
// the page's first table keeps for the list of the address (under the
// list's own name, LEARN_<32 hex digits>.txt), and the names of the files
// the table keeps.
async function storedRecord(page, table = 'synonyms.saved-files') {
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  return page.evaluate((table) => new Promise((done, failed) => {
    const names = window.Module.FS.readdir('/game').filter((name) => /^LEARN_.*\.txt$/.test(name));
    const inGame = names.length === 1 ? new TextDecoder().decode(window.Module.FS.readFile('/game/' + names[0])) : null;
    const opening = indexedDB.open('synonyms');
    opening.onerror = () => failed(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const reading = db.transaction('tables').objectStore('tables').get(table);
      reading.onsuccess = () => {
        db.close();
        const files = reading.result ? reading.result.files : {};
        const own = Object.keys(files).filter((name) => /^LEARN_[0-9a-f]{32}\.txt$/.test(name));
        const stored = own.length === 1 ? new TextDecoder().decode(files[own[0]]) : null;
        done({names, inGame, stored, storedNames: Object.keys(files)});
      };
    };
  }), table);
}

// The record holds the replay's rounds as `mode` rounds: the player, the
// result and the points as the replay has them, each dated by the browser's
// clock (UTC) within the test's run. The words the clock-seeded draw gave and
// the browser's own lengths of a round are left out.
function expectRecordOfReplay(record, mode, startedMs, where) {
  if (record.names.length !== 1 || record.inGame === null) fail(`${where}: no one learning record: ${record.names}`);
  if (record.stored !== record.inGame) fail(`${where}: the list's own stored record is not the game folder's`);
  if (record.storedNames.includes('LEARN_SYN.txt')) fail(`${where}: the list's record was stored as the classic list's`);
  if (record.storedNames.some((name) => name.endsWith('.lock'))) fail(`${where}: a lock file was stored`);
  const want = fs.readFileSync(path.join(workDir, 'game-replay', 'LEARN_SYN.txt'), 'utf8').split('\n');
  const have = record.inGame.split('\n');
  if (have.length !== want.length || have[0] !== want[0]) fail(`${where}: the record has ${have.length} lines`);
  const dated = (text) => {
    const ms = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/.test(text) ? Date.parse(text) : NaN;
    return ms >= startedMs - 1000 && ms <= Date.now() + 1000;
  };
  for (let i = 1; i < want.length - 1; ++i) {
    const h = have[i].split('\t'), w = want[i].split('\t');
    const same = [1, 7, 10].every((f) => h[f] === w[f]);
    if (h.length !== 11 || !same || h[3] !== mode || !dated(h[0]) || !dated(h[2]))
      fail(`${where}: round ${i} is "${have[i]}", the replay's "${want[i]}"`);
  }
  ok(`${where}: the learning record holds the game's ${want.length - 2} ${mode} rounds, dated ${have[1].split('\t')[0]}`);
}

// The canvas's name for screen readers names the game and the screen shown.
async function expectScreenName(page, english) {
  const label = await page.$eval('#game', (e) => e.getAttribute('role') + ': ' + e.getAttribute('aria-label'));
  if (!label.startsWith('img: Синонимы: ') || !label.endsWith('Synonyms: ' + english))
    fail(`the canvas is named "${label}" on ${english}`);
  ok(`the canvas is named "${label}"`);
}

// Tab takes the focus from the game to the page's controls, Shift+Tab back.
async function expectTabLeavesAndComesBack(page) {
  await page.keyboard.press('Tab');
  const away = await page.evaluate(() => document.activeElement.id);
  if (away === 'game' || away === 'touch-keys' || !away) fail('Tab left the focus on ' + (away || 'nothing'));
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  const back = await page.evaluate(() => document.activeElement.id);
  if (back !== 'game') fail('Shift+Tab from ' + away + ' went to ' + back);
  ok(`Tab goes from the game to #${away}, Shift+Tab back to the game`);
}

async function wholeGame() {
  const startedMs = Date.now();
  const browser = await launch(path.join(workDir, 'profile-whole-game'));
  const page = await openPage(browser, baseUrl + '?words=fixture.LET');
  await expectPage(page, 'title');
  await expectScreenName(page, 'the title');
  await startGame(page, true);
  await expectPage(page, 'round', kRoundMasks);
  await expectScreenName(page, 'a round');
  await expectTabLeavesAndComesBack(page);
  await press(page, 'F1');
  await expectPage(page, 'round_help');
  await expectScreenName(page, 'the instructions');
  await press(page, 'Space');
  await expectPage(page, 'round_back', kRoundMasks);
  await playRounds(page);
  await reachResults(page);
  await expectScreenName(page, 'the results table');
  await press(page, 'Enter');
  await expectPage(page, 'play_again');
  await press(page, 'ArrowDown');
  await press(page, 'Enter');
  await page.waitForSelector('#ended:not([hidden])', {timeout: kStepTimeoutMs});
  ok('"НЕТ" ended the game: the page shows the end and a start-again button');
  if (await page.evaluate(() => window.synExitCode) !== 0)
    fail('the game ended with an error: ' + await page.$eval('#text-screen', (e) => e.textContent));
  const kept = await page.waitForFunction(() => window.synStorageKept !== undefined, {timeout: kStepTimeoutMs})
      .then(() => page.evaluate(() => window.synStorageKept), () => 'never asked');
  if (typeof kept !== 'boolean') fail('the browser was not asked to keep the stored results: ' + kept);
  ok(`the game stored, the browser was asked to keep the results (${kept ? 'kept' : 'not promised'})`);
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  expectReplayResults(await storedResults(page), 'after the reload');
  const inGame = await page.evaluate(() => {
    const bytes = window.Module.FS.readFile('/game/STAT_SYN.dat');
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text);
  });
  expectReplayResults(inGame, 'in the game folder after the reload');
  expectRecordOfReplay(await storedRecord(page), 'classic', startedMs, 'after the reload');
  await expectPage(page, 'title');
  await browser.close();
}

// The review after a practice game: the drawn words and their answers depend
// on the browser's clock and are left out.
const kReviewMasks = [[190, 48, 410, 264]];

async function practice() {
  const startedMs = Date.now();
  const browser = await launch(path.join(workDir, 'profile-practice'));
  const page = await openPage(browser, baseUrl + '?words=fixture.LET');
  const modes = await page.$$eval('#mode-menu option', (options) => options.map((o) => o.textContent));
  if (!modes.includes('Тренировка · Practice')) fail('the menu has no practice: ' + modes);
  const reloaded = page.waitForNavigation({waitUntil: 'load'});
  await page.select('#mode-menu', 'practice');
  await reloaded;
  if (await page.$eval('#mode-menu', (m) => m.value) !== 'practice') fail('the menu does not show practice after the choice');
  ok('"Тренировка · Practice" chosen in the menu, and kept');
  await startGame(page, true);
  await playRounds(page);
  await expectPage(page, 'review', kReviewMasks);
  await press(page, 'Space');
  await reachResults(page);
  await press(page, 'Enter');
  await expectPage(page, 'play_again');
  await press(page, 'ArrowDown');
  await press(page, 'Enter');
  await page.waitForSelector('#ended:not([hidden])', {timeout: kStepTimeoutMs});
  await page.waitForFunction(() => window.synStored === true, {timeout: kStepTimeoutMs});
  await page.reload({waitUntil: 'load'});
  const record = await storedRecord(page);
  expectRecordOfReplay(record, 'practice', startedMs, 'after the practice game');
  // The export: the list's line with its key and digest (those of its record's
  // name), the player and the record's rounds.
  const downloads = path.join(workDir, 'downloads');
  fs.mkdirSync(downloads);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await page.click('#export-record');
  const deadline = Date.now() + kStepTimeoutMs;
  let exported = [];
  while ((exported = fs.readdirSync(downloads)).length !== 1 || !exported[0].endsWith('.synrec.txt')) {
    if (Date.now() > deadline) fail('no export was downloaded: ' + exported);
    await sleep(200);
  }
  const digest = record.storedNames.find((name) => /^LEARN_[0-9a-f]{32}\.txt$/.test(name)).slice(6, 38);
  const want = ['synonyms learning export 1', `list\t${digest}\tfixture.LET\t${digest}`, 'player\tТест',
                ...record.inGame.split('\n').slice(1)].join('\n');
  const have = fs.readFileSync(path.join(downloads, exported[0]), 'utf8');
  if (have !== want) fail(`the export ${exported[0]} is\n${have}\nnot\n${want}`);
  ok(`the export button downloads ${exported[0]}: the list, the player and the ${record.inGame.split('\n').length - 2} rounds`);
  await progressPanel(browser, page, record.inGame);
  // The classic list shares the table with the list of the address, not its record.
  await page.goto(baseUrl, {waitUntil: 'load'});
  const classic = await storedRecord(page);
  if (classic.names.length !== 0) fail('the classic game started with the record of another list: ' + classic.names);
  ok('the classic list starts without the record of the list of the address');
  await browser.close();
}

// ------------------------------------------------------------ the progress panel

// What `synonyms --progress` prints for the record `text` of the browser
// tests' list (a list of one's own: its record is named by its digest).
function desktopProgress(text, name) {
  const folder = path.join(workDir, 'progress-' + name);
  fs.mkdirSync(folder);
  const list = path.join(folder, 'fixture.LET');
  fs.copyFileSync(path.join(workDir, 'site', 'fixture.LET'), list);
  const digest = createHash('sha256').update(fs.readFileSync(list)).digest('hex').slice(0, 32);
  fs.writeFileSync(path.join(folder, `LEARN_${digest}.txt`), text);
  const printed = execFileSync(path.join(process.env.SYN_BUILD_DIR, 'synonyms-replay'),
                               ['--dir', folder, '--words', list, '--progress'], {encoding: 'utf8'});
  const counts = /words (\d+): seen (\d+), found at least once (\d+), mastered (\d+), due (\d+)/.exec(printed);
  const totals = /last games' totals: (.*)/.exec(printed);
  const missed = printed.split('\n').filter((line) => /^ {4}\S/.test(line)).map((line) => line.trim());
  if (!counts || !totals) fail('synonyms --progress printed\n' + printed);
  return {heading: /^list (.*)$/m.exec(printed)[1].replace(', player ', ' · '),
          figures: {words: counts[1], seen: counts[2], found: counts[3], mastered: counts[4], due: counts[5],
                    totals: totals[1] === 'none' ? '—' : totals[1]},
          missed};
}

// What the panel shows: its list's heading, its figures, the most-missed
// rows as --progress prints them, the chart's points, and what of the page
// came from its texts.
async function panelShows(page) {
  return page.evaluate(() => {
    const report = document.getElementById('progress-report');
    const figures = {};
    for (const e of report.querySelectorAll('[data-figure]')) figures[e.dataset.figure] = e.textContent.trim();
    const missed = [...report.querySelectorAll('.progress-missed tr')].slice(1).map((row) => row.cells)
        .filter((cells) => cells.length === 3)
        .map((c) => `${c[0].textContent} = ${c[1].textContent} (missed ${c[2].textContent.replace(' / ', ' of ')})`);
    return {
      shown: !document.getElementById('progress').hidden,
      focused: document.activeElement && document.activeElement.id,
      problem: document.getElementById('progress-problem').hidden ? '' : document.getElementById('progress-problem').textContent,
      heading: report.querySelector('h2') ? report.querySelector('h2').textContent : '',
      figures, missed,
      points: report.querySelectorAll('svg.totals circle').length,
      lines: report.querySelectorAll('svg.totals polyline').length,
      boxes: report.querySelectorAll('svg.boxes rect').length,
      foreign: report.querySelectorAll('img, script, iframe, a, [onerror], [onload]').length,
      ran: window.synHostileRan === true,
    };
  });
}

function expectPanel(have, want, games, where) {
  if (!have.shown || have.problem) fail(`${where}: the progress panel is not shown: ${have.problem}`);
  if (have.heading !== want.heading) fail(`${where}: the panel is headed "${have.heading}", not "${want.heading}"`);
  for (const name of ['words', 'seen', 'found', 'mastered', 'due', 'totals'])
    if (have.figures[name] !== want.figures[name])
      fail(`${where}: the panel's ${name} is ${have.figures[name]}, --progress prints ${want.figures[name]}`);
  if (have.missed.join('\n') !== want.missed.join('\n'))
    fail(`${where}: the panel's most missed are\n${have.missed.join('\n')}\nnot\n${want.missed.join('\n')}`);
  if (have.points !== games || have.lines !== (games > 1 ? 1 : 0))
    fail(`${where}: the chart has ${have.points} points and ${have.lines} lines for ${games} games`);
  if (have.boxes !== 6) fail(`${where}: the boxes' chart has ${have.boxes} bars, not 6`);
  if (have.foreign || have.ran) fail(`${where}: a text of the record became markup`);
}

// The panel after the practice game (`record`, its one game), opened with
// the keyboard; then a record with a hostile player of two games and a list
// of a hostile name; then on a phone, upright and sideways.
async function progressPanel(browser, page, record) {
  await page.focus('#progress-open');
  await page.keyboard.press('Enter');
  await sleep(200);
  const first = await panelShows(page);
  if (first.focused !== 'progress-title') fail(`the open panel has not the focus (${first.focused} has)`);
  expectPanel(first, desktopProgress(record, 'game'), 1, 'after the practice game');
  ok(`the progress panel, opened with Enter, gives what --progress prints: ${JSON.stringify(first.figures)}, ` +
     'a point for the game');
  await page.keyboard.press('Escape');
  if (await page.evaluate(() => !document.getElementById('progress').hidden ||
                                document.activeElement.id !== 'progress-open'))
    fail('Escape does not close the panel and give the focus back to its button');
  await shootPanel(page, 'progress-desktop', true);

  const hostile = '<img src=x onerror="window.synHostileRan=true">';
  const stamp = (ms) => new Date(ms).toISOString().replace(/\.\d+Z$/, 'Z');
  const now = Date.now() - 60000;
  const lines = [];
  for (const [game, entry, word, answer, result] of [[0, 1, 'Eins', 'äbcd', 'missed'], [0, 2, 'Zwei', 'äbdc', 'found'],
                                                    [1, 1, 'Eins', 'äbcd', 'missed'], [1, 3, 'Drei', 'äcbd', 'missed']])
    lines.push([stamp(now + game * 20000 + entry * 1000), hostile, stamp(now + game * 20000), 'practice', entry, word,
                answer, result, 0, 4000, result === 'found' ? 30 : 0].join('\t'));
  const hostileRecord = record + lines.join('\n') + '\n';
  const hostileList = '<svg onload="window.synHostileRan=true">.LET';
  await page.evaluate((text, list) => {
    const name = window.Module.FS.readdir('/game').find((n) => /^LEARN_.*\.txt$/.test(n));
    window.Module.FS.writeFile('/game/' + name, text);
    window.Syn.playMode.useList(list, true);
  }, hostileRecord, hostileList);
  await page.click('#progress-open');
  await sleep(200);
  const second = await panelShows(page);
  const want = desktopProgress(hostileRecord, 'hostile');
  want.heading = want.heading.replace('fixture.LET', hostileList);
  expectPanel(second, want, 2, 'with a hostile player and list');
  ok(`a hostile player's and list's name show as text; the most missed: ${second.missed.join('; ')}`);
  await shootPanel(page, 'progress-hostile', false);

  const phone = await browser.newPage();
  await phone.setViewport({width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
  await phone.goto(baseUrl + '?words=fixture.LET', {waitUntil: 'load'});
  await phone.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  await phone.click('#progress-open');
  await sleep(300);
  const upright = await tooWide(phone);
  if (upright.found.length) fail('the progress panel at 360 px upright is wider: ' + upright.found.join('; '));
  await shootPanel(phone, 'progress-phone-upright', false);
  await phone.setViewport({width: 740, height: 360, isMobile: true, hasTouch: true, deviceScaleFactor: 2,
                           isLandscape: true});
  await sleep(300);
  await phone.click('#menu-open');
  await phone.click('#progress-open');
  await sleep(300);
  const sideways = await tooWide(phone);
  if (sideways.found.length) fail('the progress panel at 740 x 360 px is wider: ' + sideways.found.join('; '));
  await shootPanel(phone, 'progress-phone-sideways', false);
  ok('the progress panel fits a 360 px phone upright and sideways');
  await phone.close();
}

// A screenshot of the panel, in SYN_SHOTS_DIR when it is set (to look at).
async function shootPanel(page, name, reopen) {
  if (!process.env.SYN_SHOTS_DIR) return;
  if (reopen) await page.click('#progress-open');
  await sleep(200);
  await (await page.$('#progress')).screenshot({path: path.join(process.env.SYN_SHOTS_DIR, name + '.png')});
  await page.screenshot({path: path.join(process.env.SYN_SHOTS_DIR, name + '-page.png'), fullPage: true});
  if (reopen) await page.click('#progress-close');
}

async function closeAtResults() {
  const profile = path.join(workDir, 'profile-close');
  let browser = await launch(profile);
  let page = await openPage(browser, baseUrl + '?words=fixture.LET');
  await startGame(page, false);
  await sleep(1500);
  await playRounds(page);
  await reachResults(page);
  await page.close({runBeforeUnload: false});
  await browser.close();
  ok('tab and browser closed at the results table');
  browser = await launch(profile);
  page = await openPage(browser, baseUrl);
  expectReplayResults(await storedResults(page), 'after the browser started again');
  await browser.close();
}

async function ownList() {
  const browser = await launch(path.join(workDir, 'profile-own-list'));
  const page = await openPage(browser, baseUrl);
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  const chooser = await page.$('#word-list-file');
  await chooser.uploadFile(path.join(workDir, 'fixture_bad_words.txt'));
  await page.waitForSelector('#list-problems:not([hidden])', {timeout: kStepTimeoutMs});
  const problems = await page.$eval('#list-problem-lines', (e) => e.textContent);
  if (!/fixture_bad_words\.txt:8: /.test(problems)) fail('the refused list names no line 8: ' + problems);
  if (!/^fixture_bad_words\.txt:\d+: [^·]*[а-я][^·]* · [a-z]/m.test(problems))
    fail('the problems are not in Russian with the English beside them: ' + problems);
  if (await page.evaluate(() => localStorage.getItem('synonyms.own-word-list')) !== null)
    fail('a refused list was kept');
  ok('a list with a fault is refused with its line: ' + problems.split('\n')[0]);

  const reloaded = page.waitForNavigation({waitUntil: 'load'});
  await (await page.$('#word-list-file')).uploadFile(path.join(workDir, 'fixture_words.txt'));
  await reloaded;
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  const inUse = await page.$eval('#list-in-use', (e) => e.textContent);
  if (!inUse.includes('fixture_words.txt')) fail('the good list is not in use: ' + inUse);
  await startGame(page, true);
  await expectPage(page, 'round', kRoundMasks);
  // The round is one of the list's: its four letters win it.
  await winRound(page, 1, false);
  ok('the good list is kept and plays');
  await browser.close();
}

// The same first screens and round board in the other browser engine.
async function firefoxRound() {
  const browser = await launch(path.join(workDir, 'profile-firefox'));
  const page = await openPage(browser, baseUrl + '?words=fixture.LET');
  await startGame(page, true);
  await expectPage(page, 'round', kRoundMasks);
  await expectTabLeavesAndComesBack(page);
  await expectPage(page, 'round', kRoundMasks);
  ok('the game plays in Firefox');
  await browser.close();
}

// The menu of shipped lists: choosing one starts the game again on it.
async function listMenu() {
  const browser = await launch(path.join(workDir, 'profile-list-menu'));
  const page = await openPage(browser, baseUrl);
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  const names = await page.$$eval('#list-menu option', (options) => options.map((o) => o.value));
  if (names.join(' ') !== 'classic a2 b1 b2 c1 idioms') fail('the menu offers ' + names.join(' '));
  if (await page.$eval('#list-menu', (m) => m.value) !== 'classic') fail('the classic list is not the first choice');
  const reloaded = page.waitForNavigation({timeout: kStepTimeoutMs});
  await page.select('#list-menu', 'b1');
  await reloaded;
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  if (await page.$eval('#list-menu', (m) => m.value) !== 'b1') fail('the menu does not show b1 after the choice');
  // The list comes from beside the page (lists/b1.LET), fetched once chosen.
  const played = Buffer.from(await page.evaluate(() => Array.from(window.Module.FS.readFile('/game/SYN_N_R.LET'))));
  if (!played.equals(fs.readFileSync(path.join(workDir, 'site', 'lists', 'b1.LET'))))
    fail('the game does not read the list b1');
  await startGame(page, true);
  await expectPage(page, 'round', kRoundMasks);
  ok('the menu plays the chosen list b1');
  // The worker keeps the list: offline, the reloaded page plays it again.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: kStepTimeoutMs});
  await page.setOfflineMode(true);
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  const offline = Buffer.from(await page.evaluate(() => Array.from(window.Module.FS.readFile('/game/SYN_N_R.LET'))));
  if (!offline.equals(played)) fail('offline, the page does not play the chosen list b1');
  ok('offline, the reloaded page plays b1 again');
  await browser.close();
}

// The word list editor: a bad entry refused with its rule, the game file
// it saves byte for byte what the word-list tool builds of the source it
// saves, and its play link playing the list in a fresh browser profile.
async function editor() {
  const browser = await launch(path.join(workDir, 'profile-editor'));
  const page = await openPage(browser, baseUrl + 'editor.html');
  await page.waitForFunction(() => window.synEditorReady, {timeout: kStepTimeoutMs});
  const entries = fs.readFileSync(path.join(workDir, 'fixture_words.txt'), 'utf8').split('\n')
      .filter((l) => l.includes(' * ')).slice(0, 10).map((l) => l.split(' * '));
  entries.push(['Haus', 'Heim2', 'дом']);
  await page.evaluate((entries) => {
    const set = (input, value) => {
      input.value = value;
      input.dispatchEvent(new Event('input'));
    };
    set(document.getElementById('list-title'), 'Fixture');
    set(document.getElementById('base-time'), '30000');
    document.getElementById('add-row').click();
    const rows = document.querySelectorAll('#entries tbody tr');
    entries.forEach((fields, i) => ['word', 'synonym', 'meaning'].forEach(
        (f, k) => set(rows[i].querySelector('input.' + f), fields[k])));
  }, entries);
  const refused = await page.evaluate(() => {
    const row = document.querySelectorAll('#entries tbody tr')[10];
    return {problems: row.querySelector('.problems').textContent,
            bad: row.querySelector('input.synonym').classList.contains('bad'),
            saveLet: document.getElementById('save-let').disabled};
  });
  if (!refused.problems.includes('the synonym has "2", which the keyboard cannot type') || !refused.bad ||
      !refused.saveLet)
    fail('the bad entry is not refused with its rule: ' + JSON.stringify(refused));
  ok('the editor refuses a bad entry with its rule: ' + refused.problems);
  await page.evaluate(() => document.querySelectorAll('#entries tbody tr')[10].querySelector('button').click());
  if (!/No problems/.test(await page.$eval('#status', (e) => e.textContent))) fail('the good list has problems');

  // The downloads, caught as the page makes them.
  await page.evaluate(() => {
    window.synDownloads = {};
    HTMLAnchorElement.prototype.click = function () {
      if (!this.download) return;
      const name = this.download;
      window.synDownloads[name] = fetch(this.href).then((r) => r.arrayBuffer())
          .then((b) => Array.from(new Uint8Array(b)));
    };
  });
  const saved = async (button, name) => {
    await page.click(button);
    return Buffer.from(await page.evaluate((name) => window.synDownloads[name], name));
  };
  const source = await saved('#save-source', 'Fixture.txt');
  const letFile = await saved('#save-let', 'Fixture.LET');
  fs.writeFileSync(path.join(workDir, 'editor.txt'), source);
  execFileSync(path.join(process.env.SYN_BUILD_DIR, 'synonyms-wordlist'),
               ['build', path.join(workDir, 'editor.txt'), path.join(workDir, 'editor-built.LET')]);
  if (!letFile.equals(fs.readFileSync(path.join(workDir, 'editor-built.LET'))))
    fail('the saved .LET differs from what synonyms-wordlist builds of the saved source');
  ok(`the saved .LET (${letFile.length} bytes) is what synonyms-wordlist builds of the saved source`);

  await page.click('#make-link');
  await page.waitForSelector('#link-line:not([hidden])', {timeout: kStepTimeoutMs});
  const link = await page.$eval('#play-link', (e) => e.value);
  await browser.close();
  if (!link.includes('#name=Fixture.txt&list=')) fail('the play link carries no list: ' + link);

  // The profile holds the list's table in localStorage under the name link
  // tables had before (the list's 32-bit FNV-1a hash); the page takes it
  // over under the name it has now, the first 128 bits of the SHA-256 digest
  // of the list.
  let fnv = 0x811c9dc5;
  for (const b of letFile) fnv = Math.imul(fnv ^ b, 0x01000193) >>> 0;
  const formerKey = 'synonyms.saved-files.link-' + fnv.toString(16).padStart(8, '0');
  const tableKey = 'synonyms.saved-files.link-' + createHash('sha256').update(letFile).digest('hex').slice(0, 32);
  const row = (name, total) => {
    const bytes = Buffer.alloc(20, 0x2e);
    bytes[0] = name.length;
    bytes.write(name, 1, 'latin1');
    bytes.writeInt16LE(total, 18);
    return bytes;
  };
  const rows = [row('Boris', 50), ...Array(15).fill(row('.'.repeat(17), -1))];
  const formerResults = Buffer.concat(rows).toString('base64');
  const formerTable = JSON.stringify({'STAT_SYN.dat': formerResults});
  const fresh = await launch(path.join(workDir, 'profile-link'));
  const game = await openPage(fresh, link, (page) => page.evaluateOnNewDocument((key, table) => {
    localStorage.setItem(key, table);
  }, formerKey, formerTable));
  await game.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  const inUse = await game.$eval('#list-in-use', (e) => e.textContent);
  if (!inUse.includes('Fixture.txt')) fail('the link\'s list is not in use: ' + inUse);
  const menuSays = await game.$eval('#list-menu', (m) => m.options[m.selectedIndex].text);
  if (!menuSays.includes('Fixture.txt')) fail('the list menu does not name the link\'s list: ' + menuSays);
  const adopted = await storedResults(game, tableKey);
  const left = await game.evaluate((key) => localStorage.getItem(key), formerKey);
  if (adopted !== formerResults || left !== null)
    fail(`the link's table under ${formerKey} is not taken over as ${tableKey}: ${adopted}, left ${left}`);
  ok(`the link's table stored under its former name is taken over as ${tableKey}`);
  await startGame(game, true);
  await expectPage(game, 'round', kRoundMasks);
  await winRound(game, 1, false);
  ok(`the play link (${link.length} characters) plays the list in a fresh profile`);
  await fresh.close();
}


// The editor's printed sheet, as each print finds it: made from the entries
// as they are when printing starts, with the answers only in the print
// "Print with answers" started. The browser's own Print is page.pdf(), which
// fires the print events as printing does; the buttons' window.print()
// prints the same way, after it returns, as some browsers do.
async function editorPrint() {
  const browser = await launch(path.join(workDir, 'profile-editor-print'));
  const page = await openPage(browser, baseUrl + 'editor.html');
  await page.waitForFunction(() => window.synEditorReady, {timeout: kStepTimeoutMs});
  const entries = fs.readFileSync(path.join(workDir, 'fixture_words.txt'), 'utf8').split('\n')
      .filter((l) => l.includes(' * ')).slice(0, 10).map((l) => l.split(' * ').map((f) => f.trim()));
  const setField = (row, field, value) => page.evaluate((row, field, value) => {
    const input = document.querySelectorAll('#entries tbody tr')[row].querySelector('input.' + field);
    input.value = value;
    input.dispatchEvent(new Event('input'));
  }, row, field, value);
  for (const [row, fields] of entries.entries())
    for (const [k, field] of ['word', 'synonym', 'meaning'].entries()) await setField(row, field, fields[k]);

  await page.exposeFunction('synBrowserPrints', async () => { await page.pdf(); });
  await page.evaluate(() => {
    window.synPrinted = [];  // the sheet of each print, as printing starts
    window.synPrintsEnded = 0;
    window.addEventListener('beforeprint', () => window.synPrinted.push(
        [...document.querySelectorAll('#sheet tbody tr')].map((tr) => [...tr.cells].map((td) => td.textContent))));
    window.addEventListener('afterprint', () => ++window.synPrintsEnded);
    window.print = () => { window.synBrowserPrints(); };
  });
  const prints = {
    'the browser\'s Print': () => page.pdf(),
    'Print with answers': () => page.click('#print-key'),
    'Print without answers': () => page.click('#print-test'),
  };
  const steps = [
    {print: 'the browser\'s Print', answers: false},
    {print: 'Print with answers', answers: true},
    {print: 'the browser\'s Print', answers: false},
    {edit: [0, 'word', 'Zwei'], print: 'the browser\'s Print', answers: false},
    {edit: [0, 'synonym', 'beide'], print: 'Print with answers', answers: true},
    {edit: [1, 'meaning', 'дом'], print: 'Print without answers', answers: false},
  ];
  for (const step of steps) {
    let what = step.print;
    if (step.edit) {
      const [row, field, value] = step.edit;
      await setField(row, field, value);
      entries[row][['word', 'synonym', 'meaning'].indexOf(field)] = value;
      what += ` after row ${row + 1}'s ${field} became "${value}"`;
    }
    const before = await page.evaluate(() => window.synPrintsEnded);
    await prints[step.print]();
    await page.waitForFunction((n) => window.synPrintsEnded > n, {timeout: kStepTimeoutMs}, before);
    const sheet = await page.evaluate(() => window.synPrinted[window.synPrinted.length - 1]);
    if (sheet.length !== entries.length) fail(`${what}: the sheet has ${sheet.length} rows`);
    sheet.forEach(([number, word, answer, meaning], i) => {
      const [wantWord, synonym, wantMeaning] = entries[i];
      const answered = answer === synonym;
      const blank = answer.startsWith(synonym[0]) && answer.includes('_');
      if (number !== String(i + 1) || word !== wantWord || meaning !== wantMeaning ||
          (step.answers ? !answered : !blank))
        fail(`${what}: row ${i + 1} of the sheet is ${JSON.stringify([number, word, answer, meaning])}`);
    });
    ok(`${what}: the sheet holds the entries ` + (step.answers ? 'with the answers' : 'without the answers'));
  }
  await browser.close();
}
// ------------------------------------------------------------ phones

const kPhoneSideways = {width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3};

async function canvasFillsView(page) {
  return page.evaluate(() => {
    const box = document.getElementById('game').getBoundingClientRect();
    const view = window.visualViewport;
    return {share: box.height / view.height, fits: box.top >= view.offsetTop - 0.5 && box.left >= -0.5 &&
            box.bottom <= view.offsetTop + view.height + 0.5 && box.right <= view.width + 0.5 && box.height > 0};
  });
}
async function expectFills(page, when) {
  const {share, fits} = await canvasFillsView(page);
  if (share < 0.85 || !fits) fail(`${when}: the canvas is ${(100 * share).toFixed(0)} % of the visible height` +
                                  (fits ? '' : ', and not inside it'));
  ok(`${when}: the canvas is ${(100 * share).toFixed(0)} % of the visible height`);
}

const centreOf = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return {x: r.left + r.width / 2, y: r.top + r.height / 2};
});
const focusedId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

// What the game and the text field have had so far: the key presses the
// page has given the game (its entry for a key press called) and the times
// the field lost the focus (each one closes the on-screen keyboard), counted
// from the first look once the game runs.
async function keysAndBlurs(page) {
  return page.evaluate(() => {
    if (!window.synTestSeen) {
      const seen = window.synTestSeen = {keys: 0, blurs: 0};
      // The loader replaces its stub with the module's own function on the first call.
      let entry = Module._syn_key_down;
      const counted = (...args) => {
        ++seen.keys;
        return entry(...args);
      };
      Object.defineProperty(Module, '_syn_key_down', {get: () => counted, set: (f) => { entry = f; }});
      document.getElementById('touch-keys').addEventListener('blur', () => ++seen.blurs);
    }
    return {...window.synTestSeen};
  });
}

// A tap on a key of the key bar as a phone's touch screen gives it: the
// touch, then the mouse events and the click that follow it. The game gets
// the key once, and the focus stays in the text field all the while (the
// on-screen keyboard stays up).
async function tapKeyBar(page, label) {
  const before = await keysAndBlurs(page);
  const {x, y} = await centreOf(page, `#key-bar button[data-${label.length > 1 ? 'code' : 'key'}="${label}"]`);
  await page.touchscreen.tap(x, y);
  await sleep(120);
  const after = await keysAndBlurs(page);
  if (after.keys - before.keys !== 1)
    fail(`a tap on the key bar's ${label} gave the game ${after.keys - before.keys} key presses`);
  if (after.blurs !== before.blurs || await focusedId(page) !== 'touch-keys') {
    const focused = await page.evaluate(() => {
      const at = document.activeElement;
      return at && at.id ? '#' + at.id : at ? at.tagName.toLowerCase() + ' "' + at.textContent.trim() + '"' : 'nothing';
    });
    fail(`a tap on the key bar's ${label} took the focus from the text field (it is on ${focused})`);
  }
}

async function phone() {
  const browser = await launch(path.join(workDir, 'profile-phone'));
  const page = await openPage(browser, baseUrl + '?words=fixture.LET', (p) => p.setViewport(kPhoneSideways));
  const client = await page.createCDPSession();
  let barTaps = 0;
  const bar = (label) => {
    ++barTaps;
    return tapKeyBar(page, label);
  };
  const insert = async (text) => {
    await client.send('Input.insertText', {text});
    await sleep(60);
  };
  await expectPage(page, 'title');
  await expectFills(page, 'sideways phone, title');
  const barHeights = await page.$$eval('#key-bar button', (bs) => bs.map((b) => b.getBoundingClientRect().height));
  if (Math.min(...barHeights) < 40) fail('a key of the key bar is lower than 40 CSS px: ' + barHeights.join(', '));
  ok(`the key bar's ${barHeights.length} keys are at least ${Math.min(...barHeights).toFixed(0)} CSS px high`);

  const game = await centreOf(page, '#game');
  await page.touchscreen.tap(game.x, game.y);
  await sleep(500);  // the mouse events that follow a tap
  if (await focusedId(page) !== 'touch-keys') fail('after a tap the focus is on ' + await focusedId(page));
  ok('a tap on the game focuses the text field, and it keeps the focus');
  await sleep(1000);  // the other pictures load while the title shows
  await insert(' ');
  await expectPage(page, 'instructions');
  await insert(' ');
  await sleep(800);
  await startGameByText(page, insert, bar);
  await expectPage(page, 'round', kRoundMasks);
  await expectFills(page, 'sideways phone, a round');
  await emulateKeyboard(page, 150);
  const {fits} = await canvasFillsView(page);
  if (!fits) fail('with the on-screen keyboard up the game is not inside the visible area');
  ok('with the on-screen keyboard up (150 px visible) the game still fits what is visible');
  await bar('F1');
  await expectPage(page, 'round_help');
  await insert(' ');
  await expectPage(page, 'round_back', kRoundMasks);
  if (await focusedId(page) !== 'touch-keys') fail('after the key bar the focus is on ' + await focusedId(page));
  await playRounds(page, async () => {
    await bar('ä');
    await insert('bcd');
  });
  await reachResults(page);
  await bar('Enter');
  await expectPage(page, 'play_again');
  await bar('ArrowDown');
  await bar('Enter');
  await page.waitForSelector('#ended:not([hidden])', {timeout: kStepTimeoutMs});
  await page.waitForFunction(() => window.synStored === true, {timeout: kStepTimeoutMs});
  ok(`each of ${barTaps} taps on the key bar gave the game its key once and left the focus in the text field`);
  expectReplayResults(await storedResults(page), 'after a game on the key bar and the on-screen keyboard');
  await browser.close();
}

// The name "Тест" and level 1 typed as an on-screen keyboard's text, Enter on the key bar.
async function startGameByText(page, insert, bar) {
  await insert('Тест');
  await expectPage(page, 'name');
  await bar('Enter');
  await sleep(800);
  await insert('1');
  await expectPage(page, 'level');
  await bar('Enter');
}

// ------------------------------------------------------------ an on-screen keyboard's text

// An on-screen keyboard types into the focused text field key by key (each
// character inserted) or, with word suggestions on, composing: the word
// rewritten in the field with each change, then committed. `steps` are the
// composition's states (by default the word growing letter by letter).
async function typeOnScreen(client, way, text, steps = null) {
  if (way === 'key by key') {
    for (const c of text) {
      await client.send('Input.insertText', {text: c});
      await sleep(60);
    }
    return;
  }
  for (const step of steps || [...text].map((_, i) => [...text].slice(0, i + 1).join(''))) {
    await client.send('Input.imeSetComposition', {text: step, selectionStart: step.length, selectionEnd: step.length});
    await sleep(60);
  }
  await client.send('Input.insertText', {text});
  await sleep(60);
}

// The game gets each letter once, composed or typed key by key: the name
// screen shows the name as the replay's keys (or the keyboard's keys) type
// it, and a round won by its four letters shows them in the board's corner
// of typed letters, with the score, as in the replay.
const kAllButEchoAndRoundScore = [[151, 0, 639, 117], [0, 51, 150, 117], [0, 156, 639, 349], [0, 118, 212, 155],
                                  [558, 118, 639, 155]];
const kLatinName = 'name_anna';  // "Anna" as the keyboard's keys type it, taken first
const kOnScreenTypingCases = [
  {way: 'composed', name: 'Тест', shows: 'name', round: true},
  {way: 'key by key', name: 'Тест', shows: 'name', round: true},
  {way: 'composed', name: 'Anna', shows: kLatinName},
  {way: 'key by key', name: 'Anna', shows: kLatinName},
  // A letter taken back and typed anew; a commit that mends the word.
  {way: 'composed', name: 'Тест', steps: ['Т', 'Те', 'Тес', 'Тесь', 'Тес', 'Тест'], shows: 'name'},
  {way: 'composed', name: 'Тест', steps: ['Т', 'Те', 'Тес', 'Тесь'], shows: 'name'},
];

async function onScreenTyping() {
  const browser = await launch(path.join(workDir, 'profile-on-screen-typing'));
  const page = await openPage(browser, baseUrl + '?words=fixture.LET');
  const client = await page.createCDPSession();
  const toNameScreen = async () => {
    await page.reload({waitUntil: 'load'});
    await expectPage(page, 'title');
    await page.evaluate(() => document.getElementById('touch-keys').focus());
    await sleep(1000);  // the other pictures load while the title shows
    await press(page, 'Space');
    await expectPage(page, 'instructions');
    await press(page, 'Space');
    await sleep(800);
  };

  await toNameScreen();
  for (const letter of 'Anna') await press(page, letter);
  await sleep(800);
  const shot = await page.evaluate(() => document.getElementById('game').toDataURL('image/png'));
  fs.writeFileSync(path.join(workDir, 'ref', kLatinName + '.png'), Buffer.from(shot.split(',')[1], 'base64'));

  for (const c of kOnScreenTypingCases) {
    const type = (text, steps) => typeOnScreen(client, c.way, text, steps);
    const what = `"${c.name}" ${c.way}` + (c.steps ? ' as ' + c.steps.join(' ') : '');
    await toNameScreen();
    await type(c.name, c.steps);
    if (!(await showsPage(page, c.shows, [], kStepTimeoutMs))) {
      await page.screenshot({path: path.join(workDir, 'failed-typing.png')});
      fail(`the name ${what} is not shown as typed by keys`);
    }
    ok(`the name ${what} is shown as typed by keys`);
    if (!c.round) continue;
    await page.keyboard.press('Enter');
    await sleep(800);
    await type('1');
    await expectPage(page, 'level');
    await page.keyboard.press('Enter');
    await expectPage(page, 'round', kRoundMasks);
    await sleep(500);
    await type('äbcd');
    if (!(await showsPage(page, 'round1_won', kAllButEchoAndRoundScore, kStepTimeoutMs))) {
      await page.screenshot({path: path.join(workDir, 'failed-typing-round.png')});
      fail(`the round's letters "äbcd" ${c.way} are not shown as typed by keys`);
    }
    ok(`the round won by "äbcd" ${c.way} shows the letters and the score as typed by keys`);
  }
  await browser.close();
}

// ------------------------------------------------------------ tabs

// The names in a stored results table.
function namesIn(storedBase64) {
  const bytes = Buffer.from(storedBase64 || '', 'base64');
  const names = [];
  for (let at = 0; at + 20 <= bytes.length && at < 320; at += 20)
    if ((bytes[at + 18] | bytes[at + 19] << 8) !== 0xFFFF) names.push(bytes.subarray(at + 1, at + 1 + bytes[at]).toString('latin1'));
  return names;
}

// The rows of the results table, whose names differ from tab to tab.
const kTableRows = [[166, 70, 500, 230]];

async function twoTabs() {
  const browser = await launch(path.join(workDir, 'profile-tabs'));
  const names = ['Anna', 'Boris', 'Vera'];
  const pages = [];
  // Each in a window of its own: a hidden tab draws nothing.
  for (const name of names) pages.push(await openPage(browser, baseUrl + '?words=fixture.LET', undefined, 'window'));
  // All three play at once, each up to "play again?".
  await Promise.all(pages.map(async (page, i) => {
    await startGame(page, false, async (p) => {
      for (const letter of names[i]) await press(p, letter);
    });
    await sleep(1500);
    await playRounds(page);
    await expectPage(page, 'results', kTableRows);
    await press(page, 'Enter');
    await expectPage(page, 'play_again', kTableRows);
  }));
  // They end first, third, second: of Anna and Boris the earlier tab
  // ends first, of Boris and Vera the later one.
  const ended = [];
  for (const i of [0, 2, 1]) {
    await press(pages[i], 'ArrowDown');
    await press(pages[i], 'Enter');
    await pages[i].waitForFunction(() => window.synStored === true, {timeout: kStepTimeoutMs});
    ended.push(names[i]);
    const stored = namesIn(await storedResults(pages[i]));
    for (const name of ended)
      if (!stored.includes(name)) fail(`after ${ended.join(', ')} ended the stored table lacks ${name}: ${stored}`);
    ok(`after ${ended.join(', ')} ended the stored table holds ${stored.join(', ')}`);
  }
  const fresh = await openPage(browser, baseUrl);
  await fresh.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  const inGame = await fresh.evaluate(() => Array.from(window.Module.FS.readFile('/game/STAT_SYN.dat')));
  const shown = namesIn(Buffer.from(inGame).toString('base64'));
  if (!names.every((n) => shown.includes(n))) fail('a tab opened afterwards has the table ' + shown);
  ok('a tab opened afterwards starts from all three totals');
  await browser.close();
}

// ------------------------------------------------------------ offline

async function offline() {
  const browser = await launch(path.join(workDir, 'profile-offline'));
  const page = await openPage(browser, baseUrl);
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  // The test list kept as the player's own, so that no file beyond the page is needed.
  const reloaded = page.waitForNavigation({waitUntil: 'load'});
  await (await page.$('#word-list-file')).uploadFile(path.join(workDir, 'fixture_words.txt'));
  await reloaded;
  const worker = await page.evaluate(async () => {
    const active = (await navigator.serviceWorker.ready).active;
    if (active.state !== 'activated')
      await new Promise((done) => active.addEventListener('statechange', () => active.state === 'activated' && done()));
    return {active: active.state, caches: await caches.keys()};
  });
  // A page whose loading began while the worker was still being installed
  // may stay outside it (its claim can come before the page exists); every
  // page loaded after is kept by it.
  if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) {
    ok('the page loaded while the worker was installed: loaded again');
    await page.reload({waitUntil: 'load'});
  }
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: kStepTimeoutMs});
  ok(`the service worker keeps the page (${worker.active}, cache ${worker.caches})`);
  const client = await page.createCDPSession();
  const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) fail('the page cannot be installed: ' + JSON.stringify(installabilityErrors));
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  const icons = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).join(', ');
  if (manifest.name !== 'Синонимы' || icons !== '192x192 any, 512x512 any, 512x512 maskable')
    fail('the manifest names ' + manifest.name + ', ' + icons);
  if (manifest.id !== './' || !manifest.categories.includes('education'))
    fail(`the manifest's id is ${manifest.id} and its categories ${manifest.categories}`);
  // Each picture the size the manifest says; the maskable icon opaque to its
  // corners, the launcher's shape being cut out of it.
  const pictures = await page.evaluate(async (entries) => Promise.all(entries.map(async (entry) => {
    const image = new Image();
    image.src = entry.src;
    await image.decode();
    const canvas = new OffscreenCanvas(image.naturalWidth, image.naturalHeight);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return {...entry, found: `${image.naturalWidth}x${image.naturalHeight}`,
            cornerAlpha: context.getImageData(0, 0, 1, 1).data[3]};
  })), [...manifest.icons, ...manifest.screenshots]);
  const wrong = pictures.filter((p) => p.found !== p.sizes || (p.purpose === 'maskable' && p.cornerAlpha !== 255));
  if (wrong.length) fail('pictures of the manifest are not what it says: ' + JSON.stringify(wrong));
  const forms = manifest.screenshots.map((p) => p.form_factor).sort().join();
  if (forms !== 'narrow,wide') fail('the manifest\'s screenshots are for ' + forms);
  ok(`the browser finds the page installable, as "${manifest.name}" (id ${manifest.id}, ${manifest.categories}) ` +
     `with icons of ${icons} and screenshots ${manifest.screenshots.map((p) => p.sizes)}`);
  await page.setOfflineMode(true);
  await page.reload({waitUntil: 'load'});
  await startGame(page, true);
  await expectPage(page, 'round', kRoundMasks);
  await winRound(page, 1, false);
  ok('offline, the reloaded page shows the title and a round plays');
  await browser.close();
}

// The files of the page the server has sent since the log was LOGGED
// characters long, each with the number of times (from the server's log,
// which run_web_test.sh keeps in the work folder). A 304 (the browser's check
// that what it has is still the file, here of the page's icon) sends none.
const serverLog = () => fs.readFileSync(path.join(workDir, 'server.log'), 'utf8');
function requestsSeen(logged) {
  const seen = new Map();
  for (const m of serverLog().slice(logged).matchAll(/"GET ([^ ?"]+)[^ "]* HTTP[^"]*" 200 /g))
    seen.set(m[1], (seen.get(m[1]) || 0) + 1);
  return seen;
}

// A first visit brings each file once: the worker keeps what the page loaded
// and fetches only the files the page did not need ('./' and index.html
// being one file).
async function firstVisit() {
  const logged = serverLog().length;  // the server's own check that it answers
  const browser = await launch(path.join(workDir, 'profile-first-visit'));
  const page = await openPage(browser, baseUrl);
  await expectPage(page, 'title');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: kStepTimeoutMs});
  const kept = await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    return (await cache.keys()).map((r) => new URL(r.url).pathname);
  });
  await browser.close();
  const listed = [...fs.readFileSync(path.join(workDir, 'site', 'sw.js'), 'utf8').matchAll(/'([^']+)': '[0-9a-f]{64}'/g)]
      .map((m) => '/' + m[1].replace(/^\.\//, ''));
  const seen = requestsSeen(logged);
  const twice = [...seen].filter(([, n]) => n > 1).map(([file, n]) => `${file} ${n} times`);
  if (twice.length) fail('a first visit fetched files more than once: ' + twice.join(', '));
  // Of the two programs, this browser (which has WebAssembly SIMD) runs and
  // keeps synonyms-simd.wasm; the other is neither sent nor kept. The server
  // here sends the files uncompressed, so the program travels as the build's
  // gzip form, synonyms-simd.wasm.gz, which the page and the worker unpack,
  // and so does the game's data file.
  const other = '/synonyms.wasm', program = '/synonyms-simd.wasm';
  if (seen.get(other) || seen.get(other + '.gz') || kept.includes(other))
    fail(`a first visit brought ${other}, the program it does not run`);
  for (const packed of [program, '/synonyms.data']) {
    if (!seen.get(packed + '.gz') || seen.get(packed)) fail(`${packed} did not travel as ${packed}.gz alone`);
  }
  const files = listed.filter((f) => f !== '/' && f !== other);
  const missing = files.filter((f) => !kept.includes(f));
  if (missing.length || !kept.includes('/')) fail('the worker keeps no ' + missing.join(', '));
  const index = (seen.get('/') || 0) + (seen.get('/index.html') || 0);
  const unsent = files.filter((f) => f !== '/index.html' && !seen.get(f) && !seen.get(f + '.gz'));
  if (index !== 1 || unsent.length) fail(`the server sent the page ${index} times, and never ${unsent}`);
  ok(`a first visit sends each of the ${seen.size} files once, and the worker keeps all ${listed.length} ` +
     `but ${other}`);
}

// The headers docs/HOSTING.md gives a host to send with every file.
function hostingHeaders() {
  const text = fs.readFileSync(path.join(kSourceRoot, 'docs/HOSTING.md'), 'utf8');
  const headers = {};
  for (const m of text.matchAll(/^ {4}(Content-Security-Policy|Cache-Control): (.+)$/gm)) headers[m[1]] = m[2];
  if (Object.keys(headers).length !== 2) fail('docs/HOSTING.md gives the headers ' + JSON.stringify(headers));
  return headers;
}

// The page served with the headers the hosting notes give: the policy
// breaks nothing on the game's page, with the worker and without, nor on
// the editor's; and each file still travels once.
async function hosting() {
  const headers = hostingHeaders();
  const server = await serveSite(path.join(workDir, 'site'), {headers});
  const browser = await launch(path.join(workDir, 'profile-hosting'));
  const watch = (page) => page.evaluateOnNewDocument(() => {
    window.synViolations = [];
    document.addEventListener('securitypolicyviolation',
                              (e) => window.synViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  const expectNoViolations = async (page, where) => {
    const found = await page.evaluate(() => window.synViolations);
    if (found.length) fail(`${where}: the policy was violated: ${found.join(', ')}`);
    ok(`${where}: no violation of the policy`);
  };
  const page = await openPage(browser, server.url, watch);
  await expectPage(page, 'title');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: kStepTimeoutMs});
  await expectNoViolations(page, 'the first visit, to the title');
  const twice = server.stats.requests.filter((name, i, all) => all.indexOf(name) !== i);
  if (twice.length) fail('with the hosting notes\' headers, a first visit sent again ' + twice);
  ok(`with the hosting notes' headers, each of the ${server.stats.requests.length} files was sent once`);
  await page.reload({waitUntil: 'load'});
  await startGame(page, true);
  await expectPage(page, 'round', kRoundMasks);
  await expectNoViolations(page, 'from the worker, to a round');
  const editor = await openPage(browser, server.url + 'editor.html', watch);
  await editor.waitForFunction(() => window.synEditorReady === true, {timeout: kStepTimeoutMs});
  await expectNoViolations(editor, 'the editor');
  await browser.close();
  await server.close();
}

// ------------------------------------------------------------ the two programs

// As a browser without WebAssembly SIMD: it validates no module whose types
// hold the v128 value type (0x7b), as the page's check of SIMD has.
function withoutSimd() {
  const validate = WebAssembly.validate;
  const hasVectorType = (bytes) => {
    const b = new Uint8Array(bytes instanceof ArrayBuffer ? bytes : bytes.buffer);
    for (let at = 8; at < b.length;) {
      const id = b[at++];
      let size = 0;
      for (let shift = 0; ; shift += 7) {
        const byte = b[at++];
        size |= (byte & 0x7f) << shift;
        if (byte < 0x80) break;
      }
      if (id === 1 && b.subarray(at, at + size).includes(0x7b)) return true;
      at += size;
    }
    return false;
  };
  WebAssembly.validate = (bytes) => !hasVectorType(bytes) && validate(bytes);
}

// The program files the page fetched, and a digest of the canvas's bytes
// with the masked rectangles (inclusive corners) blanked.
const programsFetched = (page) => page.evaluate(() => performance.getEntriesByType('resource')
    .map((e) => new URL(e.name).pathname.slice(1)).filter((name) => /\.wasm(\.gz)?$/.test(name)));
async function canvasDigest(page, masks) {
  const rgba = await page.evaluate((masks) => {
    const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById('game'));
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    for (const [x0, y0, x1, y1] of masks) {
      for (let y = y0; y <= y1; ++y) image.data.fill(0, (y * canvas.width + x0) * 4, (y * canvas.width + x1 + 1) * 4);
    }
    return Array.from(image.data, (v) => String.fromCharCode(v)).join('');
  }, masks);
  return createHash('sha256').update(Buffer.from(rgba, 'latin1')).digest('hex');
}

// The browser with SIMD is served gzip (made as each file is sent), and
// fetches the program itself; the other is served the files uncompressed, as
// scripts/web.sh serves them, and fetches the program's gzip form, which the
// page unpacks. Served uncompressed with the page's last lines held back
// until after the program's choice ran, the browser with SIMD still fetches
// the gzip form: the choice waits for the page's sizes.
async function programs() {
  const digests = [];
  const gzipServer = await serveSite(path.join(workDir, 'site'), {gzip: true});
  const heldServer = await serveSite(path.join(workDir, 'site'),
                                     {holdBack: {name: '/index.html', after: 'program.js"></script>', ms: 400}});
  for (const [simd, program, url, sent] of [[true, 'synonyms-simd.wasm', gzipServer.url, 'synonyms-simd.wasm'],
                                            [false, 'synonyms.wasm', baseUrl, 'synonyms.wasm.gz'],
                                            [true, 'synonyms-simd.wasm', heldServer.url, 'synonyms-simd.wasm.gz']]) {
    const kind = simd ? 'with SIMD' : 'without SIMD';
    const browser = await launch(path.join(workDir, `profile-programs-${digests.length}`));
    const page = await openPage(browser, url + '?words=fixture.LET',
                                simd ? async () => {} : (p) => p.evaluateOnNewDocument(withoutSimd));
    await expectPage(page, 'title');
    const title = await canvasDigest(page, []);
    const fetched = await programsFetched(page);
    const chosen = await page.evaluate(() => Syn.program.file);
    if (chosen !== program || fetched.join() !== sent)
      fail(`a browser ${kind} chose ${chosen} and fetched ${fetched.join(', ') || 'no program'}, not ${sent} alone`);
    ok(`a browser ${kind} fetches ${sent} alone and runs ${program}`);
    await startGame(page, true);
    await expectPage(page, 'round', kRoundMasks);
    const round = await canvasDigest(page, kRoundMasks);
    await winRound(page, 1, false);
    ok(`${program}: the title and the round board are the replay's, and a round is won`);
    digests.push({program, title, round});
    await browser.close();
  }
  await gzipServer.close();
  await heldServer.close();
  const [a, b] = digests;
  if (a.title !== b.title || a.round !== b.round) fail('the two programs drew different bytes: ' + JSON.stringify(digests));
  ok(`the title and the round board of both programs are the same bytes (${a.title.slice(0, 12)}, ` +
     `${a.round.slice(0, 12)})`);
}

// ------------------------------------------------------------ failures

async function expectLoadFailure(page, where) {
  const started = Date.now();
  await page.waitForSelector('#load-failed:not([hidden])', {timeout: 5000}).catch(() => {});
  const text = await page.$eval('#load-failed', (e) => (e.hidden ? '' : e.textContent));
  if (!/http:\/\//.test(text) || !/python3 -m http\.server/.test(text) || !/Откройте/.test(text))
    fail(`${where}: no message naming http within 5 s`);
  ok(`${where}: the page says within ${((Date.now() - started) / 1000).toFixed(1)} s: ` +
     (await page.$eval('#load-failed-what', (e) => e.textContent)));
}

async function loadFailures() {
  const browser = await launch(path.join(workDir, 'profile-failures'));
  let page = await openPage(browser, 'file://' + path.join(workDir, 'site', 'index.html'));
  await expectLoadFailure(page, 'opened from disk');
  await page.close();

  // The program this browser runs, and its gzip form.
  const wasm = ['synonyms-simd.wasm', 'synonyms-simd.wasm.gz'].map((f) => path.join(workDir, 'site', f));
  for (const f of wasm) fs.renameSync(f, f + '.away');
  page = await openPage(browser, baseUrl);
  await expectLoadFailure(page, 'without synonyms-simd.wasm');
  await page.close();
  for (const f of wasm) fs.renameSync(f + '.away', f);

  page = await openPage(browser, baseUrl);
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  const huge = path.join(workDir, 'huge_words.txt');
  fs.writeFileSync(huge, '');
  fs.truncateSync(huge, 300 * 1000 * 1000);  // sparse: nothing is written
  const errorsBefore = pageErrors;
  await (await page.$('#word-list-file')).uploadFile(huge);
  await page.waitForSelector('#list-problems:not([hidden])', {timeout: kStepTimeoutMs});
  const lines = (await page.$eval('#list-problem-lines', (e) => e.textContent)).split('\n');
  fs.rmSync(huge);
  if (lines.length !== 1 || !/300000000/.test(lines[0])) fail('the 300 MB list gave: ' + lines.join(' | '));
  if (pageErrors !== errorsBefore) fail('the 300 MB list raised a page error');
  ok('a 300 MB list is refused by its size, with one message: ' + lines[0]);
  await browser.close();
}

// ------------------------------------------------------------ play links

// The page opened with a list carried by the fragment (DATA already in
// base64url); the lines it shows of the list's problems once the game is loaded.
async function linkProblems(browser, data, before) {
  const page = await openPage(browser, baseUrl + '#name=link.txt&list=' + data, before);
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  const lines = await page.$eval('#list-problems', (e) => (e.hidden ? '' : e.querySelector('#list-problem-lines').textContent));
  const inUse = await page.$eval('#list-in-use', (e) => e.textContent);
  return {page, lines: lines.split('\n').filter(Boolean), inUse};
}

async function listLinks() {
  const browser = await launch(path.join(workDir, 'profile-links'));
  const limit = 1 << 20;  // the largest list the word-list tool reads

  // 64 MiB of zeros packed into 64 KB. What the page takes out of its
  // inflater is counted on the way.
  const bomb = zlib.deflateRawSync(Buffer.alloc(64 << 20)).toString('base64url');
  const countInflated = (page) => page.evaluateOnNewDocument(() => {
    const Native = window.DecompressionStream;
    window.synInflated = 0;
    window.DecompressionStream = function (format) {
      const inner = new Native(format);
      const counter = new TransformStream({transform(chunk, out) {
        window.synInflated += chunk.length;
        out.enqueue(chunk);
      }});
      inner.readable.pipeTo(counter.writable).catch(() => {});
      return {writable: inner.writable, readable: counter.readable};
    };
  });
  const errorsBefore = pageErrors;
  const bombed = await linkProblems(browser, bomb, countInflated);
  const inflated = await bombed.page.evaluate(() => window.synInflated);
  if (inflated > 4 * limit) fail(`the bomb was unpacked to ${inflated} bytes before it was refused`);
  if (bombed.lines.length !== 1 || !bombed.lines[0].includes(`more than ${limit} bytes`) || !/[а-я]/.test(bombed.lines[0]))
    fail(`the bomb (${bomb.length} characters) gave: ${bombed.lines.join(' | ')}`);
  if (pageErrors !== errorsBefore) fail('the bomb raised a page error');
  await expectPage(bombed.page, 'title');
  ok(`a bomb of ${bomb.length} characters is refused after ${inflated} bytes unpacked: ${bombed.lines[0]}`);
  await bombed.page.close();

  // A good link cut short: where base64 cannot end, and at a whole group of
  // four characters, which leaves the packed list without its end.
  const good = zlib.deflateRawSync(fs.readFileSync(path.join(workDir, 'fixture_words.txt'))).toString('base64url');
  const whole = await linkProblems(browser, good);
  if (whole.lines.length || !whole.inUse.includes('link.txt')) fail('the whole link does not play: ' + whole.lines);
  await whole.page.close();
  for (const [what, length] of [['mid-group', 4 * 40 + 1], ['at a group', 4 * 40]]) {
    const technical = [];
    const cut = await linkProblems(browser, good.slice(0, length), async (page) => {
      page.on('console', (message) => technical.push(message.text()));
    });
    const [russian, english] = (cut.lines[0] || '').split(' · ');
    if (cut.lines.length !== 1 || !/^link\.txt:-: [а-яё]/i.test(russian) || !/^the link/.test(english || ''))
      fail(`a link cut ${what} gave: ${cut.lines.join(' | ')}`);
    if (/\(|Error|fetch/i.test(cut.lines[0])) fail(`a link cut ${what} shows the browser's text: ${cut.lines[0]}`);
    if (cut.inUse) fail(`a link cut ${what} left a list in use: ${cut.inUse}`);
    await expectPage(cut.page, 'title');
    ok(`a link cut ${what} is refused: ${cut.lines[0]} (console: ${technical.filter((t) => /link/.test(t)).join(' ')})`);
    await cut.page.close();
  }
  await browser.close();
}

// ------------------------------------------------------------ site updates

const kSourceRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const cacheOf = (site) => fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/'(synonyms-[0-9a-f]+)'/)[1];

// The site's next version as the build makes one: two of its files changed
// (the page marks its body) and the worker made again for them.
function nextVersion(site, next) {
  fs.cpSync(site, next, {recursive: true});
  const index = path.join(next, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<body>', '<body data-version="next">'));
  fs.appendFileSync(path.join(next, 'page.css'), '\n/* the next version */\n');
  const files = [...fs.readFileSync(path.join(site, 'sw.js'), 'utf8').matchAll(/'([^'/]+)': '[0-9a-f]{64}'/g)]
      .map((m) => m[1]);
  if (!files.includes('page.css')) fail('the worker lists no page.css: ' + files);
  execFileSync('cmake', ['-DSITE=' + next, '-DFILES=' + files.join(';'),
                         '-DTEMPLATE=' + path.join(kSourceRoot, 'frontends/web/site/sw.js.in'),
                         '-P', path.join(kSourceRoot, 'frontends/web/site_version.cmake')]);
}

// Waits until no worker is being installed, then asks for an update: the
// new worker's last state ('redundant' when its installation failed), or
// 'unchanged' when the worker on the server is the one installed.
async function updateWorker(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    while (registration.installing) await new Promise((done) => setTimeout(done, 100));
    const found = new Promise((done) => registration.addEventListener('updatefound', () => done(registration.installing)));
    await registration.update().catch(() => {});
    const worker = await Promise.race([found, new Promise((done) => setTimeout(() => done(null), 2000))]);
    if (!worker) return 'unchanged';
    while (worker.state !== 'redundant' && worker.state !== 'activated')
      await new Promise((done) => worker.addEventListener('statechange', done, {once: true}));
    return worker.state;
  });
}

// The version the page shows and the caches it has, after a reload.
async function servedVersion(page) {
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  return page.evaluate(async () => ({version: document.body.dataset.version || 'first', caches: await caches.keys(),
                                     controlled: navigator.serviceWorker.controller !== null}));
}

async function siteUpdate() {
  const site = path.join(workDir, 'site'), next = path.join(workDir, 'site-next');
  nextVersion(site, next);
  const firstCache = cacheOf(site), nextCache = cacheOf(next);
  const browser = await launch(path.join(workDir, 'profile-update'));
  const page = await openPage(browser, baseUrl);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: kStepTimeoutMs});
  const expectServed = async (when, version, cache) => {
    const served = await servedVersion(page);
    if (served.version !== version || served.caches.join() !== cache || !served.controlled)
      fail(`${when}: served ${JSON.stringify(served)}, not the ${version} version from ${cache}`);
    ok(`${when}: the ${version} version is served from ${cache}`);
  };
  await expectServed('after the first visit', 'first', firstCache);

  // Half uploaded: the new worker and page, the old page.css.
  for (const file of ['sw.js', 'index.html']) fs.copyFileSync(path.join(next, file), path.join(site, file));
  const halfway = await updateWorker(page);
  if (halfway !== 'redundant') fail(`the worker of a half uploaded version was installed (${halfway})`);
  ok('the worker of a half uploaded version is not installed');
  await expectServed('online, the upload half done', 'first', firstCache);
  await page.setOfflineMode(true);
  await expectServed('offline, the upload half done', 'first', firstCache);
  await expectPage(page, 'title');
  await page.setOfflineMode(false);

  // The upload finished.
  fs.copyFileSync(path.join(next, 'page.css'), path.join(site, 'page.css'));
  const halfShown = await page.$eval('#update-ready', (e) => !e.hidden);
  const whole = await updateWorker(page);
  if (whole !== 'activated') fail(`the worker of the whole upload ended ${whole}`);
  const notice = await page.waitForSelector('#update-ready:not([hidden])', {timeout: kStepTimeoutMs})
      .then((e) => e.evaluate((n) => n.textContent.replace(/\s+/g, ' ').trim()), () => '');
  if (halfShown || !/новая версия/.test(notice) || !/new version/.test(notice))
    fail(`the page told of a new version: half uploaded ${halfShown}, whole "${notice}"`);
  ok('the page says a new version is ready once it is installed, not before: ' + notice);
  await expectServed('online, the upload whole', 'next', nextCache);
  await page.setOfflineMode(true);
  await expectServed('offline, the upload whole', 'next', nextCache);
  await expectPage(page, 'title');
  await browser.close();
}

const scenarios = {'whole-game': wholeGame, 'close-at-results': closeAtResults, 'own-list': ownList,
                   'firefox-round': firefoxRound, 'phone': phone, 'two-tabs': twoTabs, 'offline': offline,
                   'load-failures': loadFailures, 'list-menu': listMenu, 'practice': practice, 'editor': editor,
                   'list-links': listLinks, 'site-update': siteUpdate, 'first-visit': firstVisit,
                   'hosting': hosting, 'programs': programs};
scenarios['on-screen-typing'] = onScreenTyping;
scenarios['editor-print'] = editorPrint;
if (!scenarios[scenario]) fail('unknown scenario ' + scenario);
scenarios[scenario]().then(() => {
  console.log('PASS');
  process.exit(0);
}, (error) => fail(error.stack || String(error)));
