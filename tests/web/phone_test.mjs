// The page on phones and tablets in headless Chromium, driven by puppeteer-core
// (run_web_test.sh serves the page): touch screens emulated by the viewport
// (isMobile, hasTouch), taps as real touch events (Input.dispatchTouchEvent),
// the screen's orientation through the viewport's emulation.
//
//   node phone_test.mjs SCENARIO URL WORK_DIR
//
// SCENARIO:
//   phone-refusal     a refused word list is told where the game is, in
//                     Russian and English, on a desktop, a phone held either
//                     way and a tablet
//   phone-widths      nothing is wider than the screen from 320 px up, held
//                     either way, the menu open too, nor after turns of the
//                     phone (the page's zoom stays 1); the installed app may
//                     be held either way
//   phone-full-screen full screen on a phone held sideways keeps the game
//                     beside its key bar and the menu at hand, the game no
//                     smaller; with the on-screen keyboard up every key's
//                     label fits its key
//   phone-round       a game on a phone held sideways: the caption beside
//                     the game and the screen reader's live region tell the
//                     word, each letter found, the last clock steps and at
//                     the end the answer and its meaning, not every step; the
//                     screen is kept awake in the game only; the key bar's
//                     F10 asks first; the menu gives the focus back to the
//                     on-screen keyboard's field
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {fail, ok, sleep, kStepTimeoutMs, emulateKeyboard, launchChromium, tooWide} from './browser_support.mjs';

const [scenario, baseUrl, workDir] = process.argv.slice(2);
const launch = (profileDir) => launchChromium(profileDir, ['--autoplay-policy=no-user-gesture-required']);
const kPhoneSideways = {width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3, isLandscape: true};
const kPhoneUpright = {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3};
const kTabletSideways = {width: 1180, height: 820, isMobile: true, hasTouch: true, deviceScaleFactor: 2,
                         isLandscape: true};
const kDesktop = {width: 1024, height: 900};


let pageErrors = 0;
// A page in a window of its own, on `viewport`, at `address` (relative to
// the page), once the game has started.
async function openPage(browser, viewport, address = '', before = null, type = 'window') {
  const page = await browser.newPage({type});
  page.on('pageerror', (error) => {
    ++pageErrors;
    console.log('page error: ' + error.message);
  });
  page.on('console', (message) => {
    if (message.type() === 'error') console.log('page: ' + message.text());
  });
  await page.setViewport(viewport);
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(baseUrl + address, {waitUntil: 'load'});
  await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  await sleep(300);
  return page;
}
const shoot = (page, name) => page.screenshot({path: path.join(workDir, name + '.png')});

const centreOf = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return {x: r.left + r.width / 2, y: r.top + r.height / 2};
});
const focusedId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
async function tap(page, selector) {
  const {x, y} = await centreOf(page, selector);
  await page.touchscreen.tap(x, y);
  await sleep(150);
}

// ------------------------------------------------------------ refusals

// Whether `selector` is seen: inside the visible area and not covered at its middle.
async function seen(page, selector) {
  return page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    const view = window.visualViewport;
    if (r.width === 0 || r.height === 0) return 'has no size';
    if (r.top < view.offsetTop - 0.5 || r.bottom > view.offsetTop + view.height + 0.5 || r.left < -0.5 ||
        r.right > view.width + 0.5)
      return `lies outside the visible area (${r.left},${r.top} to ${r.right},${r.bottom})`;
    const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return at && e.contains(at) ? '' : 'is covered by ' + (at ? at.tagName + '#' + at.id : 'nothing');
  });
}

async function phoneRefusal() {
  const browser = await launch(path.join(workDir, 'profile-refusal'));
  const layouts = [['desktop', kDesktop], ['phone sideways', kPhoneSideways], ['phone upright', kPhoneUpright],
                   ['tablet sideways', kTabletSideways]];
  for (const [what, viewport] of layouts) {
    const page = await openPage(browser, viewport, '?words=missing.LET');
    const shown = await page.$$eval('[role="alert"]', (alerts) => alerts.filter((e) => e.offsetParent !== null)
        .map((e) => ({id: e.id, text: e.textContent.replace(/\s+/g, ' ').trim()})));
    const notice = shown.find((a) => a.text.includes('missing.LET'));
    if (!notice) fail(`${what}: the refused list is told in no alert the player sees (${JSON.stringify(shown)})`);
    if (!/Список не принят/.test(notice.text) || !/refused/.test(notice.text) || !/[а-я].*·.*cannot be read/.test(notice.text))
      fail(`${what}: the refusal is not in Russian and English: ${notice.text}`);
    const where = await seen(page, '#' + notice.id);
    if (where) fail(`${what}: the refusal ${where}`);
    await shoot(page, 'refusal-' + what.replace(' ', '-'));
    ok(`${what}: the refusal is shown where the game is: ${notice.text}`);
    await page.close();
  }
  await browser.close();
}

