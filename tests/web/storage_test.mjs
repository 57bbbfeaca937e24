// The page's stored results in headless Chromium, driven by puppeteer-core:
// what the browser keeps between visits, written through the page's own
// store function (run_web_test.sh serves the page).
//
//   node storage_test.mjs SCENARIO URL WORK_DIR
//
// SCENARIO:
//   six-tabs          six tabs store a table holding one new total each, and
//                     a learning record with one new round each, at one
//                     instant, round after round, under the tabs' lock and as
//                     a closing tab does: a tab loaded afterwards finds every
//                     total and every round
//   hostile-state     stored entries that are not valid (an empty file name,
//                     bad base64, plain JSON, a table too short for the game),
//                     in the old localStorage form and in the page's store: the
//                     page says so, keeps what is valid and plays; a kept own
//                     word list that is no list is named and the classic one played
//   storage-fallback  without a usable IndexedDB the page says so, plays from
//                     the tables kept in localStorage and keeps a new total there
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {fail, ok, kStepTimeoutMs, launchChromium} from './browser_support.mjs';

const [scenario, baseUrl, workDir] = process.argv.slice(2);
const launch = (profileDir) => launchChromium(profileDir);
const kGameFolder = '/game';
const kResultsFile = 'STAT_SYN.dat';
// Where the page keeps its tables: the IndexedDB database and its store,
// each table under its key, and the key of the page's first table, which the
// page before the database kept in localStorage as JSON of base64 files.
const kDatabase = 'synonyms';
const kTableStore = 'tables';
const kFirstTable = 'synonyms.saved-files';


let pageErrors = 0;
// A page in a window of its own (a hidden tab's timers are slowed), with
// `before` run on every document before its scripts.
async function openPage(browser, before = null) {
  const page = await browser.newPage({type: 'window'});
  page.on('pageerror', (error) => {
    ++pageErrors;
    console.log('page error: ' + error.message);
  });
  page.on('console', (message) => {
    if (message.type() === 'error') console.log('page: ' + message.text());
  });
  if (before) await page.evaluateOnNewDocument(before);
  return page;
}

// Loads the page and waits until the game has started from the stored files.
async function load(page, what) {
  await page.goto(baseUrl, {waitUntil: 'load'});
  try {
    await page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
  } catch (e) {
    fail(`${what}: the page still shows "loading" after ${kStepTimeoutMs / 1000} s`);
  }
}

// ------------------------------------------------------------ results tables

// The game's results file: 16 records of the name's length, 17 name bytes and
// the total (16 bits, low byte first); an empty row has dots and total -1.
function encodeTable(rows) {
  const bytes = Buffer.alloc(320);
  for (let k = 0; k < 16; ++k) {
    const [name, score] = rows[k] || ['.'.repeat(17), -1];
    bytes[k * 20] = name.length;
    bytes.write(name, k * 20 + 1, 'latin1');
    bytes.writeInt16LE(score, k * 20 + 18);
  }
  return bytes;
}
function decodeTable(bytes) {
  const rows = [];
  for (let k = 0; k < 16 && (k + 1) * 20 <= bytes.length; ++k) {
    const score = Buffer.from(bytes).readInt16LE(k * 20 + 18);
    const name = Buffer.from(bytes.slice(k * 20 + 1, k * 20 + 1 + bytes[k * 20])).toString('latin1');
    if (score >= 0) rows.push([name, score]);
  }
  return rows;
}
// The table with a total ranked in as the game ranks it: after equal ones,
// and the lowest row dropped from a full table.
function ranked(rows, total) {
  const at = rows.findIndex(([, score]) => score < total[1]);
  const all = [...rows];
  all.splice(at < 0 ? all.length : at, 0, total);
  return all.slice(0, 16);
}
const rowsText = (rows) => rows.map(([name, score]) => name + ' ' + score).join(', ') || 'nothing';

// The game folder's results file as the page started the game with it.
async function tableInGame(page) {
  return page.evaluate((file) => {
    try {
      return Array.from(window.Module.FS.readFile(file));
    } catch (e) {
      return [];
    }
  }, kGameFolder + '/' + kResultsFile).then(decodeTable);
}

