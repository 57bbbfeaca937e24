// Takes the screenshots of the page for docs/screens: the title, and a round
// of the shipped word list with two letters typed, on a desktop; and a round
// on a phone held sideways and upright and on a tablet held sideways, with
// their key bars; with RECORD (a learning record of the classic list), the
// progress panel on that record. Run by docs/screens/make.sh
// against the page served on the loopback address:
//   node tests/web/page_screenshots.mjs BASE_URL OUT_DIR [RECORD]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [baseUrl, outDir, recordFile] = process.argv.slice(2);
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
  await page.close();

  // Touch screens: the same round, the on-screen keyboard's text typed.
  const devices = [
    ['web-phone-sideways.png', {width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 2}],
    ['web-phone-upright.png', {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2}],
    ['web-tablet-sideways.png', {width: 1180, height: 820, isMobile: true, hasTouch: true, deviceScaleFactor: 1}],
  ];
  for (const [file, viewport] of devices) {
    const touch = await browser.newPage();
    await touch.setViewport(viewport);
    await touch.goto(baseUrl, {waitUntil: 'load'});
    const client = await touch.createCDPSession();
    const insert = async (text, ms) => {
      await client.send('Input.insertText', {text});
      await sleep(ms);
    };
    await sleep(2500);
    const box = await touch.$eval('#game', (e) => {
      const r = e.getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    });
    await client.send('Input.synthesizeTapGesture', {x: box.x, y: box.y, duration: 40, tapCount: 1, gestureSourceType: 'touch'});
    await sleep(300);
    await insert(' ', 1500);
    await insert(' ', 1500);
    await insert('Anna', 300);
    await touch.click('#key-bar button[data-code="Enter"]');
    await sleep(800);
    await insert('2', 300);
    await touch.click('#key-bar button[data-code="Enter"]');
    await sleep(3500);
    await insert('e', 300);
    await insert('s', 800);
    await touch.screenshot({path: path.join(outDir, file)});
    await touch.close();
  }

  // The progress panel, on the record given (put in the game folder as the
  // page puts the stored one there).
  if (recordFile) {
    const learner = await browser.newPage();
    await learner.setViewport({width: 960, height: 860});
    await learner.goto(baseUrl, {waitUntil: 'load'});
    await learner.waitForFunction(() => document.getElementById('loading').hidden);
    await learner.evaluate((text) => window.Module.FS.writeFile('/game/LEARN_SYN.txt', text),
                           fs.readFileSync(recordFile, 'utf8'));
    await learner.click('#progress-open');
    await sleep(500);
    await (await learner.$('#progress')).screenshot({path: path.join(outDir, 'web-progress.png')});
    await learner.close();
  }
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
