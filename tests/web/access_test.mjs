// The ways in to the page and its word list editor that a teacher or a
// learner without a mouse needs, in headless Chromium driven by
// puppeteer-core (run_web_test.sh serves the page with the test word list
// beside it).
//
//   node access_test.mjs SCENARIO URL WORK_DIR
//
// SCENARIO:
//   open-buttons     the game page's "Own word list…" and the editor's
//                    "Open…" are buttons in the accessibility tree, which Tab
//                    reaches and which open the file chooser; the list chosen
//                    is played or edited
//   editor-russian   the editor's checks in Russian with the English beside
//                    them, each field named with its row in both languages,
//                    counters past a limit marked, a "*" in a field named as
//                    such alone, the link box labelled and its copy shown
//   shipped-sources  each shipped list's source served beside the page and
//                    opened in the editor as a start, entry for entry
//   link-host        a link made on a loopback or private address is
//                    warned of, one made on a public name is not; the link
//                    as a QR code that reads back as the link
import fs from 'node:fs';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import puppeteer from 'puppeteer-core';
import {fail, ok, kStepTimeoutMs, launchChromium} from './browser_support.mjs';

const [scenario, baseUrl, workDir] = process.argv.slice(2);
const launch = (profileDir, extraArgs = []) => launchChromium(profileDir, extraArgs);


let troubles = [];  // page errors and console errors, which fail the scenario at its end
async function openPage(browser, url) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => troubles.push('page error: ' + error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') troubles.push('console error: ' + message.text());
  });
  await page.goto(url, {waitUntil: 'load'});
  return page;
}
const gameReady = (page) =>
  page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: kStepTimeoutMs});
const editorReady = (page) => page.waitForFunction(() => window.synEditorReady, {timeout: kStepTimeoutMs});

// The accessibility tree's nodes, flattened.
async function accessibleNodes(page) {
  const out = [];
  const walk = (node) => {
    if (!node) return;
    out.push(node);
    (node.children || []).forEach(walk);
  };
  walk(await page.accessibility.snapshot({interestingOnly: true}));
  return out;
}

// Tab, from the control `from`, reaches `id` within `presses` presses.
async function tabReaches(page, from, id, presses) {
  await page.focus(from);
  for (let i = 0; i < presses; ++i) {
    await page.keyboard.press('Tab');
    if (await page.evaluate(() => document.activeElement && document.activeElement.id) === id) return true;
  }
  return false;
}

// ------------------------------------------------------------ open-buttons

async function openButtons() {
  const browser = await launch(path.join(workDir, 'profile-open-buttons'));
  const cases = [
    {url: baseUrl, ready: gameReady, button: 'choose-list', name: 'Свой список слов… · Own word list…',
     from: '#full-screen', file: 'fixture_words.txt',
     done: async (page) => {
       await page.waitForNavigation({waitUntil: 'load', timeout: kStepTimeoutMs});
       await gameReady(page);
       const inUse = await page.$eval('#list-in-use', (e) => e.textContent);
       if (!inUse.includes('fixture_words.txt')) fail('the list chosen is not played: ' + inUse);
     }},
    {url: baseUrl + 'editor.html', ready: editorReady, button: 'open-list', name: 'Открыть… · Open…',
     from: 'header a[href="index.html"]', file: 'fixture_words.txt',
     done: async (page) => {
       await page.waitForFunction(() => document.querySelector('#entries input.word').value === 'Eins',
                                  {timeout: kStepTimeoutMs});
     }},
  ];
  for (const c of cases) {
    const page = await openPage(browser, c.url);
    await c.ready(page);
    const nodes = await accessibleNodes(page);
    if (!nodes.some((n) => n.role === 'button' && n.name === c.name))
      fail(`${c.url}: no button "${c.name}" in the accessibility tree: ` +
           JSON.stringify(nodes.filter((n) => n.role === 'button').map((n) => n.name)));
    if (!await tabReaches(page, c.from, c.button, 5)) fail(`${c.url}: Tab does not reach #${c.button}`);
    // The button opens the chooser. (It is clicked: a key pressed through the
    // browser's protocol leaves no user activation, without which no file
    // chooser opens.)
    const [chooser] = await Promise.all([page.waitForFileChooser({timeout: kStepTimeoutMs}),
                                         page.click('#' + c.button)]);
    const done = c.done(page);
    await chooser.accept([path.join(workDir, c.file)]);
    await done;
    ok(`${c.url}: "${c.name}" is a button Tab reaches, which opens the file chooser`);
    await page.close();
  }
  await browser.close();
}