// ------------------------------------------------------------ widths

const kPhoneSizes = [[320, 568], [360, 740], [390, 844], [412, 915]];

async function phoneWidths() {
  const browser = await launch(path.join(workDir, 'profile-widths'));
  const manifest = await (await fetch(baseUrl + 'manifest.webmanifest')).json();
  if (manifest.orientation !== 'any') fail(`the installed app is held only ${manifest.orientation}`);
  ok('the installed app may be held either way');

  const page = await openPage(browser, {...kPhoneUpright, width: 320, height: 568});
  const expectFits = async (what) => {
    const wide = await tooWide(page);
    if (wide.found.length) {
      await shoot(page, 'too-wide');
      fail(`${what}: wider than the ${wide.width} px screen: ${wide.found.join('; ')}`);
    }
    if (Math.abs(wide.scale - 1) > 0.001) fail(`${what}: the page is zoomed to ${wide.scale}`);
  };
  for (const [short, long] of kPhoneSizes) {
    await page.setViewport({...kPhoneUpright, width: short, height: long});
    await sleep(300);
    await expectFits(`upright at ${short} px`);
    if (short === 320) await shoot(page, 'upright-320');
    await page.setViewport({...kPhoneSideways, width: long, height: short});
    await sleep(300);
    await expectFits(`sideways at ${long} x ${short} px`);
    await tap(page, '#menu-open');
    await expectFits(`sideways at ${long} x ${short} px, the menu open`);
    if (short === 320) await shoot(page, 'sideways-menu-568');
    await tap(page, '#menu-close');
    ok(`a phone of ${short} x ${long} px: nothing wider than the screen either way, the menu open too`);
  }
  // A 390 px phone turned again and again.
  for (let turn = 1; turn <= 6; ++turn) {
    const sideways = turn % 2 === 1;
    await page.setViewport(sideways ? kPhoneSideways : kPhoneUpright);
    await sleep(400);
    await expectFits(`after ${turn} turns`);
  }
  ok('after six turns of a 390 px phone the page is as wide as the screen, at zoom 1');
  await browser.close();
}

// ------------------------------------------------------------ full screen, key labels

// The canvas's height and whether the page is laid out for a phone held
// sideways, its menu button at hand.
async function phoneLayout(page) {
  return page.evaluate(() => {
    const body = document.body.classList;
    const menu = document.getElementById('menu-open').getBoundingClientRect();
    return {height: document.getElementById('game').getBoundingClientRect().height,
            sideways: body.contains('compact') && body.contains('sideways'), menu: menu.width > 0 && menu.height > 0,
            fullScreen: document.fullscreenElement !== null};
  });
}

// The key bar's keys whose label reaches past the key, or that reach past
// the visible area.
async function spilledLabels(page) {
  return page.$$eval('#key-bar button', (buttons) => buttons.filter((b) => {
    const key = b.getBoundingClientRect();
    const view = window.visualViewport;
    if (key.top < view.offsetTop - 0.5 || key.bottom > view.offsetTop + view.height + 0.5) return true;
    const range = document.createRange();
    range.selectNodeContents(b);
    return [...range.getClientRects()].some((r) => r.width > 0 && (r.left < key.left - 0.5 || r.right > key.right + 0.5 ||
                                                                   r.top < key.top - 0.5 || r.bottom > key.bottom + 0.5));
  }).map((b) => b.textContent.replace(/\s+/g, ' ').trim()));
}