// The game folder's learning record as the page started the game with it:
// its round lines.
const kRecordFile = 'LEARN_SYN.txt';
const kRecordHeader = 'synonyms learning record 1\n';
async function recordInGame(page) {
  const text = await page.evaluate((file) => {
    try {
      return new TextDecoder().decode(window.Module.FS.readFile(file));
    } catch (e) {
      return '';
    }
  }, kGameFolder + '/' + kRecordFile);
  if (text && !text.startsWith(kRecordHeader)) fail('the stored record lost its first line: ' + text.slice(0, 60));
  return text.split('\n').slice(1).filter((line) => line !== '');
}
// A round of the record, played by `player`.
const roundLine = (player) => `2027-01-03T10:00:00Z\t${player}\t2027-01-03T09:59:00Z\tclassic\t1\tnur\tbloß\tfound\t0\t900\t30`;

// ------------------------------------------------------------ tabs

const kTabs = 6;
const kRounds = 8;

// Each round every tab is loaded again, so that it starts from the table
// stored by then, puts its new total into its game's results file, and
// stores that at the same instant as the others: at once, as a closing tab
// does, or as a tab does whose game has ended. A seventh tab loaded
// afterwards must find every total the table has room for.
async function sixTabs() {
  const browser = await launch(path.join(workDir, 'profile-six-tabs'));
  const tabs = [];
  for (let i = 0; i < kTabs; ++i) tabs.push(await openPage(browser));
  const checker = await openPage(browser);
  let expected = [];
  const expectedRounds = [];
  let score = 100;
  for (const closing of [false, true]) {
    const how = closing ? 'as closing tabs' : 'as ended games';
    for (let round = 1; round <= kRounds; ++round) {
      await Promise.all(tabs.map((tab, i) => load(tab, `tab ${i + 1}, round ${round}`)));
      const instant = Date.now() + 1500;
      const totals = tabs.map((tab, i) => [`T${i + 1}R${round}${closing ? 'c' : 'e'}`, ++score]);
      await Promise.all(tabs.map(async (tab, i) => {
        const saved = encodeTable(ranked(await tableInGame(tab), totals[i]));
        const record = kRecordHeader + [...await recordInGame(tab), roundLine(totals[i][0])].join('\n') + '\n';
        await tab.evaluate((file, saved, recordFile, record, instant, closing) => {
          window.Module.FS.writeFile(file, new Uint8Array(saved));
          window.Module.FS.writeFile(recordFile, record);
          return new Promise((stored) => setTimeout(() => {
            Promise.resolve(Syn.storage.store('/game', closing)).then(stored);
          }, instant - Date.now()));
        }, kGameFolder + '/' + kResultsFile, Array.from(saved), kGameFolder + '/' + kRecordFile, record, instant,
        closing);
      }));
      for (const total of totals) expected = ranked(expected, total);
      expectedRounds.push(...totals.map(([name]) => roundLine(name)));
      await load(checker, 'the tab loaded afterwards');
      const rounds = await recordInGame(checker);
      const unrecorded = expectedRounds.filter((line) => !rounds.includes(line));
      if (unrecorded.length || rounds.length !== expectedRounds.length)
        fail(`${how}, round ${round}: the record holds ${rounds.length} rounds of ${expectedRounds.length}, ` +
             `${unrecorded.length} lost`);
      const found = await tableInGame(checker);
      const lost = expected.filter(([name]) => !found.some(([have]) => have === name));
      if (lost.length || rowsText(found) !== rowsText(expected))
        fail(`${how}, round ${round}: ${lost.length} of the totals lost (${rowsText(lost)}); ` +
             `the table holds ${rowsText(found)}`);
    }
    ok(`${kTabs} tabs storing at one instant ${how}, ${kRounds} rounds: no total lost, the record holds all ` +
       `${expectedRounds.length} rounds; the table holds ${rowsText(expected)}`);
  }
  if (pageErrors) fail(`${pageErrors} page errors`);
  await browser.close();
}

// ------------------------------------------------------------ stored entries that are not valid

// The message the page shows about its stored files, '' when none.
const storageMessage = (page) => page.evaluate(() => {
  const lines = document.getElementById('storage-problem-lines');
  return lines && !document.getElementById('storage-problems').hidden ? lines.textContent : '';
});