// ------------------------------------------------------------ editor-russian

// Sets the editor's rows to `entries` ([word, synonym, meaning] each), with
// as many rows as it takes.
async function setRows(page, entries, title = 'Fixture', baseTime = '30000') {
  await page.evaluate((entries, title, baseTime) => {
    const set = (input, value) => {
      input.value = value;
      input.dispatchEvent(new Event('input'));
    };
    document.getElementById('new-list').click();
    set(document.getElementById('list-title'), title);
    set(document.getElementById('base-time'), baseTime);
    while (document.querySelectorAll('#entries tbody tr').length < entries.length)
      document.getElementById('add-row').click();
    const rows = document.querySelectorAll('#entries tbody tr');
    entries.forEach((fields, i) => ['word', 'synonym', 'meaning'].forEach(
        (f, k) => set(rows[i].querySelector('input.' + f), fields[k])));
  }, entries, title, baseTime);
}

// What each row shows: its problems' lines, its fields marked bad, and its
// counters with whether each is marked past its limit (and in which colour).
const shownRows = (page) => page.$$eval('#entries tbody tr', (trs) => trs.map((tr) => ({
  problems: tr.querySelector('.problems').textContent.split('\n').filter((l) => l),
  bad: [...tr.querySelectorAll('input.bad')].map((i) => i.className.replace(' bad', '')),
  counts: [...tr.querySelectorAll('.count')].map((c) => ({text: c.textContent, over: c.classList.contains('over'),
                                                          colour: getComputedStyle(c).color})),
})));

// A line of a check in Russian with the English beside it.
const kRussianThenEnglish = /^(?:[✗⚠] )?[^·]*[а-яё][^·]* · [^а-яё]*[a-z]/;

