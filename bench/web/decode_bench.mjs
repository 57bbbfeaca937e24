// The page's picture decoding in headless Chromium, with each of the page's
// two programs' routines: builds bench/web/decode_bench.cpp twice in the web
// preset's build (cmake --build --preset web --target web-decode-bench-plain
// web-decode-bench-simd, into build/web/bench), then loads each RUNS times in
// a fresh page, one after the other, and prints each run's line and, for
// each program, min / median / max of the runs' medians.
//
//   node bench/web/decode_bench.mjs [--runs N] [--no-build]
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {serveSite} from '../../tests/web/site_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const puppeteer = createRequire(import.meta.url)(path.join(root, 'tests/web/node_modules/puppeteer-core'));
const args = process.argv.slice(2);
const runs = args.includes('--runs') ? Number(args[args.indexOf('--runs') + 1]) : 5;
const variants = ['plain', 'simd'];
const folder = path.join(root, 'build/web/bench');
if (!args.includes('--no-build')) {
  execFileSync('cmake', ['--build', '--preset', 'web', '--target', ...variants.map((v) => 'web-decode-bench-' + v)],
               {cwd: root, stdio: 'inherit', env: {...process.env, NODE_PATH: '/usr/share/nodejs'}});
}
for (const v of variants) {
  fs.writeFileSync(path.join(folder, v + '.html'),
                   `<!DOCTYPE html><meta charset="utf-8"><script src="web-decode-bench-${v}.js"></script>\n`);
}

const server = await serveSite(folder);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'syn-decode-bench-'));
const browserArgs = ['--disable-gpu'];
if (process.getuid() === 0) browserArgs.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
                                        args: browserArgs});
console.log(`# ${new Date().toISOString()}, ${os.cpus().length} processors, ${await browser.version()}`);
const medians = {plain: [], simd: []};
try {
  for (let run = 0; run < runs; ++run) {
    for (const v of variants) {
      const page = await browser.newPage();
      const line = new Promise((resolve) => page.on('console', (m) => {
        if (m.text().startsWith('decode:')) resolve(m.text());
      }));
      await page.goto(server.url + v + '.html');
      const text = await line;
      await page.close();
      console.log(`${v}: ${text}`);
      const found = text.match(/([0-9.]+) \/ ([0-9.]+) \/ ([0-9.]+) us/);
      if (found) medians[v].push(Number(found[2]));
    }
  }
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
for (const v of variants) {
  const sorted = medians[v].sort((a, b) => a - b);
  console.log(`${v}: the runs' medians ${sorted[0]} / ${sorted[Math.floor(sorted.length / 2)]} / ` +
              `${sorted[sorted.length - 1]} us a decode (min / median / max of ${sorted.length})`);
}
