// Figures of the game's page in headless Chromium (scripts/web_benchmarks.sh
// serves the page and passes its address):
//   - the time from the start of loading to the title on the canvas (the
//     first frame of more than four colours), median of several loads;
//   - the key polling's passes a second in a round (level 1, the shipped
//     list), counted by the page over 10 s;
//   - the processor share of all the browser's processes while the round
//     waits for keys, its tab shown and hidden (another window in front of
//     it), beside a reference page that does nothing but run a 55 ms timer,
//     in a second browser measured the same way at the same time; each also for the page's
//     own renderer processes, for the other renderers (the browser window's
//     own pages, the tab put in front of the hidden one) and for each other
//     kind of process (the browser itself, the GPU process, the audio and
//     other services); shown over 10 s, hidden over 30 s.
//
//   node page_bench.cjs URL
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));
const {watchForTitle} = require('./title_watch.cjs');

const url = process.argv[2];
const kLoads = 5;
const kShownMs = 10000;
// Hidden, the browser's own work comes in bursts of tens to hundreds of
// milliseconds every half minute or so (its window's own pages, its
// services), the game's page and the timer page alike: a longer stretch
// averages them rather than catching one or none.
const kHiddenMs = 30000;
// A browser just started does its own start-up work for about half a
// minute (its services, its window's own pages), bursts of several per cent
// of a core each: the figures wait for it to pass, as a player's browser
// has long been running when the game is opened.
const kSettleMs = 45000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function launch() {
  const args = ['--disable-gpu', '--window-size=1024,900'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args});
}