async function editorRussian() {
  const browser = await launch(path.join(workDir, 'profile-editor-russian'));
  const page = await openPage(browser, baseUrl + 'editor.html');
  await editorReady(page);
  // Rows that the check speaks of: [entry, what its problems must say (each
  // a part of one line), the fields marked bad, the counters past a limit].
  const cases = [
    [['Haus', 'Heim2', 'дом'], ['в синониме «2»', 'the synonym has "2", which the keyboard cannot type'],
     ['synonym'], []],
    // A noun's capital first letter: shown, not typed; the board shows it small.
    [['Unterkunft', 'Übernachtung', 'ночлег'],
     ['⚠ синоним начинается с заглавной «Ü»', 'the first letter is shown, not typed', 'as the small one'], [], []],
    [['schlimm', 'sehr Übel', 'плохо'], ['✗ в синониме заглавная «Ü» не в начале', 'cannot type'], ['synonym'], []],
    // A "*" parts the line elsewhere: that alone is said, of its own field.
    [['Bau', 'Ge*bäude', 'здание'], ['✗ «*» разделяет поля', '"*" parts the fields'], ['synonym'], []],
    [['Zug', 'Eisenbahnwaggons', 'поезд'], ['синоним: 16 знаков', 'the synonym has 16 characters'],
     ['synonym'], ['16/15']],
    [['Wort', 'Vokabel', 'очень длинное значение слова'], ['значение: 28 знаков', 'the meaning has 28 characters'],
     ['meaning'], ['28/25']],
    [['Tanne', 'Nadelbaum', 'ёлка'], ['в значении «ё»', 'which the screen cannot draw'], ['meaning'], []],
    [['Angst', 'Angsthase', 'трус'], ['⚠ синоним начинается с «Angst»', 'the shown word\'s first word'], [], []],
    [['Wald', 'Wald', 'лес'], ['синоним совпадает со словом', 'the synonym is the word itself'], ['synonym'], []],
  ];
  await setRows(page, cases.map(([entry]) => entry), 'Fixture', 'abc');
  const rows = await shownRows(page);
  cases.forEach(([entry, says, bad, over], i) => {
    const {problems, counts} = rows[i];
    const all = problems.join('\n');
    if (!says.every((part) => all.includes(part)))
      fail(`row ${i + 1} (${entry.join(' * ')}) says ${JSON.stringify(problems)}, not ${JSON.stringify(says)}`);
    if (/write the small letter|напишите строчную/.test(all)) fail(`row ${i + 1} advises a small letter: ${all}`);
    if (entry.some((f) => f.includes('*')) && (problems.length !== 1 || /meaning|значени/.test(all)))
      fail(`row ${i + 1} (${entry.join(' * ')}) says more than its "*": ${all}`);
    const badNow = rows[i].bad;
    if (JSON.stringify(badNow) !== JSON.stringify(bad))
      fail(`row ${i + 1} marks ${JSON.stringify(badNow)} bad, not ${JSON.stringify(bad)}`);
    const overNow = counts.filter((c) => c.over).map((c) => c.text);
    if (JSON.stringify(overNow) !== JSON.stringify(over))
      fail(`row ${i + 1} marks the counters ${JSON.stringify(overNow)} past their limit, not ${JSON.stringify(over)}`);
    const [plain] = counts.filter((c) => !c.over).map((c) => c.colour);
    for (const c of counts.filter((c) => c.over)) {
      if (c.colour === plain) fail(`row ${i + 1}: the counter ${c.text} past its limit looks as the others do`);
    }
  });
  // Every line the editor shows of the check, in the rows and of the list as
  // a whole (here its base time and its count), is Russian with English.
  const wide = (await page.$eval('#list-wide-problems', (e) => e.textContent)).split('\n').filter((l) => l);
  if (!wide.some((l) => l.includes('abc')) || !wide.some((l) => l.includes('fewer than 10 entries')))
    fail('the list-wide problems are ' + JSON.stringify(wide));
  for (const line of [...rows.flatMap((r) => r.problems), ...wide]) {
    if (!kRussianThenEnglish.test(line)) fail(`not in Russian with the English beside it: "${line}"`);
  }
  ok('every check is shown in Russian with the English beside it:\n  ' +
     [...rows.flatMap((r) => r.problems), ...wide].join('\n  '));

  // Each field named with its row, in both languages, renumbered when a row goes.
  const names = async () => (await accessibleNodes(page)).filter((n) => n.role === 'textbox').map((n) => n.name);
  for (const name of ['Строка 1, слово · Row 1, word', 'Строка 3, синоним · Row 3, synonym',
                      'Строка 9, значение · Row 9, meaning']) {
    if (!(await names()).includes(name)) fail(`no field named "${name}": ${JSON.stringify(await names())}`);
  }
  await page.click('#entries tbody tr:first-child button');
  const third = await page.$eval('#entries tbody tr:nth-child(2) input.synonym', (e) => e.value);
  const label = await page.$eval('#entries tbody tr:nth-child(2) input.synonym', (e) => e.getAttribute('aria-label'));
  if (third !== 'sehr Übel' || label !== 'Строка 2, синоним · Row 2, synonym')
    fail(`after the first row is removed, "${third}" is named "${label}"`);
  ok('each field is named with its row number, in Russian and English, renumbered when a row goes');

  // The link box, labelled; its copy said where it can be seen.
  await browser.defaultBrowserContext().overridePermissions(new URL(baseUrl).origin,
                                                             ['clipboard-read', 'clipboard-write',
                                                              'clipboard-sanitized-write']);
  await page.bringToFront();  // the clipboard serves the focused page alone
  const good = fs.readFileSync(path.join(workDir, 'fixture_words.txt'), 'utf8').split('\n')
      .filter((l) => l.includes(' * ')).map((l) => l.split(' * ').map((f) => f.trim()));
  await setRows(page, good);
  await page.click('#make-link');
  await page.waitForFunction(() => document.getElementById('link-copied').textContent, {timeout: kStepTimeoutMs});
  const box = (await accessibleNodes(page)).find((n) => n.role === 'textbox' && n.name === 'Ссылка · Link');
  if (!box || !box.value.includes('#name=Fixture.txt&list=')) fail('no link box labelled "Ссылка · Link": ' +
                                                                   JSON.stringify(box));
  const copied = await page.evaluate(async () => ({
    said: document.getElementById('link-copied').textContent,
    visible: document.getElementById('link-copied').checkVisibility(),
    clipboard: await navigator.clipboard.readText(),
  }));
  if (copied.said !== 'Скопировано · Copied' || !copied.visible || copied.clipboard !== box.value)
    fail('the copy of the link is not shown: ' + JSON.stringify(copied));
  ok('the link box is labelled, and its copy to the clipboard says "Скопировано · Copied"');
  await browser.close();
}

// ------------------------------------------------------------ shipped-sources

// The repository's lists: the catalogue's names, and each list's source (the
// classic list's is the game's own).
const kRoot = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const kCatalogue = fs.readFileSync(path.join(kRoot, 'gamedata/lists/lists.txt'), 'utf8');
const kShipped = kCatalogue.split('\n').filter((l) => /^[a-z0-9-]+ \*/.test(l)).map((l) => l.split(' * ')[0]);
const sourceOf = (name) =>
  fs.readFileSync(path.join(kRoot, name === 'classic' ? 'gamedata/words.txt' : `gamedata/lists/${name}.txt`));