async function phoneFullScreen() {
  const browser = await launch(path.join(workDir, 'profile-full-screen'));
  const page = await openPage(browser, kPhoneSideways);
  const before = await phoneLayout(page);
  if (!before.sideways || !before.menu) fail('a phone held sideways is not laid out for it: ' + JSON.stringify(before));
  await tap(page, '#menu-open');
  await tap(page, '#full-screen');
  await sleep(500);
  const full = await phoneLayout(page);
  await shoot(page, 'full-screen');
  if (!full.fullScreen) fail('"Во весь экран" left the page as it was');
  if (!full.sideways || !full.menu)
    fail('in full screen the page left its layout for a phone held sideways: ' + JSON.stringify(full));
  if (full.height < before.height - 0.5) fail(`full screen made the game smaller: ${before.height} to ${full.height} px high`);
  await tap(page, '#menu-open');
  const menu = await seen(page, '#menu-close');
  if (menu) fail('in full screen the menu ' + menu);
  await tap(page, '#menu-close');
  ok(`full screen keeps the game beside its key bar, ${full.height.toFixed(0)} px high (${before.height.toFixed(0)} before), ` +
     'and the menu at hand');
  await page.evaluate(() => document.exitFullscreen());
  await sleep(300);

  for (const visible of [390, 250, 176, 150]) {
    await emulateKeyboard(page, visible);
    const spilled = await spilledLabels(page);
    if (visible === 176) await shoot(page, 'key-bar-176');
    if (spilled.length) {
      await shoot(page, 'spilled-' + visible);
      fail(`with ${visible} px visible these key labels spill out of their keys: ${spilled.join(' | ')}`);
    }
  }
  ok('every key label fits its key with 390, 250, 176 and 150 px visible');
  await browser.close();
}

// ------------------------------------------------------------ a game on a phone

// A list whose clock runs out in about six seconds at level 1; every
// synonym is made of ä b c d, each entry's meaning names it.
const kQuickWords = ['Eins', 'Zwei', 'Drei', 'Vier', 'Fuenf', 'Sechs', 'Sieben', 'Acht', 'Neun', 'Zehn', 'Elf',
                     'Zwoelf'];
const kQuickSynonyms = ['äbcd', 'äbdc', 'äcbd', 'äcdb', 'ädbc', 'ädcb', 'bäcd', 'bädc', 'bcäd', 'bcdä', 'bdäc', 'bdcä'];
const kQuickMeanings = ['один', 'два', 'три', 'четыре', 'пять', 'шесть', 'семь', 'восемь', 'девять', 'десять',
                        'одиннадцать', 'двенадцать'];
function writeQuickList() {
  const lines = ['base time: 24', ''];
  kQuickWords.forEach((word, i) => lines.push(`${word} * ${kQuickSynonyms[i]} * ${kQuickMeanings[i]}`));
  fs.writeFileSync(path.join(workDir, 'site', 'quick_words.txt'), lines.join('\n') + '\n');
}

// Before the page's scripts: each screen wake lock taken and let go is
// counted, and each text the live region is given is kept with the caption
// as it then stands.
function recordLocksAndWords() {
  window.synTestLocks = {taken: 0, released: 0, sentinels: []};
  if (navigator.wakeLock) {
    const request = navigator.wakeLock.request.bind(navigator.wakeLock);
    navigator.wakeLock.request = async (type) => {
      const sentinel = await request(type);
      ++window.synTestLocks.taken;
      window.synTestLocks.sentinels.push(sentinel);
      sentinel.addEventListener('release', () => ++window.synTestLocks.released);
      return sentinel;
    };
  }
  window.synTestSaid = [];
  document.addEventListener('DOMContentLoaded', () => {
    const said = document.getElementById('caption-said');
    new MutationObserver(() => {
      if (said.textContent) window.synTestSaid.push(said.textContent);
    }).observe(said, {childList: true, characterData: true, subtree: true});
  });
}
const locksHeld = (page) => page.evaluate(() => window.synTestLocks.sentinels.filter((s) => !s.released).length);
async function expectLocks(page, held, when) {
  await sleep(300);
  const now = await locksHeld(page);
  if (now !== held) fail(`${when}: ${now} screen wake locks held, not ${held}`);
  ok(`${when}: ${held ? 'the screen is kept awake' : 'no screen wake lock is held'}`);
}

const captionOf = (page) => page.evaluate(() => Object.fromEntries(
    ['word', 'letters', 'steps', 'answer', 'meaning', 'said'].map((k) => [k, document.getElementById('caption-' + k).textContent])));
