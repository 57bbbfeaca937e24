// Takes the screenshots of the page for docs/screens: the title, and a round
// of the shipped word list with two letters typed. Run by docs/screens/make.sh
// against the page served on the loopback address:
//   node tests/web/page_screenshots.mjs BASE_URL OUT_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [baseUrl, outDir] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'syn-shots-'));
const args = ['--disable-gpu', '--window-size=960,860'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 960, height: 860});
  await page.goto(baseUrl, {waitUntil: 'load'});
  await sleep(2500);
  await page.screenshot({path: path.join(outDir, 'web-page-title.png')});
  for (const key of ['Space', 'Space']) {
    await page.keyboard.press(key);
    await sleep(1500);
  }
  await page.keyboard.type('Anna', {delay: 80});
  await page.keyboard.press('Enter');
  await sleep(800);
  await page.keyboard.press('2');
  await page.keyboard.press('Enter');
  await sleep(3500);  // the board is drawn, and the round empties the keyboard buffer
  for (const key of ['e', 's']) {
    await page.keyboard.press(key);
    await sleep(300);
  }
  await sleep(500);
  await page.screenshot({path: path.join(outDir, 'web-page-round.png')});
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