async function shippedSources() {
  if (kShipped.length < 2) fail('the catalogue names ' + JSON.stringify(kShipped));
  // Served beside the page as they are, and kept by the worker for offline use.
  const worker = await (await fetch(baseUrl + 'sw.js')).text();
  for (const file of ['lists.txt', ...kShipped.map((n) => n + '.txt')]) {
    const response = await fetch(baseUrl + 'lists/' + file);
    const served = Buffer.from(await response.arrayBuffer());
    const want = file === 'lists.txt' ? Buffer.from(kCatalogue) : sourceOf(file.replace(/\.txt$/, ''));
    if (!response.ok || !served.equals(want)) fail(`lists/${file} is not served as the repository has it`);
    if (!worker.includes(`'lists/${file}': '`)) fail(`the service worker does not keep lists/${file}`);
  }
  ok('the catalogue and the sources of ' + kShipped.join(', ') + ' are served in lists/ and kept offline');

  const browser = await launch(path.join(workDir, 'profile-shipped-sources'));
  const page = await openPage(browser, baseUrl + 'editor.html');
  await editorReady(page);
  await page.waitForFunction(() => !document.getElementById('shipped-lists').hidden, {timeout: kStepTimeoutMs});
  const offered = await page.$$eval('#shipped-lists option', (options) => options.map((o) => o.value));
  if (JSON.stringify(offered) !== JSON.stringify(['', ...kShipped])) fail('the editor offers ' + offered.join(' '));
  for (const name of kShipped) {
    const entries = sourceOf(name).toString('utf8').split('\n').filter((l) => l.includes('*') && !l.startsWith('#'))
        .map((l) => l.split('*').map((f) => f.trim()));
    const title = kCatalogue.split('\n').find((l) => l.startsWith(name + ' * ')).split(' * ')[1];
    await page.select('#shipped-lists', name);
    await page.waitForFunction((title) => document.getElementById('list-title').value === title,
                               {timeout: kStepTimeoutMs}, title);
    const shown = await page.evaluate(() => ({
      rows: [...document.querySelectorAll('#entries tbody tr')].map((tr) =>
        ['word', 'synonym', 'meaning'].map((f) => tr.querySelector('input.' + f).value)),
      status: document.getElementById('status').textContent,
      saveLet: document.getElementById('save-let').disabled,
    }));
    if (JSON.stringify(shown.rows) !== JSON.stringify(entries))
      fail(`${name}: the editor shows ${shown.rows.length} rows, not the source's ${entries.length} entries`);
    if (shown.saveLet || !shown.status.includes('Проблем нет')) fail(`${name}: ${shown.status}`);
  }
  ok('the editor opens each shipped list as a start, entry for entry, titled as the catalogue titles it');
  await browser.close();
}

// ------------------------------------------------------------ link-host

// Hosts as a URL names them, and who can open a link to them.
const kReaches = [
  ['localhost', 'loopback'], ['editor.localhost', 'loopback'], ['127.0.0.1', 'loopback'],
  ['127.8.9.10', 'loopback'], ['[::1]', 'loopback'], ['0.0.0.0', 'loopback'], ['[::ffff:127.0.0.1]', 'loopback'],
  ['10.1.2.3', 'private'], ['172.16.0.1', 'private'], ['172.31.255.254', 'private'], ['192.168.1.20', 'private'],
  ['169.254.7.7', 'private'], ['100.64.0.1', 'private'], ['[fd12:3456::1]', 'private'], ['[fe80::1]', 'private'],
  ['[::ffff:192.168.0.2]', 'private'], ['schulrechner.local', 'private'], ['schulrechner', 'private'],
  ['172.32.0.1', 'public'], ['192.169.0.1', 'public'], ['8.8.8.8', 'public'], ['[2001:db8::1]', 'public'],
  ['synonyms.example', 'public'], ['localhost.example', 'public'],
];

// Makes the link of the editor's list; what the page then says of its host,
// and what its QR code reads as (zbarimg, from a screenshot of the code).
async function linkAndCode(page, name) {
  await page.$eval('#link-copied', (e) => { e.textContent = ''; });
  await page.click('#make-link');
  await page.waitForFunction(() => document.getElementById('link-copied').textContent, {timeout: kStepTimeoutMs});
  const link = await page.$eval('#play-link', (e) => e.value);
  const host = await page.$eval('#link-host', (e) => (e.hidden ? '' : e.textContent));
  const shot = path.join(workDir, name + '-qr.png');
  await (await page.$('#link-qr')).screenshot({path: shot});
  let read = '';
  try {
    read = execFileSync('zbarimg', ['--quiet', '--raw', shot],
                        {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}).replace(/\n$/, '');
  } catch (e) {
    fail(`${name}: zbarimg reads no QR code in ${shot}: ${e.message}`);
  }
  if (read !== link) fail(`${name}: the QR code reads "${read}", not the link "${link}"`);
  return {link, host};
}

