// Plays the browser build as a phone player would: a touch-screen portrait viewport in headless
// Chromium, a unit bought, START tapped, one pull back and release, the attack watched to its end,
// then the page reloaded to see that the bought unit was kept in IndexedDB.
//
//   node browser_test.mjs --url http://127.0.0.1:8000/ --out DIR [--chromium /usr/bin/chromium]
//
// Exits 0 when every step held, 1 naming the step that did not. Screenshots, the page's log and
// the figures (time to first frame, frame rate, memory) are written to DIR.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { analysePng } from './png_stats.mjs';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, word, i, all) => (word.startsWith('--') ? [...pairs, [word.slice(2), all[i + 1]]] : pairs), []));
const url = args.url ?? 'http://127.0.0.1:8000/';
const out = args.out ?? 'build/web-test';
const chromium = args.chromium ?? '/usr/bin/chromium';
fs.mkdirSync(out, { recursive: true });

const log = [];
const figures = {};
const PLAYER = 'LevelsParent/Level01/Player';

function fail(step, detail) {
  throw new Error(`${step}: ${detail}`);
}

async function step(name, body) {
  const started = Date.now();
  process.stdout.write(`web test: ${name} ... `);
  const result = await body();
  console.log(`ok (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  return result;
}

// The game's own answers through its page probe (the same paths and members as its scripts).
async function locate(page, objectPath) {
  return page.evaluate((p) => {
    if (!window.Module || !Module.ccall) return { ok: false, error: 'the game has not started' };
    const answer = JSON.parse(Module.ccall('fortfire_locate', 'string', ['string'], [p]));
    if (!answer.ok) return answer;
    // Canvas pixels to the page's CSS pixels.
    const canvas = Module.canvas, rect = canvas.getBoundingClientRect();
    return { ok: true, x: rect.left + answer.x * rect.width / canvas.width, y: rect.top + answer.y * rect.height / canvas.height };
  }, objectPath);
}

async function read(page, objectPath, component, member) {
  return page.evaluate((p, c, m) => {
    if (!window.Module || !Module.ccall) return { ok: false, error: 'the game has not started' };
    return JSON.parse(Module.ccall('fortfire_read', 'string', ['string', 'string', 'string'], [p, c, m]));
  }, objectPath, component, member);
}

async function waitFor(what, seconds, probe) {
  const deadline = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < deadline) {
    last = await probe();
    if (last.done) return last;
    await new Promise((r) => setTimeout(r, 200));
  }
  fail(what, `not within ${seconds} s (last seen: ${JSON.stringify(last?.seen ?? last)})`);
}

async function waitForMember(page, objectPath, component, member, wanted, seconds) {
  return waitFor(`${objectPath} ${component}.${member} == ${JSON.stringify(wanted)}`, seconds, async () => {
    const answer = await read(page, objectPath, component, member);
    return { done: answer.ok && JSON.stringify(answer.value) === JSON.stringify(wanted), seen: answer };
  });
}

// Taps an object the way a finger does: touch start and end at its place on the canvas.
async function tap(page, objectPath, seconds = 20) {
  const at = await waitFor(`${objectPath} on screen`, seconds, async () => {
    const answer = await locate(page, objectPath);
    return { done: answer.ok, seen: answer, ...answer };
  });
  await page.touchscreen.tap(at.x, at.y);
  return at;
}

// A rewarded ad covers the page: watch it to the end, then close it, as a player after the reward.
async function watchAdIfShown(page) {
  const shown = await read(page, 'AdOverlay/Screen', 'GameObject', 'activeInHierarchy');
  if (!shown.ok || shown.value !== true) return false;
  await waitFor('the ad\'s reward', 60, async () => {
    const countdown = await read(page, 'AdOverlay', 'AdOverlay', 'Countdown');
    return { done: countdown.ok && /earned|Closing/.test(countdown.value), seen: countdown };
  });
  await tap(page, 'AdOverlay/Screen/Close');
  await new Promise((r) => setTimeout(r, 500));
  return true;
}

async function screenshot(page, name) {
  const file = path.join(out, name);
  await page.screenshot({ path: file });
  return analysePng(fs.readFileSync(file));
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fortfire-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,  // one profile for both visits: IndexedDB lives here
    // Sound only after a touch, as on a phone (headless Chromium may let it start at once anyway).
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    page.on('console', (m) => log.push(`[${m.type()}] ${m.text()}`));
    page.on('pageerror', (e) => log.push(`[pageerror] ${e.message}`));
    // A phone held upright: 412x846 CSS pixels at a pixel ratio of 2, touch only.
    await page.emulate({
      viewport: { width: 412, height: 846, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
    });

    const opened = Date.now();
    await step('the page loads and draws its first frame', async () => {
      await page.goto(url, { waitUntil: 'load', timeout: 120000 });
      await page.waitForFunction(() => window.fortfireFirstFrame !== undefined, { timeout: 120000 });
      figures.firstFrameMs = Date.now() - opened;
    });

    await step('the menu shows the buy button', async () => {
      await waitFor('the buy button', 60, async () => ({ done: (await locate(page, 'Canvas/BuyUnitButton/Content')).ok }));
      figures.menu = await screenshot(page, 'menu.png');
    });

    // Browsers start a page's sound only after a touch: the game's audio context waits until then.
    const audioState = () => page.evaluate(() => (typeof AL === 'undefined' ? 'no OpenAL' : AL.currentCtx ? AL.currentCtx.audioCtx.state : 'no current context, contexts: ' + Object.keys(AL.contexts).length));
    figures.audioBeforeTouch = await audioState();

    await step('a tap on buy places a rifleman', async () => {
      // A new player's first buy is paid by a rewarded ad, which the desktop's stand-in plays at once.
      for (let i = 0; i < 10; ++i) {
        await tap(page, 'Canvas/BuyUnitButton/Content');
        await new Promise((r) => setTimeout(r, 1000));
        await watchAdIfShown(page);
        const units = await read(page, PLAYER, 'PlayerFortressController', 'UnitsCount');
        if (units.ok && units.value >= 1) return;
      }
      fail('buying', `no unit on the base (${JSON.stringify(await read(page, PLAYER, 'PlayerFortressController', 'Units'))})`);
    });
    await new Promise((r) => setTimeout(r, 3000));  // a moment for the next sync to IndexedDB
    await step('the first touch starts the sound', async () => {
      figures.audioAfterTouch = await audioState();
      if (figures.audioAfterTouch !== 'running') fail('sound', `the audio context is ${figures.audioAfterTouch} (before the touch: ${figures.audioBeforeTouch})`);
    });

    await step('START begins the battle', async () => {
      await tap(page, 'Canvas/StartButton', 30);
      await waitForMember(page, 'Game/GameState', 'GameStateController', 'IsPlaying', true, 20);
    });

    await step('a pull back and release fires, and the attack ends', async () => {
      await waitForMember(page, PLAYER, 'PlayerFortressController', 'IsCanAttack', true, 60);
      const viewport = page.viewport();
      const x = viewport.width / 2, y = viewport.height / 2;
      // Pull down and back, away from the enemy on the right: the slingshot fires up and to the right.
      await page.touchscreen.touchStart(x, y);
      for (let i = 1; i <= 12; ++i) {
        await page.touchscreen.touchMove(x - 6 * i, y + 5 * i);
        await new Promise((r) => setTimeout(r, 30));
      }
      figures.aiming = await screenshot(page, 'aiming.png');
      await page.touchscreen.touchEnd();
      await waitForMember(page, PLAYER, 'PlayerFortressController', 'IsAttacks', true, 10);
      // Frame rate while the volley flies: the browser's own animation frames over three seconds.
      figures.battleFps = await page.evaluate(() => new Promise((resolve) => {
        let frames = 0;
        const start = performance.now();
        const tick = (now) => {
          ++frames;
          if (now - start < 3000) requestAnimationFrame(tick);
          else resolve(frames * 1000 / (now - start));
        };
        requestAnimationFrame(tick);
      }));
      figures.battle = await screenshot(page, 'battle.png');
      await waitForMember(page, PLAYER, 'PlayerFortressController', 'IsAttacks', false, 30);
      await page.evaluate(() => console.log('fortfire test: the player\'s attack ended'));
      const metrics = await page.metrics();
      figures.jsHeapMB = metrics.JSHeapTotalSize / 1048576;
      figures.wasmMemoryMB = await page.evaluate(() => (Module.HEAPU8 ? Module.HEAPU8.length : wasmMemory.buffer.byteLength) / 1048576).catch(() => null);
    });

    await step('the battle is drawn, not the menu', async () => {
      // A drawn battle: many colours and a picture unlike the menu's.
      if (figures.battle.distinctColours < 200) fail('battle screenshot', `only ${figures.battle.distinctColours} colours`);
      if (figures.battle.meanDifference(figures.menu) < 4) fail('battle screenshot', 'the same picture as the menu');
      if (!log.some((l) => l.includes("fortfire test: the player's attack ended"))) fail('page log', 'no line for the attack\'s end');
    });

    await step('after a reload the bought unit is still there', async () => {
      await page.reload({ waitUntil: 'load', timeout: 120000 });
      await page.waitForFunction(() => window.fortfireFirstFrame !== undefined, { timeout: 120000 });
      const units = await waitFor('the kept rifleman', 60, async () => {
        const answer = await read(page, PLAYER, 'PlayerFortressController', 'Units');
        return { done: answer.ok && Array.isArray(answer.value) && answer.value.includes('Rifleman'), seen: answer };
      });
      figures.afterReload = units.seen.value;
      await screenshot(page, 'reloaded.png');
    });

    const errors = log.filter((l) => l.startsWith('[pageerror]') || l.startsWith('[error] fortfire'));
    if (errors.length) fail('the page log', errors.join('; '));
  } finally {
    fs.writeFileSync(path.join(out, 'page.log'), log.join('\n') + '\n');
    const shown = { ...figures };
    for (const k of ['menu', 'aiming', 'battle']) if (shown[k]) shown[k] = { distinctColours: shown[k].distinctColours };
    fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(shown, null, 2) + '\n');
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`web test: passed; figures in ${path.join(out, 'figures.json')}: ${JSON.stringify({
    firstFrameMs: figures.firstFrameMs, audio: `${figures.audioBeforeTouch} -> ${figures.audioAfterTouch}`, battleFps: figures.battleFps && +figures.battleFps.toFixed(1),
    jsHeapMB: figures.jsHeapMB && +figures.jsHeapMB.toFixed(1), wasmMemoryMB: figures.wasmMemoryMB })}`);
}

main().catch((e) => {
  console.error(`web test: FAILED: ${e.message}`);
  process.exit(1);
});
