// The browser version's speed, measured in Chromium (headless) on the built page:
//   node bench/web/page_bench.mjs [path/to/tramvel_bench]
// - keystroke to repaint: a changed FEd typed into its field until the frame that shows the new
//   status line and tab is painted (median of 40 for each tab), and the script's share of it (the
//   module's design and the status and tab rebuilt);
// - first result: from the start of the page's loading to the default corbel's verdict shown
//   (median of 5 fresh loads);
// - one design in WebAssembly (the whole run with its report, tramvel_bench_run) against the
//   native BM_RunDefault of build/tramvel_bench, when that program is given or built.
import { execFileSync } from 'node:child_process';
import { existsSync, rmSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { readFileSync } from 'node:fs';
import puppeteer from '../../web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js';
import { DIST, ROOT, launchBrowser } from '../../web/tests/common.mjs';

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const url = pathToFileURL(join(DIST, 'index.html')).href;
const { browser, profile } = await launchBrowser(puppeteer);
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 900 });
  const firsts = [];
  for (let i = 0; i < 5; i++) {
    await page.goto(url);
    await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
    firsts.push(await page.evaluate(() => window.tramvelPage.readyAt));
  }
  // Keystroke to repaint, per visible tab: the keystroke arrives as a frame begins (in its
  // animation-frame callback) and the time runs until that frame is painted (a message posted
  // then arrives after the paint). The wait for the display's next frame, up to one refresh
  // interval, depends on when the key is pressed, not on the page, and is left out.
  const keystrokes = {};
  for (const tab of ['report', 'model', 'sheet', 'schedule']) {
    await page.click(`.tabs button[data-tab="${tab}"]`);
    keystrokes[tab] = await page.evaluate(async () => {
      const field = document.getElementById('f-FEd');
      const once = (value) => new Promise((resolve) => requestAnimationFrame(() => {
        const t0 = performance.now();
        field.value = value;
        field.dispatchEvent(new Event('input', { bubbles: true }));
        const c = new MessageChannel();
        c.port1.onmessage = () => resolve(performance.now() - t0);
        c.port2.postMessage(0);
      }));
      const times = [];
      for (let i = 0; i < 40; i++) {
        times.push(await once(String(400 + (i % 2))));
        await new Promise((r) => setTimeout(r, 50)); // the report's pictures follow a frame later
      }
      return times;
    });
  }
  await page.click('.tabs button[data-tab="report"]');
  // The script's share of it: the design asked of the module and the status and tab rebuilt.
  const scriptTimes = await page.evaluate(() => window.tramvelPage.timings.slice(-160));
  const wasmRun = await page.evaluate(() => { window.tramvelPage.engine.benchRun(20); return window.tramvelPage.engine.benchRun(200); });
  const sizes = {};
  for (const f of ['index.html', 'style.css', 'app.js', 'worker-src.js', 'tramvel-module.js']) {
    const bytes = readFileSync(join(DIST, f));
    sizes[f] = { bytes: statSync(join(DIST, f)).size, gzip: gzipSync(bytes, { level: 9 }).length };
  }
  let native = null;
  const benchProgram = process.argv[2] || join(ROOT, 'build', 'tramvel_bench');
  if (existsSync(benchProgram)) {
    const out = JSON.parse(execFileSync(benchProgram, ['--benchmark_filter=^BM_RunDefault$', '--benchmark_format=json',
      '--benchmark_min_time=1'], { encoding: 'utf8' }));
    native = out.benchmarks[0].real_time; // ms
  }
  console.log(JSON.stringify({
    firstResultMs: median(firsts),
    keystrokeToRepaintMs: Object.fromEntries(Object.entries(keystrokes).map(([tab, t]) => [tab, { median: median(t), max: Math.max(...t) }])),
    keystrokeScriptMs: { median: median(scriptTimes), max: Math.max(...scriptTimes) },
    wasmRunMs: wasmRun, nativeRunMs: native, ratio: native ? wasmRun / native : null, sizes,
  }, null, 1));
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
