// What the browser test scripts share: their reports, a pause, Debian's
// Chromium launched headless in a profile of the test's own, the
// on-screen keyboard as the page sees it, and what is wider than the window.
import puppeteer from 'puppeteer-core';

// The longest a test waits for one step of the page before it fails.
export const kStepTimeoutMs = 20000;

export function fail(message) {
  console.log('FAIL: ' + message);
  process.exit(1);
}
export function ok(message) { console.log('ok: ' + message); }
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Chromium in a 1024 x 900 window, with `extraArgs` besides.
export async function launchChromium(profileDir, extraArgs = []) {
  const args = ['--disable-gpu', '--window-size=1024,900', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, userDataDir: profileDir, args});
}

// The on-screen keyboard, as the page sees it: the visible part of the
// window (the visual viewport) shrinks to `height`.
export async function emulateKeyboard(page, height) {
  await page.evaluate((height) => {
    const real = window.visualViewport;
    const fake = new EventTarget();
    for (const key of ['width', 'offsetLeft', 'offsetTop', 'pageLeft', 'pageTop', 'scale'])
      Object.defineProperty(fake, key, {get: () => real[key]});
    Object.defineProperty(fake, 'height', {get: () => height});
    Object.defineProperty(window, 'visualViewport', {value: fake, configurable: true});
    window.dispatchEvent(new Event('resize'));
  }, height);
  await sleep(300);
}

// What is wider than the visible area: the page's scroll width, and every
// element reaching past the right edge (the fixed parts included).
export async function tooWide(page) {
  return page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const found = [];
    if (document.documentElement.scrollWidth > width) found.push(`the page scrolls to ${document.documentElement.scrollWidth}`);
    for (const e of document.querySelectorAll('body *')) {
      const r = e.getBoundingClientRect();
      if (r.width > 0 && e.offsetParent !== null && (r.right > width + 0.5 || r.left < -0.5))
        found.push(`${e.tagName.toLowerCase()}${e.id ? '#' + e.id : ''} ${r.left.toFixed(0)}..${r.right.toFixed(0)}`);
    }
    return {width, scale: window.visualViewport.scale, found: found.slice(0, 6)};
  });
}
