// Figures of the game's page in headless Chromium (scripts/web_benchmarks.sh
// serves the page and passes its address):
//   - the time from the start of loading to the title on the canvas (the
//     first frame of more than four colours), median of several loads;
//   - the key polling's passes a second in a round (level 1, the shipped
//     list), counted by the page over 10 s;
//   - the processor share of all the browser's processes while the round
//     waits for keys, its tab shown and hidden (another window in front of
//     it), beside a reference page that does nothing but run a 55 ms timer
//     in the same browser, measured the same way; each also for the page's
//     own renderer process alone (the rest is the browser itself and the
//     window put in front of the hidden tab).
//
//   node page_bench.cjs URL
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));

const url = process.argv[2];
const kLoads = 5;
const kMeasureMs = 10000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function launch() {
  const args = ['--disable-gpu', '--window-size=1024,900'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args});
}

// The time of the first drawn frame with more than four colours.
function watchForTitle() {
  const draw = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    if (window.synTitleMs === undefined) {
      const colours = new Set();
      for (let i = 0; i < image.data.length; i += 4 * 97) colours.add(image.data[i] << 16 | image.data[i + 1] << 8 | image.data[i + 2]);
      if (colours.size > 4) window.synTitleMs = performance.now();
    }
    return draw.call(this, image, ...rest);
  };
}

// Processor time of a process and all its descendants, in nanoseconds: the
// scheduler's own count of each thread (/proc/PID/task/TID/schedstat), finer
// than the 10 ms clock ticks of /proc/PID/stat.
function treeNs(pid) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch (e) { /* gone meanwhile */ }
  }
  const own = (p) => {
    let ns = 0;
    try {
      for (const task of fs.readdirSync(`/proc/${p}/task`))
        ns += Number(fs.readFileSync(`/proc/${p}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
    } catch (e) { /* gone meanwhile */ }
    return ns;
  };
  let ns = 0;
  const walk = (p) => {
    ns += own(p);
    for (const child of children.get(p) || []) walk(child);
  };
  walk(pid);
  return ns;
}

// The renderer processes among the browser's.
function renderers(pid) {
  const found = new Set();
  const walk = (p) => {
    try {
      if (fs.readFileSync(`/proc/${p}/cmdline`, 'utf8').includes('--type=renderer')) found.add(p);
    } catch (e) { return; }
    for (const entry of fs.readdirSync('/proc')) {
      if (!/^\d+$/.test(entry)) continue;
      try {
        const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
        if (Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === p) walk(Number(entry));
      } catch (e) { /* gone meanwhile */ }
    }
  };
  walk(pid);
  return found;
}

// The share of one core the browser's processes take over kMeasureMs, and
// that of each renderer process.
async function cpuShare(browser) {
  const pid = browser.process().pid;
  const each = () => new Map([...renderers(pid)].map((p) => [p, treeNs(p)]));
  const ns0 = treeNs(pid), each0 = each(), wall0 = process.hrtime.bigint();
  await sleep(kMeasureMs);
  const ns1 = treeNs(pid), each1 = each(), wall = Number(process.hrtime.bigint() - wall0);
  const renderer = new Map();
  for (const [p, ns] of each1) if (each0.has(p)) renderer.set(p, 100 * (ns - each0.get(p)) / wall);
  return {all: 100 * (ns1 - ns0) / wall, renderer};
}

// Closes `page`; its renderer processes are those that go with it (its
// service worker's among them), and their share in each of `shares` is
// noted as `page` (NaN when none goes).
async function closeAndFindRenderer(browser, page, shares) {
  const before = renderers(browser.process().pid);
  await page.close();
  await sleep(1500);
  const after = renderers(browser.process().pid);
  const gone = [...before].filter((p) => !after.has(p));
  for (const share of shares)
    share.page = gone.length ? gone.reduce((sum, p) => sum + (share.renderer.get(p) || 0), 0) : NaN;
}

// `page` hidden behind another window (hide) or in front again.
async function setHidden(browser, page, hide) {
  if (hide) {
    const cover = await browser.newPage();
    await cover.goto('about:blank');
    await cover.bringToFront();
    page.synCover = cover;
  } else {
    if (page.synCover) await page.synCover.close();
    await page.bringToFront();
  }
  await sleep(1000);
  return page.evaluate(() => document.visibilityState);
}

async function timeToTitle(browser) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watchForTitle);
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.synTitleMs !== undefined, {timeout: 20000});
  const ms = await page.evaluate(() => window.synTitleMs);
  await page.close();
  return ms;
}

async function roundFigures(browser) {
  const page = await browser.newPage();
  await page.goto(url, {waitUntil: 'load'});
  await sleep(2500);
  for (const key of ['Space', 'Space']) {
    await page.keyboard.press(key);
    await sleep(1200);
  }
  await page.keyboard.type('Bench');
  await page.keyboard.press('Enter');
  await sleep(800);
  await page.keyboard.press('1');
  await page.keyboard.press('Enter');
  await sleep(2000);
  const sample = () => page.evaluate(() => [window.Module._syn_key_poll_count(), performance.now()]);
  const [polls0, t0] = await sample();
  const shown = await cpuShare(browser);
  const [polls1, t1] = await sample();
  const state = await setHidden(browser, page, true);
  const hidden = await cpuShare(browser);
  const stillRunning = await page.evaluate(() => window.Module._syn_key_poll_count());
  await closeAndFindRenderer(browser, page, [shown, hidden]);
  await page.synCover.close();
  return {passRate: (polls1 - polls0) / ((t1 - t0) / 1000), shown, hidden, hiddenState: state,
          hiddenPolls: stillRunning - polls1};
}

// A page that only runs a 55 ms timer (the PC clock's tick), shown and hidden.
async function referenceFigures(browser) {
  const page = await browser.newPage();
  await page.goto('data:text/html,<title>reference</title><script>let n = 0; setInterval(() => ++n, 55);</script>');
  await sleep(1000);
  const shown = await cpuShare(browser);
  await setHidden(browser, page, true);
  const hidden = await cpuShare(browser);
  await closeAndFindRenderer(browser, page, [shown, hidden]);
  await page.synCover.close();
  return {shown, hidden};
}

(async () => {
  const browser = await launch();
  const times = [];
  for (let i = 0; i < kLoads; ++i) times.push(await timeToTitle(browser));
  times.sort((a, b) => a - b);
  console.log(`time from loading to the title: median ${times[kLoads >> 1].toFixed(0)} ms of ${kLoads} loads ` +
              `(${times.map((t) => t.toFixed(0)).join(', ')})`);
  const round = await roundFigures(browser);
  console.log(`key polling in a round, in the browser: ${round.passRate.toFixed(0)} passes a second (goal 4000)`);
  const reference = await referenceFigures(browser);
  const figures = (f) => `${f.all.toFixed(2)} (its page's renderers alone ${f.page.toFixed(2)})`;
  console.log(`CPU while a round waits, all browser processes (% of one core), shown: ${figures(round.shown)} ` +
              `(goal at most 2); a page running only a 55 ms timer: ${figures(reference.shown)}`);
  console.log(`CPU while a round waits, tab hidden (${round.hiddenState}): ${figures(round.hidden)} ` +
              `(goal at most 1); the 55 ms timer page hidden: ${figures(reference.hidden)}; ` +
              `the game's key polls went on meanwhile: ${round.hiddenPolls}`);
  await browser.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