// Puts a record into the page's store as another page of the site could.
async function putRecord(page, key, record) {
  await page.evaluate((database, store, key, record) => new Promise((done, failed) => {
    const opening = indexedDB.open(database, 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(store);
    opening.onerror = () => failed(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const transaction = db.transaction(store, 'readwrite');
      const revive = (value) => (value && value.bytes ? new Uint8Array(value.bytes) : value);
      const files = record.files && typeof record.files === 'object'
          ? Object.fromEntries(Object.entries(record.files).map(([name, value]) => [name, revive(value)]))
          : record.files;
      transaction.objectStore(store).put(record.plain !== undefined ? record.plain : {files}, key);
      transaction.oncomplete = () => {
        db.close();
        done();
      };
      transaction.onerror = () => failed(transaction.error);
    };
  }), kDatabase, kTableStore, key, record);
}

async function hostileState() {
  const good = encodeTable([['Gut', 120]]);
  const goodBase64 = good.toString('base64');
  const goodBytes = {bytes: Array.from(good)};
  const short = Array.from(good.subarray(0, 100));
  // Each case plants the page's first table: `old` in the localStorage form
  // of the page before the database, `store` in the database. The page's
  // message names the bad part (`says`); `kept`: the good results file
  // planted beside it is the game's. The next load finds only what is valid,
  // kept in the database, and says nothing.
  const cases = [
    {what: 'an empty file name', says: '"": ', kept: true, old: {'': goodBase64, [kResultsFile]: goodBase64},
     store: {files: {'': goodBytes, [kResultsFile]: goodBytes}}},
    {what: 'a file that is not base64 (not bytes)', says: 'NOTES.TXT', kept: true,
     old: {'NOTES.TXT': '%%%', [kResultsFile]: goodBase64},
     store: {files: {'NOTES.TXT': 'text', [kResultsFile]: goodBytes}}},
    {what: 'plain JSON for the files', says: 'not a table', kept: false, old: ['AAAA'], store: {plain: 'AAAA'}},
    {what: 'plain JSON for a file', says: 'NOTES.TXT', kept: true,
     old: {'NOTES.TXT': {a: 1}, [kResultsFile]: goodBase64},
     store: {files: {'NOTES.TXT': {a: 1}, [kResultsFile]: goodBytes}}},
    {what: 'a results table too short for the game', says: 'cannot read', kept: false,
     old: {[kResultsFile]: Buffer.from(short).toString('base64')}, store: {files: {[kResultsFile]: {bytes: short}}}},
  ];
  const browser = await launch(path.join(workDir, 'profile-hostile'));
  const page = await openPage(browser);
  for (const form of ['old', 'store']) {
    for (const c of cases) {
      const what = `${c.what}, ${form === 'old' ? 'in the old localStorage form' : 'in the page\'s store'}`;
      await page.goto(baseUrl + 'manifest.webmanifest');  // the site, without the game
      await page.evaluate((database) => new Promise((done) => {
        localStorage.clear();
        const deleting = indexedDB.deleteDatabase(database);
        deleting.onsuccess = deleting.onerror = () => done();
      }), kDatabase);
      if (form === 'old')
        await page.evaluate((key, value) => localStorage.setItem(key, JSON.stringify(value)), kFirstTable, c.old);
      else await putRecord(page, kFirstTable, c.store);
      const errorsBefore = pageErrors;
      await load(page, what);
      const message = await storageMessage(page);
      if (!/[а-я]/.test(message) || !/ · [A-Za-z]/.test(message) || !message.includes(c.says))
        fail(`${what}: no message in Russian and English naming ${c.says}: "${message}"`);
      const table = rowsText(await tableInGame(page));
      if (table !== (c.kept ? 'Gut 120' : 'nothing')) fail(`${what}: the game starts from the table ${table}`);
      if (pageErrors !== errorsBefore) fail(`${what}: the page raised an error`);
      // The game plays: it shows its title.
      await page.waitForFunction(() => /title/.test(document.getElementById('game').getAttribute('aria-label')),
                                 {timeout: kStepTimeoutMs}).catch(() => fail(`${what}: the game shows no title`));
      ok(`${what}: the game starts from ${table}, the page says: ${message.replace(/\s+/g, ' ')}`);
      await load(page, what + ', loaded again');
      const again = rowsText(await tableInGame(page));
      const oldKept = await page.evaluate((key) => localStorage.getItem(key) !== null, kFirstTable);
      const messageAgain = await storageMessage(page);
      if (again !== table || messageAgain || oldKept)
        fail(`${what}: the next load has the table ${again}, the message "${messageAgain}"` +
             (oldKept ? ', and the old form is kept' : ''));
    }
  }
  // The player's own list as kept (its game file in base64), planted: the
  // page says it cannot play it and plays the classic list.
  const ownLists = [
    {what: 'a kept own list that is not base64', data: '%%%'},
    {what: 'a kept own list that is no game file', data: Buffer.from('no list').toString('base64')},
  ];
  for (const c of ownLists) {
    await page.goto(baseUrl + 'manifest.webmanifest');
    await page.evaluate((data) => {
      localStorage.clear();
      localStorage.setItem('synonyms.own-word-list', JSON.stringify({name: 'OWN.LET', data}));
    }, c.data);
    const errorsBefore = pageErrors;
    await load(page, c.what);
    const problems = await page.$eval('#list-problems', (e) => (e.hidden ? '' : e.textContent));
    if (!problems.includes('OWN.LET')) fail(`${c.what}: the page does not say so: "${problems}"`);
    const inUse = await page.$eval('#list-in-use', (e) => e.textContent);
    if (inUse) fail(`${c.what}: the page plays it ("${inUse}")`);
    if (pageErrors !== errorsBefore) fail(`${c.what}: the page raised an error`);
    ok(`${c.what}: the page plays the classic list and says: ${problems.replace(/\s+/g, ' ')}`);
  }
  await browser.close();
}

// ------------------------------------------------------------ without IndexedDB

async function storageFallback() {
  const cases = [
    {what: 'a browser without IndexedDB',
     before: () => Object.defineProperty(window, 'indexedDB', {get: () => undefined})},
    {what: 'IndexedDB refusing to open',
     before: () => { IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); }; }},
    {what: 'IndexedDB refusing to write',
     before: () => { IDBObjectStore.prototype.put = () => { throw new DOMException('full', 'QuotaExceededError'); }; }},
  ];
  for (const c of cases) {
    const browser = await launch(path.join(workDir, 'profile-fallback-' + cases.indexOf(c)));
    const page = await openPage(browser, c.before);
    await page.goto(baseUrl + 'manifest.webmanifest');
    await page.evaluate((key, value) => localStorage.setItem(key, value), kFirstTable,
                        JSON.stringify({[kResultsFile]: encodeTable([['Alt', 90]]).toString('base64')}));
    await load(page, c.what);
    const message = await storageMessage(page);
    if (!/[а-я]/.test(message) || !/ · [A-Za-z]/.test(message))
      fail(`${c.what}: no message in Russian and English: "${message}"`);
    if (rowsText(await tableInGame(page)) !== 'Alt 90') fail(`${c.what}: the kept table is not the game's`);
    const saved = encodeTable([['Neu', 100], ['Alt', 90]]);
    await page.evaluate((file, saved) => {
      window.Module.FS.writeFile(file, new Uint8Array(saved));
      return Syn.storage.store('/game', false);
    }, kGameFolder + '/' + kResultsFile, Array.from(saved));
    await load(page, c.what + ', loaded again');
    const table = rowsText(await tableInGame(page));
    if (table !== 'Neu 100, Alt 90') fail(`${c.what}: after a store and a reload the game has ${table}`);
    ok(`${c.what}: the page says "${message}"; it plays from the table kept in localStorage and keeps a new total`);
    await browser.close();
  }
  // A browser that refuses the page every storage (cookies blocked: reading
  // localStorage throws): the page says so and plays.
  const what = 'a browser refusing the page all storage';
  const browser = await launch(path.join(workDir, 'profile-fallback-none'));
  const page = await openPage(browser, () => {
    Object.defineProperty(window, 'localStorage', {get: () => { throw new DOMException('denied', 'SecurityError'); }});
    Object.defineProperty(window, 'indexedDB', {get: () => undefined});
  });
  await load(page, what);
  const message = await storageMessage(page);
  if (!/[а-я]/.test(message) || !/ · [A-Za-z]/.test(message)) fail(`${what}: no message in Russian and English: "${message}"`);
  await page.waitForFunction(() => /title/.test(document.getElementById('game').getAttribute('aria-label')),
                             {timeout: kStepTimeoutMs}).catch(() => fail(`${what}: the game shows no title`));
  ok(`${what}: the page says "${message}" and plays`);
  await browser.close();
  if (pageErrors) fail(`${pageErrors} page errors`);
}

const scenarios = {'six-tabs': sixTabs, 'hostile-state': hostileState, 'storage-fallback': storageFallback};
if (!scenarios[scenario]) fail('unknown scenario ' + scenario);
scenarios[scenario]().then(() => {
  console.log('PASS');
  process.exit(0);
}, (error) => fail(error.stack || String(error)));