async function waitForCaption(page, test, what, ms = kStepTimeoutMs) {
  const deadline = Date.now() + ms;
  for (;;) {
    const caption = await captionOf(page);
    if (test(caption)) return caption;
    if (Date.now() > deadline) {
      await shoot(page, 'failed-caption');
      fail(`the caption never showed ${what}: ${JSON.stringify(caption)}`);
    }
    await sleep(100);
  }
}

// The key presses the page has given the game so far.
async function keysGiven(page) {
  return page.evaluate(() => {
    if (window.synTestKeys === undefined) {
      window.synTestKeys = 0;
      let entry = Module._syn_key_down;
      const counted = (...args) => {
        ++window.synTestKeys;
        return entry(...args);
      };
      Object.defineProperty(Module, '_syn_key_down', {get: () => counted, set: (f) => { entry = f; }});
    }
    return window.synTestKeys;
  });
}

async function phoneRound() {
  writeQuickList();
  const browser = await launch(path.join(workDir, 'profile-round'));
  const client = await browser.target().createCDPSession();
  await client.send('Browser.grantPermissions', {origin: new URL(baseUrl).origin, permissions: ['wakeLockScreen']});
  const page = await openPage(browser, kPhoneSideways, '?words=quick_words.txt', recordLocksAndWords, 'tab');
  const input = await page.createCDPSession();
  const insert = async (text) => {
    await input.send('Input.insertText', {text});
    await sleep(80);
  };
  const bar = (code) => tap(page, `#key-bar button[data-${code.length > 1 ? 'code' : 'key'}="${code}"]`);
  await sleep(1500);
  await expectLocks(page, 0, 'on the title');
  await tap(page, '#game');
  await sleep(400);
  if (await focusedId(page) !== 'touch-keys') fail('a tap on the game left the focus on ' + await focusedId(page));
  for (const [text, ms] of [[' ', 1500], [' ', 1000], ['Тест', 800]]) {
    await insert(text);
    await sleep(ms);
  }
  await bar('Enter');
  await sleep(800);
  await insert('1');
  await sleep(500);
  await bar('Enter');

  // Round 1: the word, a letter found, the clock run out.
  const start = await waitForCaption(page, (c) => c.word !== '', 'a round\'s word');
  const entry = kQuickWords.indexOf(start.word);
  if (entry < 0) fail('the caption shows a word the list lacks: ' + start.word);
  const synonym = kQuickSynonyms[entry];
  if (start.letters !== synonym[0] + ' _ _ _' || !/^Осталось (19|20) · (19|20) left$/.test(start.steps))
    fail(`the round's start shows ${JSON.stringify(start)}`);
  const where = await seen(page, '#round-caption');
  if (where) fail('the caption ' + where);
  const size = await page.$eval('#caption-word', (e) => parseFloat(getComputedStyle(e).fontSize));
  if (size < 20) fail(`the caption's word is ${size} px high`);
  await shoot(page, 'caption-round-start');
  ok(`the caption shows "${start.word}", "${start.letters}", "${start.steps}" beside the game, the word at ${size} px`);
  await expectLocks(page, 1, 'in a round');

  const ax = await input.send('Accessibility.getFullAXTree');
  const region = ax.nodes.find((n) => (n.properties || []).some((p) => p.name === 'live' && p.value.value === 'polite'));
  if (!region) fail('the accessibility tree holds no polite live region');
  const spoken = ax.nodes.filter((n) => !n.ignored && n.name && n.name.value && n.name.value.includes(start.word));
  if (!spoken.length) fail(`the accessibility tree does not hold the word "${start.word}"`);
  ok(`the accessibility tree holds a polite live region and the word: "${spoken[0].name.value}"`);

  const letter = synonym[2];
  await insert(letter);
  const found = await waitForCaption(page, (c) => c.letters.includes(letter), `the letter ${letter} found`);
  ok(`a letter typed shows in the caption: "${found.letters}"`);
  const ended = await waitForCaption(page, (c) => c.answer !== '', 'the answer', 15000);
  if (ended.answer !== '= ' + synonym || ended.meaning !== kQuickMeanings[entry])
    fail(`the round's end shows ${JSON.stringify(ended)}`);
  await shoot(page, 'caption-round-end');
  const said = await page.evaluate(() => window.synTestSaid);
  const steps = said.map((t) => /^Осталось (\d+)/.exec(t)).filter(Boolean).map((m) => Number(m[1]));
  const wants = [(t) => t.startsWith('Слово: ' + start.word) && t.includes('The word: ' + start.word),
                 (t) => t === `Найдена буква ${letter} · Letter found: ${letter}`,
                 (t) => /^Время вышло\. Ответ: /.test(t) && t.includes(synonym) && t.includes(kQuickMeanings[entry]) &&
                        t.includes('Time is up')];
  if (!wants.every((want) => said.some(want)) || steps.length === 0 || steps.some((n) => n > 5) ||
      said.length > 3 + 5)
    fail('the live region was told: ' + JSON.stringify(said));
  ok(`the live region was told ${said.length} things: the word, the letter, steps ${steps.join(' ')}, the answer`);

  // Hidden, the page lets the screen go dark; shown again in the game, it keeps it awake.
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(500);
  if (await page.evaluate(() => document.visibilityState) !== 'hidden') fail('a tab behind another is not hidden');
  await expectLocks(page, 0, 'hidden');
  await page.bringToFront();
  await other.close();
  await expectLocks(page, 1, 'shown again in the game');

  // Round 2: the key bar's F10 asks first; "no" plays on; the menu gives the focus back.
  await waitForCaption(page, (c) => c.word !== '' && c.answer === '', 'the second round');
  const keysBefore = await keysGiven(page);
  await bar('F10');
  if (await page.$eval('#quit-confirm', (e) => e.hidden)) fail('a tap on the key bar\'s F10 asked nothing');
  if (await keysGiven(page) !== keysBefore) fail('a tap on the key bar\'s F10 gave the game a key at once');
  await shoot(page, 'quit-confirm');
  await tap(page, '#quit-no');
  if (!(await page.$eval('#quit-confirm', (e) => e.hidden)) || await keysGiven(page) !== keysBefore)
    fail('"Нет" did not play on');
  if (await focusedId(page) !== 'touch-keys') fail('"Нет" took the focus to ' + await focusedId(page));
  ok('the key bar\'s F10 asks first; "Нет" plays on, the focus still in the text field');
  await tap(page, '#menu-open');
  await tap(page, '#menu-close');
  if (await focusedId(page) !== 'touch-keys') fail('closing the menu put the focus on ' + await focusedId(page));
  ok('closing the menu gives the focus back to the text field (the on-screen keyboard stays)');

  // The other rounds won, the results.
  for (let round = 2; round <= 10; ++round) {
    const board = await waitForCaption(page, (c) => c.word !== '' && c.answer === '', `round ${round}`);
    await insert(kQuickSynonyms[kQuickWords.indexOf(board.word)].slice(1));
    await waitForCaption(page, (c) => c.answer !== '', `the end of round ${round}`);
  }
  await waitForCaption(page, (c) => c.word === '', 'nothing once the game is over');
  await expectLocks(page, 0, 'at the results');
  await sleep(4000);
  await bar('Enter');
  await sleep(800);
  await bar('F10');
  await tap(page, '#quit-yes');
  await page.waitForSelector('#ended:not([hidden])', {timeout: kStepTimeoutMs});
  ok('"Да" ends the game');
  await page.close();

  // The keyboard's F10 ends the game at once.
  const typed = await openPage(browser, kDesktop, '?words=quick_words.txt');
  await sleep(1500);
  for (const key of ['Space', 'Space']) {
    await typed.keyboard.press(key);
    await sleep(1200);
  }
  await typed.keyboard.press('F10');
  await typed.waitForSelector('#ended:not([hidden])', {timeout: kStepTimeoutMs});
  if (!(await typed.$eval('#quit-confirm', (e) => e.hidden))) fail('the keyboard\'s F10 asked first');
  ok('the keyboard\'s F10 ends the game at once');
  await browser.close();
}

const scenarios = {'phone-refusal': phoneRefusal, 'phone-widths': phoneWidths, 'phone-full-screen': phoneFullScreen,
                   'phone-round': phoneRound};
if (!scenarios[scenario]) fail('unknown scenario ' + scenario);
scenarios[scenario]().then(() => {
  if (pageErrors) fail(`${pageErrors} page errors`);
  console.log('PASS');
  process.exit(0);
}, (error) => fail(error.stack || String(error)));
