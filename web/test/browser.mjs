// Shared by the browser test and the frame-time measurement: Debian's chromium driven by
// playwright-core in a phone-sized page with touch, and the game's canvas addressed in the game's own
// 540 × 960 view.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const view = { width: 540, height: 960 };

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// The browser build served on a free port of 127.0.0.1.
export async function startServer(root = path.join(repo, 'build/web')) {
  const server = await serve(root);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// A browser of its own with a fresh profile (so a fresh IndexedDB), never downloaded: Debian's. A
// phone of 360 × 640 CSS pixels, each scale × scale screen pixels.
export async function launchPhone(scale = 2) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'tickforge-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--autoplay-policy=no-user-gesture-required',
    ],
    viewport: { width: 360, height: 640 },
    deviceScaleFactor: scale,
    isMobile: true,
    hasTouch: true,
  });
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// A page of the game that records every console error and uncaught exception.
export async function openGame(context, url) {
  const page = context.pages()[0] ?? (await context.newPage());
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  return { page, errors };
}

export async function waitForScene(page, scene, timeout = 60000) {
  await page.waitForFunction((name) => document.body.dataset.scene === name, scene, { timeout });
}

// A point of the game's view in the page's CSS pixels.
export async function pagePoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + (x / view.width) * box.width, y: box.y + (y / view.height) * box.height };
}

export async function tap(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
}

export async function click(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.mouse.click(at.x, at.y);
}

// One finger pressed at from, moved in steps a frame apart and lifted at to.
export async function drag(page, from, to, steps = 8) {
  const cdp = await page.context().newCDPSession(page);
  const start = await pagePoint(page, from.x, from.y);
  const end = await pagePoint(page, to.x, to.y);
  const touch = (type, at) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [{ x: at.x, y: at.y, id: 1 }] : [] });
  await touch('touchStart', start);
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(20);
    await touch('touchMove', {
      x: start.x + ((end.x - start.x) * i) / steps,
      y: start.y + ((end.y - start.y) * i) / steps,
    });
  }
  await page.waitForTimeout(20);
  await touch('touchEnd');
  await cdp.detach();
}

// The canvas as a PNG, in its own pixels.
export async function canvasPicture(page) {
  return page.locator('#canvas').screenshot({ type: 'png' });
}

// How far apart two PNG pictures look in a part of the view (all of it by default): both drawn at
// the view's size, the mean absolute difference of their colour channels (0 the same, 255 opposite).
// The browser decodes them, so no image library is needed.
export async function pictureDifference(page, first, second, area = { x: 0, y: 0, ...view }) {
  return page.evaluate(
    async ([a, b, area, width, height]) => {
      const pixels = async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const canvas = new OffscreenCanvas(width, height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0, width, height);
        return context.getImageData(area.x, area.y, area.width, area.height).data;
      };
      const [p, q] = [await pixels(a), await pixels(b)];
      let sum = 0;
      for (let i = 0; i < p.length; i += 4)
        sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
      return sum / ((p.length / 4) * 3);
    },
    [first.toString('base64'), second.toString('base64'), area, view.width, view.height],
  );
}

// A file of the game's data folder as the browser keeps it in IndexedDB (null when it has none):
// what a reload finds, unlike the game's in-memory copy.
export async function storedFile(page, file) {
  return page.evaluate(
    (key) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
          const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
          get.onerror = () => reject(get.error);
          get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
        };
      }),
    `/data/tickforge/${file}`,
  );
}

// Every scene the page has shown since it loaded, in order; recorded from before the page's scripts.
export async function recordScenes(context) {
  await context.addInitScript(() => {
    window.tickforgeScenes = [];
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver(() => {
        const scene = document.body.dataset.scene;
        if (scene && window.tickforgeScenes.at(-1) !== scene) window.tickforgeScenes.push(scene);
      }).observe(document.body, { attributes: true, attributeFilter: ['data-scene'] });
    });
  });
}

// The game asks an address on the internet whether it is online; the page gets the answer from
// here instead, allowed for its origin, so a run needs no network and sees no offline notice.
export async function answerConnectivityCheck(context) {
  const config = JSON.parse(readFileSync(path.join(repo, 'resources/config/InternetConnectivityCheck.json'), 'utf8'));
  await context.route(config.Address, (route) =>
    route.fulfill({ status: 204, headers: { 'Access-Control-Allow-Origin': '*' } }),
  );
}
