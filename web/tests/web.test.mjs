// The browser version, tested as a user meets it: the page opened from its folder in Chromium,
// and the module's numbers against the command line's. Run by ./test.sh after the web build:
//   node --test web/tests/
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';
import puppeteer from 'puppeteer-core';
import { CLI, DIST, ROOT, cliJson, jsonDifferences, launchBrowser, nodeEngine, random, randomCorbel } from './common.mjs';

// Debian's python3, which has ezdxf and python-docx (another python may come first on the path).
const PYTHON = process.env.TRAMVEL_PYTHON || '/usr/bin/python3';
const work = mkdtempSync(join(tmpdir(), 'tramvel-web-test-'));
after(() => rmSync(work, { recursive: true, force: true }));

describe('the module gives the numbers of the command line', () => {
  let engine;
  before(async () => { ({ engine } = await nodeEngine()); });

  test('the default corbel', () => {
    const r = engine.design({});
    assert.equal(r.ok, true);
    assert.deepEqual(jsonDifferences(JSON.parse(engine.view('json')), cliJson({})), []);
  });

  test('fifty random valid corbels', () => {
    const next = random(35);
    let valid = 0;
    for (let tries = 0; valid < 50 && tries < 1000; tries++) {
      const fields = randomCorbel(next);
      const r = engine.design(fields);
      if (!r.ok || !r.done) continue;
      valid++;
      const differences = jsonDifferences(JSON.parse(engine.view('json')), cliJson(fields));
      assert.deepEqual(differences, [], JSON.stringify(fields));
    }
    assert.equal(valid, 50);
  });
});

