// Figures of the game's page in headless Chromium (scripts/web_benchmarks.sh
// serves the page and passes its address):
//   - the time from the start of loading to the title on the canvas (the
//     first frame of more than four colours), median of several loads;
//   - the key polling's passes a second in a round (level 1, the shipped
//     list), counted by the page over 10 s;
//   - the processor share of all the browser's processes over the same 10 s.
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

// Processor time of a process and all its descendants, in clock ticks.
function treeTicks(pid) {
  let ticks = 0;
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push([Number(entry), Number(fields[11]) + Number(fields[12])]);
    } catch (e) { /* gone meanwhile */ }
  }
  const own = (p) => {
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      return Number(fields[11]) + Number(fields[12]);
    } catch (e) { return 0; }
  };
  const walk = (p) => {
    for (const [child, t] of children.get(p) || []) {
      ticks += t;
      walk(child);
    }
  };
  ticks += own(pid);
  walk(pid);
  return ticks;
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
  const pid = browser.process().pid;
  const [polls0, t0] = await sample();
  const ticks0 = treeTicks(pid);
  const wall0 = process.hrtime.bigint();
  await sleep(kMeasureMs);
  const [polls1, t1] = await sample();
  const ticks1 = treeTicks(pid);
  const wallS = Number(process.hrtime.bigint() - wall0) / 1e9;
  await page.close();
  const clockTicks = 100;  // USER_HZ
  return {
    passRate: (polls1 - polls0) / ((t1 - t0) / 1000),
    cpuPercent: 100 * (ticks1 - ticks0) / clockTicks / wallS,
  };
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
  console.log(`CPU while a round waits, all browser processes (% of one core): ${round.cpuPercent.toFixed(2)}`);
  await browser.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
