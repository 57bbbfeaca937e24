// The time from the start of loading to the title on the canvas on a first
// visit (a fresh browser profile) over a slow link, with the page's service
// worker and without it (the server refuses sw.js), the files sent plain,
// gzip (as servers compress by default) and brotli (the build's .br files); min, median and max over several visits, and the bytes the server
// sent in each visit, up to the worker's installation where there is one.
// The link is made by the server (tests/web/site_server.mjs), shared by every
// request: the browser's own throttling does not slow the worker's fetches.
//
//   node first_visit_bench.mjs SITE_DIR [--loads N] [--slow | --slow-only] [--encodings plain,gzip,brotli]
//                              [--worker with|without] [--timeline]
//
// --slow adds a 400 kbit/s, 400 ms link to the 1.6 Mbit/s, 150 ms one;
// --slow-only measures that link alone. --encodings and --worker measure
// only those cases; --timeline prints, after each case, when each file of its
// last visit was asked for and when it was all sent (from the first request).
import {createRequire} from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {serveSite} from '../../tests/web/site_server.mjs';
import {watchForTitle} from './title_watch.cjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(import.meta.url)(path.join(here, '../../tests/web/node_modules/puppeteer-core'));
const args = process.argv.slice(2);
const site = args[0];
const loads = args.includes('--loads') ? Number(args[args.indexOf('--loads') + 1]) : 5;
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const slow = {name: '400 kbit/s, 400 ms', bitsPerS: 4e5, rttMs: 400};
const links = args.includes('--slow-only') ? [slow] : [{name: '1.6 Mbit/s, 150 ms', bitsPerS: 1.6e6, rttMs: 150}];
if (args.includes('--slow')) links.push(slow);
const encodings = option('--encodings', 'plain,gzip,brotli').split(',');
const workerCases = {with: [true], without: [false]}[option('--worker', '')] || [true, false];
const timeline = args.includes('--timeline');
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node first_visit_bench.mjs SITE_DIR [--loads N] [--slow]');
  process.exit(2);
}

async function visit(link, encoding, withWorker) {
  const server = await serveSite(site, {gzip: encoding === 'gzip', brotli: encoding === 'brotli', link,
                                        refuse: withWorker ? [] : ['sw.js']});
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'syn-first-visit-'));
  const browserArgs = ['--disable-gpu', '--window-size=1024,900'];
  if (process.getuid() === 0) browserArgs.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                          userDataDir: profile, args: browserArgs});
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watchForTitle);
    await page.goto(server.url, {waitUntil: 'load', timeout: 120000});
    await page.waitForFunction(() => window.synTitleMs !== undefined, {timeout: 120000, polling: 20});
    const titleMs = await page.evaluate(() => window.synTitleMs);
    if (withWorker) {
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 120000});
    } else {
      await new Promise((resolve) => setTimeout(resolve, 1000));  // what the page may still fetch
    }
    return {titleMs, bytes: server.stats.sent, timeline: server.stats.timeline};
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

const figures = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return {min: sorted[0], median: sorted[Math.floor(sorted.length / 2)], max: sorted[sorted.length - 1]};
};

console.log(`# first visits, ${loads} a case, ${os.cpus().length} processors`);
for (const link of links) {
  for (const encoding of encodings) {
    const medians = {};
    for (const withWorker of workerCases) {
      const runs = [];
      for (let i = 0; i < loads; ++i) runs.push(await visit(link, encoding, withWorker));
      const t = figures(runs.map((r) => r.titleMs / 1000));
      const b = figures(runs.map((r) => r.bytes / 1e6));
      medians[withWorker] = t.median;
      console.log(`${link.name}, ${encoding}, ${withWorker ? 'with the worker   ' : 'without the worker'}: ` +
                  `title after ${t.min.toFixed(2)} / ${t.median.toFixed(2)} / ${t.max.toFixed(2)} s (min / median / max), ` +
                  `${b.median.toFixed(3)} MB sent`);
      if (timeline) {
        const last = runs[runs.length - 1].timeline;
        const zero = Math.min(...last.map((r) => r.askedMs));
        for (const r of last) {
          console.log(`    ${((r.askedMs - zero) / 1000).toFixed(2)}-${((r.doneMs - zero) / 1000).toFixed(2)} s ` +
                      `${r.name} (${r.bytes} bytes)`);
        }
      }
    }
    if (workerCases.length < 2) continue;
    console.log(`  with the worker, the median title comes after ${(100 * medians[true] / medians[false]).toFixed(0)} % ` +
                'of the time without it');
  }
}