async function linkHost() {
  try {
    execFileSync('zbarimg', ['--version'], {stdio: 'ignore'});
  } catch {
    console.log('SKIP: zbarimg is missing (scripts/setup.sh installs zbar-tools)');
    process.exit(77);
  }
  const port = new URL(baseUrl).port;
  const kPublic = `http://synonyms.example:${port}/`;
  // The public name leads to the same server; the browser takes it as secure,
  // as a public site would be served.
  const browser = await launch(path.join(workDir, 'profile-link-host'),
                               ['--host-resolver-rules=MAP synonyms.example 127.0.0.1',
                                `--unsafely-treat-insecure-origin-as-secure=${kPublic.slice(0, -1)}`]);
  for (const url of [baseUrl, kPublic]) {
    await browser.defaultBrowserContext().overridePermissions(new URL(url).origin,
                                                               ['clipboard-read', 'clipboard-write',
                                                                'clipboard-sanitized-write']);
  }
  const page = await openPage(browser, baseUrl + 'editor.html');
  await editorReady(page);
  const reaches = await page.evaluate((cases) => cases.map(([host]) =>
    Syn.playLink.hostReach(new URL(`http://${host}/`).hostname)), kReaches);
  const wrong = kReaches.filter(([, want], i) => reaches[i] !== want).map(([host], i) => `${host}: ${reaches[i]}`);
  if (wrong.length) fail('hosts taken wrongly: ' + wrong.join(', '));
  ok(`${kReaches.length} hosts told loopback, private or public`);

  // On the loopback address the server has: warned, in both languages, with
  // what to do.
  const good = fs.readFileSync(path.join(workDir, 'fixture_words.txt'), 'utf8').split('\n')
      .filter((l) => l.includes(' * ')).map((l) => l.split(' * ').map((f) => f.trim()));
  await page.bringToFront();
  await setRows(page, good);
  const local = await linkAndCode(page, 'loopback');
  if (!local.host.includes('127.0.0.1') || !/только на этом компьютере/.test(local.host) ||
      !/opens on no learner's device/.test(local.host) || !/веб-сервер/.test(local.host) || !/web server/.test(local.host))
    fail('the link to the loopback address is not warned of with what to do: ' + local.host);
  ok('a link made on 127.0.0.1 is warned of: ' + local.host);

  // Under a public name: no warning. The longest shipped list's link still
  // fits a QR code that reads back.
  const publicPage = await openPage(browser, kPublic + 'editor.html');
  await editorReady(publicPage);
  await publicPage.bringToFront();
  await setRows(publicPage, good);
  const there = await linkAndCode(publicPage, 'public');
  if (there.host || !there.link.startsWith(kPublic)) fail('a link to a public name is warned of: ' + there.host);
  await publicPage.waitForFunction(() => !document.getElementById('shipped-lists').hidden, {timeout: kStepTimeoutMs});
  const longest = await publicPage.evaluate(async () => {
    const names = [...document.getElementById('shipped-lists').options].map((o) => o.value).filter((v) => v);
    const sizes = await Promise.all(names.map(async (n) => (await (await fetch(`lists/${n}.txt`)).text()).length));
    return names[sizes.indexOf(Math.max(...sizes))];
  });
  await publicPage.select('#shipped-lists', longest);
  await publicPage.waitForFunction(() => !document.getElementById('make-link').disabled, {timeout: kStepTimeoutMs});
  const long = await linkAndCode(publicPage, 'longest');
  ok(`a link to a public name is not warned of; its QR code, and that of the list ${longest} ` +
     `(${long.link.length} characters), read back as the link`);
  await browser.close();
}

// ------------------------------------------------------------ the scenarios

const scenarios = {'open-buttons': openButtons, 'editor-russian': editorRussian,
                   'shipped-sources': shippedSources, 'link-host': linkHost};
if (!scenarios[scenario]) fail('unknown scenario ' + scenario);
scenarios[scenario]().then(() => {
  if (troubles.length) fail(troubles.join('\n'));
  console.log('PASS');
  process.exit(0);
}, (error) => fail(error.stack || String(error)));