// The browser's processes: the browser itself and all its descendants, each
// with its processor time in nanoseconds (the scheduler's own count of each
// thread, /proc/PID/task/TID/schedstat, finer than the 10 ms clock ticks of
// /proc/PID/stat) and its kind from its command line: "browser",
// "renderer", "gpu-process", "utility:<service>" (the audio service among
// them), "zygote".
function processes(root) {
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
  const found = new Map();
  const walk = (p) => {
    try {
      // The browser rewrites its processes' titles: the arguments may be
      // separated by spaces rather than NULs.
      const args = fs.readFileSync(`/proc/${p}/cmdline`, 'utf8').split(/[\0 ]/);
      const flag = (name) => (args.find((a) => a.startsWith(name)) || '').slice(name.length);
      const type = flag('--type=') || 'browser', service = flag('--utility-sub-type=');
      let ns = 0;
      for (const task of fs.readdirSync(`/proc/${p}/task`))
        ns += Number(fs.readFileSync(`/proc/${p}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      found.set(p, {kind: service ? `${type}:${service}` : type, ns});
    } catch (e) { return; /* gone meanwhile */ }
    for (const child of children.get(p) || []) walk(child);
  };
  walk(root);
  return found;
}

// The renderer processes among the browser's.
function renderers(pid) {
  return new Set([...processes(pid)].filter(([, p]) => p.kind === 'renderer').map(([p]) => p));
}

// The share of one core the browser's processes take over `ms`: all of
// them, each renderer process, and each kind of the others.
async function cpuShare(browser, ms) {
  const pid = browser.process().pid;
  const before = processes(pid), wall0 = process.hrtime.bigint();
  await sleep(ms);
  const after = processes(pid), wall = Number(process.hrtime.bigint() - wall0);
  const share = {all: 0, renderer: new Map(), kinds: new Map()};
  for (const [p, {kind, ns}] of after) {
    const used = 100 * (ns - (before.has(p) ? before.get(p).ns : 0)) / wall;
    share.all += used;
    if (kind === 'renderer') share.renderer.set(p, used);
    else share.kinds.set(kind, (share.kinds.get(kind) || 0) + used);
  }
  return share;
}

// Closes `page`; its renderer processes are those that go with it (its
// service worker's among them), and their share in each of `shares` is
// noted as `page` (NaN when none goes), the other renderers' as `others`.
async function closeAndFindRenderer(browser, page, shares) {
  const before = renderers(browser.process().pid);
  await page.close();
  await sleep(1500);
  const after = renderers(browser.process().pid);
  const gone = [...before].filter((p) => !after.has(p));
  for (const share of shares) {
    share.page = gone.length ? gone.reduce((sum, p) => sum + (share.renderer.get(p) || 0), 0) : NaN;
    share.others = [...share.renderer.values()].reduce((sum, v) => sum + v, 0) - (share.page || 0);
  }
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

// The game's page in a round at level 1, waiting for keys.
async function startRound(browser) {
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
  return page;
}

// A page that only runs a 55 ms timer (the PC clock's tick).
async function startReference(browser) {
  const page = await browser.newPage();
  await page.goto('data:text/html,<title>reference</title><script>let n = 0; setInterval(() => ++n, 55);</script>');
  await sleep(1000);
  return page;
}

// The round's figures and the reference page's, shown and hidden, each in a
// browser of its own and measured over the same stretches of time, so that
// a change of the machine's speed or load weighs on both alike.
async function roundAndReferenceFigures(gameBrowser, referenceBrowser) {
  const [page, reference] = await Promise.all([startRound(gameBrowser), startReference(referenceBrowser)]);
  const sample = () => page.evaluate(() => [window.Module._syn_key_poll_count(), performance.now()]);
  const [polls0, t0] = await sample();
  const [shown, referenceShown] =
      await Promise.all([cpuShare(gameBrowser, kShownMs), cpuShare(referenceBrowser, kShownMs)]);
  const [polls1, t1] = await sample();
  const [state] = await Promise.all([setHidden(gameBrowser, page, true), setHidden(referenceBrowser, reference, true)]);
  const [hidden, referenceHidden] =
      await Promise.all([cpuShare(gameBrowser, kHiddenMs), cpuShare(referenceBrowser, kHiddenMs)]);
  const stillRunning = await page.evaluate(() => window.Module._syn_key_poll_count());
  await Promise.all([closeAndFindRenderer(gameBrowser, page, [shown, hidden]),
                     closeAndFindRenderer(referenceBrowser, reference, [referenceShown, referenceHidden])]);
  await Promise.all([page.synCover.close(), reference.synCover.close()]);
  return {round: {passRate: (polls1 - polls0) / ((t1 - t0) / 1000), shown, hidden, hiddenState: state,
                  hiddenPolls: stillRunning - polls1},
          reference: {shown: referenceShown, hidden: referenceHidden}};
}

(async () => {
  const [browser, referenceBrowser] = await Promise.all([launch(), launch()]);
  await sleep(kSettleMs);
  const times = [];
  for (let i = 0; i < kLoads; ++i) times.push(await timeToTitle(browser));
  times.sort((a, b) => a - b);
  console.log(`time from loading to the title: median ${times[kLoads >> 1].toFixed(0)} ms of ${kLoads} loads ` +
              `(${times.map((t) => t.toFixed(0)).join(', ')})`);
  const {round, reference} = await roundAndReferenceFigures(browser, referenceBrowser);
  console.log(`key polling in a round, in the browser: ${round.passRate.toFixed(0)} passes a second (goal 4000)`);
  const figures = (f) => `${f.all.toFixed(2)} (its page's renderers ${f.page.toFixed(2)}, other renderers ` +
      `${f.others.toFixed(2)}, ${[...f.kinds].filter(([, v]) => v >= 0.005).sort((a, b) => b[1] - a[1])
                                   .map(([k, v]) => `${k} ${v.toFixed(2)}`).join(', ')})`;
  console.log(`CPU while a round waits, all browser processes (% of one core), shown: ${figures(round.shown)} ` +
              `(goal at most 2); a page running only a 55 ms timer: ${figures(reference.shown)}`);
  console.log(`CPU while a round waits, tab hidden (${round.hiddenState}): ${figures(round.hidden)} ` +
              `(goal at most 1); the 55 ms timer page hidden: ${figures(reference.hidden)}; ` +
              `the game's key polls went on meanwhile: ${round.hiddenPolls}`);
  await Promise.all([browser.close(), referenceBrowser.close()]);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
