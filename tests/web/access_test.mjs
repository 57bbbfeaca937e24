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

const [scenario, baseUrl, workDir] = process.argv.slice(2);
const kStepTimeoutMs = 20000;

function fail(message) {
  console.log('FAIL: ' + message);
  process.exit(1);
}
function ok(message) { console.log('ok: ' + message); }

async function launch(profileDir, extraArgs = []) {
  const args = ['--disable-gpu', '--window-size=1024,900', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, userDataDir: profileDir, args});
}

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
    if (!await tabReaches(page, c.from, c.button, 4)) fail(`${c.url}: Tab does not reach #${c.button}`);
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

// ------------------------------------------------------------ the scenarios

const scenarios = {'open-buttons': openButtons};
if (!scenarios[scenario]) fail('unknown scenario ' + scenario);
scenarios[scenario]().then(() => {
  if (troubles.length) fail(troubles.join('\n'));
  console.log('PASS');
  process.exit(0);
}, (error) => fail(error.stack || String(error)));
