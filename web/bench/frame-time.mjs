// The page's frame time in chromium during a combat:
//   node web/bench/frame-time.mjs [--frames N] [--scale S]   (S screen pixels per CSS pixel, 2)
// Accepts the privacy question, skips the intro, plays the first match's guided first round by touch (seed 1), then counts N
// animation frames (600 by default) of the combat that follows. Prints the interval between
// requestAnimationFrame callbacks and the game's own work per frame (Engine::Step), in ms, as JSON.
import { answerConnectivityCheck, click, drag, launchPhone, openGame, startServer, tap, waitForScene } from '../test/browser.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}
const frames = option('--frames', 600);
const scale = option('--scale', 2);

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
  const mean = values.reduce((a, b) => a + b, 0) / values.length;
  const round = (v) => Math.round(v * 1000) / 1000;
  return { mean: round(mean), median: round(at(0.5)), p95: round(at(0.95)), p99: round(at(0.99)), max: round(sorted.at(-1)) };
}

const { server, url } = await startServer();
const phone = await launchPhone(scale);
try {
  await answerConnectivityCheck(phone.context);
  const { page } = await openGame(phone.context, `${url}?args=--seed%201`);
  await waitForScene(page, 'Boot_Scene');
  await page.waitForTimeout(1000);
  await tap(page, 270, 694); // the privacy question
  await waitForScene(page, 'Game_Intro');
  await page.waitForTimeout(1000);
  await click(page, 437, 45);
  await waitForScene(page, 'Menu_Scene');
  await page.waitForTimeout(1500);
  await tap(page, 270, 788);
  await waitForScene(page, 'Combat_Scene');
  await page.waitForTimeout(4000);
  // The guided first round: each turn offers one gear in the middle holder for its cell (seed 1 puts
  // the ticking gear in the fourth column of the player's third row), then Ready shows.
  for (const cell of [{ x: 385, y: 730 }, { x: 385, y: 807 }, { x: 308, y: 807 }]) {
    await drag(page, { x: 270, y: 890 }, cell);
    await page.waitForTimeout(700);
    await tap(page, 478, 920);
    await page.waitForTimeout(4000); // the opponent's turn
  }
  await page.waitForTimeout(4000); // the opponent's last turn and "Fight!"
  const measured = await page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const intervals = [];
        const work = [];
        Module.onFrame = (ms) => work.push(ms);
        let last = performance.now();
        const frame = (now) => {
          intervals.push(now - last);
          last = now;
          if (intervals.length < count) requestAnimationFrame(frame);
          else {
            Module.onFrame = null;
            resolve({ intervals, work });
          }
        };
        requestAnimationFrame((now) => {
          last = now;
          work.length = 0;
          requestAnimationFrame(frame);
        });
      }),
    frames,
  );
  const canvas = await page.evaluate(() => `${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`);
  const renderer = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    const info = gl?.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl ? 'webgl' : 'none';
  });
  console.log(
    JSON.stringify(
      { frames, scale, canvas, webgl: renderer, frame_interval_ms: summary(measured.intervals), step_ms: summary(measured.work) },
      null,
      2,
    ),
  );
} finally {
  await phone.close();
  server.close();
}
