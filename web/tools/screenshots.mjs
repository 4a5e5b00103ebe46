// The README's pictures of the page, taken in Chromium (headless) from the built page:
//   node web/tools/screenshots.mjs   -> docs/web-report.png, docs/web-3d.png, docs/web-sheet.png
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { DIST, ROOT, launchBrowser } from '../tests/common.mjs';

const { browser, profile } = await launchBrowser(puppeteer);
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 860 });
  await page.goto(pathToFileURL(join(DIST, 'index.html')).href);
  await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
  await page.screenshot({ path: join(ROOT, 'docs', 'web-report.png') });
  await page.click('.tabs button[data-tab="sheet"]');
  await page.screenshot({ path: join(ROOT, 'docs', 'web-sheet.png') });
  await page.click('.tabs button[data-tab="view3d"]');
  await new Promise((r) => setTimeout(r, 500));
  await page.screenshot({ path: join(ROOT, 'docs', 'web-3d.png') });
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