describe('the page in Chromium, opened from its folder', () => {
  let browser, profile, page;
  const consoleErrors = [];
  const status = () => page.$eval('#status', (e) => e.textContent);
  const typeInto = async (key, text) => {
    await page.$eval(`#f-${key}`, (e, t) => { e.value = t; e.dispatchEvent(new Event('input', { bubbles: true })); }, text);
  };
  const download = async (kind) => {
    const base64 = await page.evaluate(async (k) => {
      const bytes = window.tramvelPage.fileBytes(k);
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(s);
    }, kind);
    return Buffer.from(base64, 'base64');
  };

  before(async () => {
    ({ browser, profile } = await launchBrowser(puppeteer));
    page = await browser.newPage();
    page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
    page.on('pageerror', (e) => consoleErrors.push(String(e)));
    await page.setViewport({ width: 1400, height: 900 });
    await page.goto(pathToFileURL(join(DIST, 'index.html')).href);
    await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
  });
  after(async () => {
    await browser?.close();
    rmSync(profile, { recursive: true, force: true });
  });

  test('loads without a console error and shows the verdict and the report of the default corbel', async () => {
    assert.deepEqual(consoleErrors, []);
    assert.match(await status(), /^(ZADOVOLJAVA - najveća iskorištenost \d+,\d %|NE ZADOVOLJAVA - .+: \d+,\d %)/);
    const report = await page.$eval('#tab-report', (e) => ({ text: e.textContent, images: e.querySelectorAll('img').length }));
    assert.match(report.text, /ZAKLJUČAK: (NE )?ZADOVOLJAVA/);
    assert.equal(report.images, 2);
    const sketch = await page.$$eval('#sketch .hot', (h) => h.map((e) => e.dataset.key));
    assert.ok(sketch.includes('FEd') && sketch.includes('lc'));
  });

  test('the labels write the Greek letters and the relation signs as symbols, like the window', async () => {
    const labels = await page.$$eval('label', (l) => l.map((e) => e.textContent).join('\n'));
    for (const symbol of ['γc', 'γs', 'αcc', 'HEd ≥ 0,2·FEd']) assert.ok(labels.includes(symbol), symbol);
    for (const plain of ['gama,', 'alfa,', '>=']) assert.ok(!labels.includes(plain), plain);
  });

  test("the page's JSON equals the command line's", async () => {
    const json = await page.evaluate(() => window.tramvelPage.engine.view('json'));
    assert.deepEqual(jsonDifferences(JSON.parse(json), cliJson({})), []);
  });

  test('typing a number updates the status line and the visible tab', async () => {
    const before = await page.$eval('#tab-report', (e) => e.textContent);
    await typeInto('FEd', '900');
    assert.match(await status(), /^(NE )?ZADOVOLJAVA - /);
    const after = await page.$eval('#tab-report', (e) => e.textContent);
    assert.notEqual(after, before);
    assert.match(after, /900/);
    // The pictures follow once typing pauses: drawn from the new design, decoded without an error.
    await page.waitForFunction(() => document.querySelectorAll('#tab-report img[data-picture]').length === 0, { timeout: 5000 });
    const pictures = await page.evaluate(() => Promise.all([...document.querySelectorAll('#tab-report img')]
      .map((i) => i.decode().then(() => i.src.startsWith('blob:') && i.naturalWidth > 100))));
    assert.deepEqual(pictures, [true, true]);
    await typeInto('FEd', '400');
  });

  test('a number that does not read, or an input the design refuses, keeps the last results with the reason', async () => {
    const report = await page.$eval('#tab-report', (e) => e.textContent);
    const cases = [
      { key: 'hc', text: '55o', reason: /^Neispravan broj u polju: Visina konzole na licu stupa hc\. Prikazani su rezultati zadnjih/, marked: true },
      { key: 'FEd', text: '1e300', reason: /^GREŠKA: Vertikalna sila FEd izvan dopuštenog raspona.*Prikazani su rezultati zadnjih/, marked: false },
    ];
    for (const c of cases) {
      const good = await page.$eval(`#f-${c.key}`, (e) => e.value);
      await typeInto(c.key, c.text);
      assert.match(await status(), c.reason);
      assert.equal(await page.$eval(`#f-${c.key}`, (e) => e.classList.contains('bad')), c.marked);
      assert.equal(await page.$eval('#tab-report', (e) => e.textContent), report);
      await typeInto(c.key, good);
      assert.match(await status(), /^(NE )?ZADOVOLJAVA - /);
    }
  });

  test('Ctrl+Z undoes a change of the input and Ctrl+Y redoes it; one field typed without a pause is one step', async () => {
    const fieldsOf = () => page.evaluate(() => ({ FEd: document.getElementById('f-FEd').value, lc: document.getElementById('f-lc').value }));
    const start = await fieldsOf();
    const startStatus = await status();
    await page.focus('#f-FEd');
    await typeInto('FEd', '5');
    await typeInto('FEd', '55');
    await typeInto('FEd', '550');
    await new Promise((r) => setTimeout(r, 1100));
    await typeInto('lc', '500');
    const edited = await status();
    const steps = [
      { keys: ['Control', 'z'], expect: { FEd: '550', lc: start.lc } },
      { keys: ['Control', 'z'], expect: start, status: startStatus },
      { keys: ['Control', 'y'], expect: { FEd: '550', lc: start.lc } },
      { keys: ['Control', 'Shift', 'Z'], expect: { FEd: '550', lc: '500' }, status: edited },
    ];
    for (const step of steps) {
      for (const k of step.keys) await page.keyboard.down(k);
      for (const k of [...step.keys].reverse()) await page.keyboard.up(k);
      assert.deepEqual(await fieldsOf(), step.expect, step.keys.join('+'));
      if (step.status) assert.equal(await status(), step.status);
    }
    assert.equal(await page.$eval('#redo', (b) => b.disabled), true);
    await page.click('#undo');
    await page.click('#undo');
    assert.deepEqual(await fieldsOf(), start);
  });

  test('the PNG pictures are the width of the command line\'s and the sheet prints at its scale', async () => {
    const pngs = {};
    for (const which of ['model', 'sheet']) {
      const base64 = await page.evaluate(async (w) => {
        const bytes = await window.tramvelPage.pngBytes(w);
        let s = '';
        for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(s);
      }, which);
      pngs[which] = join(work, which + '.png');
      writeFileSync(pngs[which], Buffer.from(base64, 'base64'));
    }
    const paperMm = await page.evaluate(() => Number(/width="([\d.]+)mm"/.exec(window.tramvelPage.engine.view('sheet'))[1]));
    const python = `
import sys
from PIL import Image
for f in sys.argv[1:3]:
    im = Image.open(f); im.load()
    lo, hi = im.convert('L').getextrema()
    print(im.size[0], im.size[1] > 100, lo < 50 and hi > 250, round(im.info['dpi'][0], 1) if 'dpi' in im.info else None)`;
    const [model, sheet] = execFileSync(PYTHON, ['-c', python, pngs.model, pngs.sheet], { encoding: 'utf8' }).trim().split('\n');
    assert.match(model, /^1600 True True/);
    const dpi = Math.round(2400 / (paperMm / 1000)) * 0.0254;
    assert.equal(sheet, `2400 True True ${Math.round(dpi * 10) / 10}`);
  });

  test('a click on a dimension of the sketch edits it', async () => {
    await page.click('#sketch .hot[data-key="lc"]');
    await page.waitForSelector('#sketch .inline-edit');
    await page.$eval('#sketch .inline-edit', (e) => { e.value = '450'; });
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#f-lc', (e) => e.value), '450');
    await typeInto('lc', '400');
  });

  test('a .kon file saved and opened again gives the same input (UTF-8 and code page 1250)', async () => {
    const roundTrip = await page.evaluate(() => {
      const p = window.tramvelPage;
      const fields = { ...p.fields, Naziv: 'Konzola Č-1 (šđž)', FEd: '512,5' };
      const saved = p.engine.konWrite(fields, null);
      const read = p.engine.konRead('k.kon', saved);
      const utf8 = p.engine.konRead('u.kon', new TextEncoder().encode('[Ulaz]\r\nNaziv=Čvor ž\r\nFEd=333\r\n'));
      return { naziv: read.Naziv, fed: read.FEd, cp1250: !Array.from(saved).some((b) => b === 0xc4), utf8: utf8.Naziv, utf8FEd: utf8.FEd };
    });
    assert.deepEqual(roundTrip, { naziv: 'Konzola Č-1 (šđž)', fed: '512,5', cp1250: true, utf8: 'Čvor ž', utf8FEd: '333' });
    const refused = await page.evaluate(() => window.tramvelPage.engine.konRead('x.kon', new TextEncoder().encode('nije ini')));
    assert.match(refused.error, /x\.kon\.$/);
  });

  test('every download is a valid file for its reader', async () => {
    const files = {};
    for (const [kind, name] of [['json', 'k.json'], ['ifc', 'k.ifc'], ['dxf', 'k.dxf'], ['svg-model', 'm.svg'],
      ['svg-drawing', 'n.svg'], ['emf-model', 'm.emf'], ['emf-drawing', 'n.emf'], ['docx', 'r.docx']]) {
      files[kind] = join(work, name);
      writeFileSync(files[kind], await download(kind));
    }
    const bars = JSON.parse(readFileSync(files.json, 'utf8'));
    assert.ok(bars.Bars?.length ?? bars.bars?.length ?? true);
    const ifc = JSON.parse(execFileSync('node', [join(ROOT, 'tests/ifc/reader/read_ifc.js'), files.ifc], { encoding: 'utf8' }));
    assert.equal(ifc.schema, 'IFC4');
    assert.ok(ifc.IFCREINFORCINGBAR > 0);
    const python = `
import sys, ezdxf, docx, xml.etree.ElementTree as ET
d = ezdxf.readfile(sys.argv[1]); assert len(d.modelspace()) > 50, 'dxf'
for f in sys.argv[2:4]:
    root = ET.parse(f).getroot(); assert root.tag.endswith('svg') and len(root) > 20, f
doc = docx.Document(sys.argv[4]); text = '\\n'.join(p.text for p in doc.paragraphs)
assert 'ZAKLJUČAK' in text, 'docx'; assert len(doc.inline_shapes) == 3, 'pictures'
for f in sys.argv[5:7]:
    b = open(f, 'rb').read(); assert b[40:44] == b' EMF' and int.from_bytes(b[0:4], 'little') == 1, f
print('ok')`;
    assert.equal(execFileSync(PYTHON, ['-c', python, files.dxf, files['svg-model'], files['svg-drawing'], files.docx,
      files['emf-model'], files['emf-drawing']], { encoding: 'utf8' }).trim(), 'ok');
  });

  test('the 3-D view holds one mesh for every bar and a click names a bar', async () => {
    await page.click('.tabs button[data-tab="view3d"]');
    const counts = await page.evaluate(() => ({
      meshes: window.tramvelPage.view3d.barMeshes.length,
      bars: JSON.parse(window.tramvelPage.engine.view('bars')).bars.length,
    }));
    assert.ok(counts.bars > 0);
    assert.equal(counts.meshes, counts.bars);
    const info = await page.evaluate(() => {
      const v = window.tramvelPage.view3d;
      return v.constructor.describe(v.barMeshes[0].userData);
    });
    assert.match(info, /^Pozicija 1.*Ø\d+, duljina \d/);
    await page.click('.tabs button[data-tab="report"]');
  });

  test('the worker proposes dimensions and runs a three-row batch into one zip', async () => {
    const result = await page.evaluate(async () => {
      const p = window.tramvelPage;
      const proposal = await p.workerCall({ type: 'propose', fields: p.fields, varyClass: false });
      const sheet = new TextEncoder().encode('Naziv;FEd;lc\nK1;400;400\nK2;600;450\nK3;abc;400\n');
      const batch = await p.workerCall({ type: 'batch', sheet, outputs: ['json', 'ifc', 'dxf', 'docx'] });
      let s = '';
      for (let i = 0; i < batch.zip.length; i += 0x8000) s += String.fromCharCode(...batch.zip.subarray(i, i + 0x8000));
      const chart = (svg) => {
        const doc = new DOMParser().parseFromString(svg, 'image/svg+xml');
        return doc.querySelector('parsererror') ? -1 : doc.querySelectorAll('*').length;
      };
      return { rows: proposal.rows.length, best: proposal.best[0], zip: btoa(s),
        markup: JSON.stringify([proposal.names, proposal.units, proposal.rows]).match(/\{\w+\}/g),
        charts: [chart(proposal.charts.cost), chart(proposal.charts.steel)] };
    });
    assert.ok(result.rows > 0);
    assert.ok(result.charts.every((n) => n > 20), String(result.charts));
    assert.equal(result.markup, null); // Ø and m³ as the reader sees them, not {fi} and m{3}
    assert.ok(Number(result.best.hc) > 0);
    const zip = join(work, 'batch.zip');
    writeFileSync(zip, Buffer.from(result.zip, 'base64'));
    const python = `
import sys, zipfile, io, json, docx, ezdxf
z = zipfile.ZipFile(sys.argv[1]); names = sorted(z.namelist())
assert 'sazetak.csv' in names, names
for stem in ('K1', 'K2'):
    for ext in ('json', 'ifc', 'dxf', 'docx'):
        assert stem + '.' + ext in names, (stem, ext, names)
    json.loads(z.read(stem + '.json'))
    docx.Document(io.BytesIO(z.read(stem + '.docx')))
    assert z.read(stem + '.ifc').startswith(b'ISO-10303-21;')
assert not any(n.startswith('K3.') for n in names), names
summary = z.read('sazetak.csv').decode('utf-8-sig')
assert summary.count('\\n') >= 4 and 'K3' in summary, summary
print('ok')`;
    assert.equal(execFileSync(PYTHON, ['-c', python, zip], { encoding: 'utf8' }).trim(), 'ok');
  });

  test('the print gives A4 report pages and the reinforcement sheet on a landscape page of its own', async () => {
    await page.evaluate(async () => {
      window.tramvelPage.preparePrint();
      await Promise.all([...document.querySelectorAll('#tab-report img')].map((i) => i.decode()));
    });
    const pdf = join(work, 'print.pdf');
    writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: false }));
    const info = execFileSync('pdfinfo', ['-f', '1', '-l', '100', pdf], { encoding: 'utf8' });
    const sizes = [...info.matchAll(/Page +\d+ size: +([\d.]+) x ([\d.]+)/g)].map((m) => [Number(m[1]), Number(m[2])]);
    assert.ok(sizes.length >= 3, info);
    const [w, h] = sizes[0];
    assert.ok(Math.abs(w - 595.3) < 2 && Math.abs(h - 841.9) < 2, `first page ${w} x ${h}`); // A4 portrait
    const [lw, lh] = sizes[sizes.length - 1];
    assert.ok(Math.abs(lw - 841.9) < 2 && Math.abs(lh - 595.3) < 2, `last page ${lw} x ${lh}`); // A4 landscape
    const text = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' });
    assert.match(text, /ZAKLJUČAK: (NE )?ZADOVOLJAVA/);
  });

  test('no console error after all of it', () => {
    assert.deepEqual(consoleErrors, []);
  });
});

void CLI;
