// The page: a thin shell over the module. It keeps the input as typed, asks the module for the
// design at every change, and shows what the module answers; it computes nothing itself.
import { zipSync } from 'fflate';
import { wrapEngine, partsToZip } from './engine.js';
import { Bars3D } from './view3d.js';
import { InputHistory } from './history.js';
import { svgToPng } from './png.js';

const $ = (sel) => document.querySelector(sel);
const state = {
  engine: null,
  form: null,
  fields: {},
  openedKon: null, // bytes of the .kon file opened, merged into on saving
  konName: 'konzola.kon',
  haveResults: false,
  tab: 'report',
  tabStale: {},
  view3d: null,
  timings: [],
  history: new InputHistory(),
};
window.tramvelPage = state; // for the tests and the benchmark

function el(tag, attrs = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (k === 'class') e.className = v;
    else if (k === 'text') e.textContent = v;
    else e.setAttribute(k, v);
  }
  for (const c of children) e.append(c);
  return e;
}

// ---- The form, from the module's field list ----
function buildForm() {
  const f = state.form;
  const form = $('#form');
  form.replaceChildren();
  const groups = f.groups.map((title) => {
    const g = el('fieldset', { class: 'group' }, el('legend', { text: title }));
    form.append(g);
    return g;
  });
  const textRow = (def) => {
    const input = el('input', { type: 'text', id: 'f-' + def.key, name: def.key, title: def.hint, spellcheck: 'false' });
    input.addEventListener('input', () => setField(def.key, input.value));
    return el('div', { class: 'row' }, el('label', { for: input.id, text: def.caption, title: def.hint }), input,
      el('span', { class: 'unit', text: def.unit }));
  };
  f.fields.forEach((def, i) => {
    if (def.key === 'fyk') {
      const select = el('select', { id: 'f-Beton', name: 'Beton' });
      f.classes.forEach((c, j) => select.append(el('option', { value: String(j), text: c })));
      select.addEventListener('change', () => setField('Beton', select.value));
      groups[2].append(el('div', { class: 'row' }, el('label', { for: 'f-Beton', text: f.betonCaption }), select, el('span')));
    }
    groups[def.group].append(textRow(def));
    if (def.key === 'HEd') {
      const box = el('input', { type: 'checkbox', id: 'f-HMin' });
      box.addEventListener('change', () => setField('HMin', box.checked ? '1' : '0'));
      groups[1].append(el('div', { class: 'row wide' }, el('label', { for: 'f-HMin', text: f.hminCaption }), box));
      groups[1].append(buildCases());
    }
    void i;
  });
  const cvor = el('select', { id: 'f-CvorUStupu', title: '0: čvor na licu stupa (Dodatak J.3, slika J.5); 1: čvor u stupu za x1/2, krak sile ac + x1/2 (na strani sigurnosti).' });
  f.cvorItems.forEach((item, j) => cvor.append(el('option', { value: String(j), text: item })));
  cvor.addEventListener('change', () => setField('CvorUStupu', cvor.value));
  groups[3].append(el('div', { class: 'row wide' }, el('label', { for: 'f-CvorUStupu', text: f.cvorCaption }), cvor));

  const project = el('fieldset', { class: 'group' }, el('legend', { text: 'Podaci o projektu' }));
  for (const p of f.project) {
    if (p.flag) {
      const box = el('input', { type: 'checkbox', id: 'f-' + p.key });
      box.addEventListener('change', () => setField(p.key, box.checked ? '1' : '0'));
      project.append(el('div', { class: 'row wide' }, el('label', { for: box.id, text: p.caption }), box));
    } else {
      const input = el('input', { type: 'text', id: 'f-' + p.key, spellcheck: 'false' });
      input.addEventListener('input', () => setField(p.key, input.value));
      project.append(el('div', { class: 'row' }, el('label', { for: input.id, text: p.caption }), input,
        el('span', { class: 'unit', text: p.unit || '' })));
    }
  }
  form.append(project);
}

// The load cases 2 and up: name, FEd, HEd per row (case 1 is the fields FEd and HEd).
function buildCases() {
  const wrap = el('div', { class: 'cases' });
  const table = el('table', {}, el('thead', {}, el('tr', {}, el('th', { text: 'Slučaj' }), el('th', { text: 'FEd [kN]' }),
    el('th', { text: 'HEd [kN]' }), el('th'))));
  const body = el('tbody', { id: 'cases' });
  table.append(body);
  const add = el('button', { type: 'button', id: 'add-case', text: 'Dodaj slučaj opterećenja' });
  add.addEventListener('click', () => {
    const n = caseCount() + 1;
    if (n > state.form.maxCases) return;
    replaceInput({ ...state.fields, ['Naziv' + n]: String(n), ['FEd' + n]: state.fields.FEd, ['HEd' + n]: state.fields.HEd });
  });
  const name1 = el('input', { type: 'text', id: 'f-Naziv1', title: 'Naziv slučaja 1 (sile FEd i HEd gore)' });
  name1.addEventListener('input', () => setField('Naziv1', name1.value));
  wrap.append(el('div', { class: 'row wide' }, el('label', { for: 'f-Naziv1', text: 'Naziv slučaja 1' }), name1), table, add);
  return wrap;
}

function caseCount() {
  let n = 1;
  while (('FEd' + (n + 1)) in state.fields) n++;
  return n;
}

function fillCases() {
  const body = $('#cases');
  body.replaceChildren();
  for (let n = 2; n <= caseCount(); n++) {
    const tr = el('tr');
    for (const k of ['Naziv', 'FEd', 'HEd']) {
      const input = el('input', { type: 'text', id: 'f-' + k + n, value: state.fields[k + n] ?? '' });
      input.addEventListener('input', () => setField(k + n, input.value));
      tr.append(el('td', {}, input));
    }
    const del = el('button', { type: 'button', text: '×', title: 'Ukloni slučaj' });
    del.addEventListener('click', () => removeCase(n));
    tr.append(el('td', {}, del));
    body.append(tr);
  }
}

function removeCase(n) {
  const last = caseCount();
  const fields = { ...state.fields };
  for (let i = n; i < last; i++)
    for (const k of ['Naziv', 'FEd', 'HEd']) fields[k + i] = fields[k + (i + 1)];
  for (const k of ['Naziv', 'FEd', 'HEd']) delete fields[k + last];
  replaceInput(fields);
}

function fillForm() {
  for (const [key, value] of Object.entries(state.fields)) {
    const input = document.getElementById('f-' + key);
    if (!input) continue;
    if (input.type === 'checkbox') input.checked = value !== '0' && value !== '';
    else input.value = value;
  }
  fillCases();
}

function setField(key, value) {
  if (state.fields[key] !== value) state.history.record(state.fields, key);
  state.fields[key] = value;
  recalc();
}

// A change that is not typing into one field (a case added or removed, a proposal applied, a
// file opened, a new corbel): one step of its own in the history.
function replaceInput(fields) {
  state.history.record(state.fields);
  state.fields = fields;
  fillForm();
  recalc();
}

function stepHistory(back) {
  const fields = back ? state.history.undo(state.fields) : state.history.redo(state.fields);
  if (!fields) return;
  state.fields = fields;
  fillForm();
  recalc();
}
state.undo = () => stepHistory(true);
state.redo = () => stepHistory(false);

function showHistoryButtons() {
  $('#undo').disabled = !state.history.canUndo;
  $('#redo').disabled = !state.history.canRedo;
}

// ---- Results at every change ----
function setStatus(text, kind) {
  const s = $('#status');
  s.textContent = text;
  s.className = 'status ' + kind;
}

const LAST_GOOD = 'Prikazani su rezultati zadnjih ispravnih ulaznih podataka.';
// A message as the user reads it: ending with a full stop.
const sentence = (text) => (text.endsWith('.') ? text : text + '.');

function recalc() {
  const t0 = performance.now();
  const r = state.engine.design(state.fields);
  showSketch(r.sketch);
  document.querySelectorAll('#form input.bad').forEach((e) => e.classList.remove('bad'));
  if (!r.ok) {
    // The last good results stay; the reason is shown, naming the field.
    if (r.key) document.getElementById('f-' + r.key)?.classList.add('bad');
    setStatus(sentence(r.message) + (state.haveResults ? ' ' + LAST_GOOD : ''), 'stale');
  } else if (!r.done) {
    // The design refused the input: its reasons, and the last good results stay in the tabs.
    setStatus(sentence(r.warnings.join(' ') || r.status) + (state.haveResults ? ' ' + LAST_GOOD : ''), 'fail');
  } else {
    state.haveResults = true;
    state.views = {};
    setStatus(r.status, r.passed ? 'ok' : 'fail');
    for (const t of ['report', 'model', 'sheet', 'schedule', 'view3d']) state.tabStale[t] = true;
    showTab(state.tab);
  }
  showHistoryButtons();
  state.timings.push(performance.now() - t0);
  return r;
}

// A drawing shown in a box, updated in place at a keystroke: only the elements that changed are
// replaced, so the browser lays out and paints those alone. Returns the drawing's element.
function updateSvg(box, svgText) {
  const fresh = parseFragment(svgInline(svgText)).querySelector('svg');
  let svg = box.querySelector(':scope > svg');
  if (!fresh) return svg;
  if (!svg || svg.getAttribute('viewBox') !== fresh.getAttribute('viewBox')) {
    svg = fresh;
    svg.removeAttribute('width');
    svg.removeAttribute('height');
    box.replaceChildren(svg);
  } else {
    replaceChanged(svg, [...fresh.childNodes]);
  }
  return svg;
}

// Markup parsed by the page's HTML parser (SVG within it too): several times quicker than a
// DOMParser, which builds a document of its own for every text.
function parseFragment(markup) {
  const t = document.createElement('template');
  t.innerHTML = markup;
  return t.content;
}

// The sketch after a keystroke: its drawing updated in place, its hot spots following it.
function showSketch(sketch) {
  const box = $('#sketch');
  const svg = updateSvg(box, sketch.svg);
  if (!svg) return;
  const [, , w, h] = svg.getAttribute('viewBox').split(' ').map(Number);
  box.querySelectorAll('.hot').forEach((d) => d.remove());
  for (const hot of sketch.hots) {
    const d = el('div', { class: 'hot', 'data-key': hot.key, title: captionOf(hot.key) });
    Object.assign(d.style, {
      left: (100 * (hot.x1 - 3)) / w + '%', top: (100 * (hot.y1 - 3)) / h + '%',
      width: (100 * (hot.x2 - hot.x1 + 6)) / w + '%', height: (100 * (hot.y2 - hot.y1 + 6)) / h + '%',
    });
    d.addEventListener('click', (ev) => editInline(hot.key, d, ev));
    box.append(d);
  }
}

function captionOf(key) {
  return state.form.fields.find((f) => f.key === key)?.caption ?? key;
}

// Click-to-edit: a small editor over the dimension; Enter or leaving it applies, Esc cancels.
function editInline(key, hot) {
  const box = $('#sketch');
  const input = el('input', { type: 'text', class: 'inline-edit', value: state.fields[key] ?? '', title: captionOf(key) });
  input.style.left = hot.style.left;
  input.style.top = hot.style.top;
  box.append(input);
  input.focus();
  input.select();
  let done = false;
  const finish = (apply) => {
    if (done) return;
    done = true;
    const value = input.value;
    input.remove();
    if (apply) {
      const field = document.getElementById('f-' + key);
      if (field) field.value = value;
      setField(key, value);
    }
  };
  input.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') finish(true);
    if (e.key === 'Escape') finish(false);
  });
  input.addEventListener('blur', () => finish(true));
}

// ---- Tabs: only the visible one is rebuilt at a change ----
const PICTURE = { model: 'tramvel:model', sheet: 'tramvel:nacrt' };

function svgInline(svgText) {
  return svgText.replace(/^<\?xml[^>]*>\s*/, '');
}

// A view of the current design, asked of the module once per design.
function view(name) {
  state.views ??= {};
  if (!(name in state.views)) state.views[name] = state.engine.view(name);
  return state.views[name];
}

// The report's two pictures once typing pauses: the text follows every keystroke at once, the
// pictures (large drawings, costly to paint) a quarter of a second after the last one, so that
// they never hold up the frame of a keystroke.
// A picture is an object URL of its SVG: no long data: URL is encoded, and the old one is freed.
function drawReportPictures() {
  for (const img of document.querySelectorAll('#tab-report img[data-picture]')) {
    const url = URL.createObjectURL(new Blob([view(img.dataset.picture)], { type: 'image/svg+xml' }));
    if (img.src.startsWith('blob:')) URL.revokeObjectURL(img.src);
    img.src = url;
    img.removeAttribute('data-picture');
  }
}
const PICTURE_PAUSE_MS = 250;
function fillReportPictures() {
  clearTimeout(state.pictureTimer);
  state.pictureTimer = setTimeout(drawReportPictures, PICTURE_PAUSE_MS);
}

// The report or a drawing after a keystroke: the new content is laid over the old one, node by
// node, so that only what changed is touched (a number in a sentence changes its text alone)
// and the browser lays out and paints no more than that. A picture's block is kept with its old
// picture, marked to be drawn anew when typing pauses.
function replaceChanged(box, fresh) {
  const old = [...box.childNodes];
  fresh.forEach((node, i) => {
    const before = old[i];
    if (!before) box.append(node);
    else if (!keepPicture(before, node)) patch(before, node);
  });
  for (const node of old.slice(fresh.length)) node.remove();
}

function keepPicture(before, node) {
  const img = node.nodeType === 1 ? node.querySelector('img') : null;
  const oldImg = before.nodeType === 1 ? before.querySelector('img') : null;
  if (!img || !oldImg || img.dataset.picture !== oldImg.dataset.which) return false;
  oldImg.dataset.picture = img.dataset.picture;
  return true;
}

function sameAttributes(a, b) {
  if (a.attributes.length !== b.attributes.length) return false;
  for (const { name, value } of a.attributes) if (b.getAttribute(name) !== value) return false;
  return true;
}

function patch(old, fresh) {
  if (old.nodeType !== fresh.nodeType || old.nodeName !== fresh.nodeName) {
    old.replaceWith(fresh);
  } else if (old.nodeType === Node.TEXT_NODE) {
    if (old.data !== fresh.data) old.data = fresh.data;
  } else if (old.nodeType !== Node.ELEMENT_NODE || !sameAttributes(old, fresh)) {
    if (!old.isEqualNode(fresh)) old.replaceWith(fresh);
  } else {
    const before = [...old.childNodes];
    const after = [...fresh.childNodes];
    after.forEach((node, i) => (i < before.length ? patch(before[i], node) : old.append(node)));
    for (const node of before.slice(after.length)) node.remove();
  }
}

function showTab(name) {
  state.tab = name;
  document.querySelectorAll('.tabs button').forEach((b) => b.setAttribute('aria-selected', String(b.dataset.tab === name)));
  document.querySelectorAll('.tab').forEach((t) => { t.hidden = t.dataset.tab !== name; });
  if (!state.haveResults || !state.tabStale[name]) return;
  state.tabStale[name] = false;
  if (name === 'report') {
    // Every line of the report keeps its spaces: one rule of the page's style, not an attribute of
    // each paragraph for the parser to read at every keystroke.
    const html = view('report').replaceAll(' style="white-space: pre-wrap;"', '');
    const doc = parseFragment(html.replace(/^[\s\S]*?<body>|<\/body>[\s\S]*$/g, ''));
    // A picture is drawn when typing pauses (drawReportPictures).
    doc.querySelectorAll('img').forEach((img) => {
      const which = img.getAttribute('src') === PICTURE.model ? 'model' : 'sheet';
      img.dataset.picture = which;
      img.dataset.which = which;
      img.setAttribute('src', 'data:,');
      img.removeAttribute('width');
      img.removeAttribute('height');
      img.setAttribute('alt', which === 'model' ? 'Model tlačnih štapova i zatega' : 'Nacrt armature');
      img.className = 'picture-' + which;
    });
    replaceChanged($('#tab-report'), [...doc.childNodes]);
    fillReportPictures();
  } else if (name === 'model' || name === 'sheet') {
    updateSvg($('#tab-' + name), view(name));
  } else if (name === 'schedule') {
    const rows = JSON.parse(view('schedule'));
    const table = el('table');
    rows.forEach((row, i) => {
      const tr = el('tr');
      for (const cell of row) tr.append(el(i === 0 ? 'th' : 'td', { text: cell }));
      table.append(tr);
    });
    $('#tab-schedule').replaceChildren(table);
  } else if (name === 'view3d') {
    if (!state.view3d) state.view3d = new Bars3D($('#scene'), $('#bar-info'));
    state.view3d.show(JSON.parse(view('bars')));
  }
}

// ---- Files ----
function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = el('a', { href: url, download: name });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

const DOWNLOADS = {
  json: ['konzola.json', 'application/json'],
  ifc: ['konzola.ifc', 'application/x-step'],
  dxf: ['nacrt.dxf', 'image/vnd.dxf'],
  'svg-model': ['model.svg', 'image/svg+xml'],
  'svg-drawing': ['nacrt.svg', 'image/svg+xml'],
  'emf-model': ['model.emf', 'image/emf'],
  'emf-drawing': ['nacrt.emf', 'image/emf'],
  docx: ['izvjestaj.docx', 'application/vnd.openxmlformats-officedocument.wordprocessingml.document'],
};

// The bytes of a download, by its name in DOWNLOADS (also for the tests).
function fileBytes(kind) {
  if (kind === 'docx') return partsToZip(state.engine.file('docx-parts'), zipSync);
  return state.engine.file(kind);
}
state.fileBytes = fileBytes;

function onDownload(kind) {
  try {
    const [name, type] = DOWNLOADS[kind];
    download(fileBytes(kind), name, type);
  } catch (err) {
    setStatus(err.message, 'fail');
  }
}

// A PNG of the strut-and-tie model or the reinforcement sheet, as wide as the command line's.
const PNG = { model: ['model.png', 1600], sheet: ['nacrt.png', 2400] };
async function pngBytes(which) {
  if (!state.haveResults) throw new Error('Nema rezultata proračuna za sliku.');
  return svgToPng(view(which), PNG[which][1]);
}
state.pngBytes = pngBytes;

async function onPng(which) {
  try {
    download(await pngBytes(which), PNG[which][0], 'image/png');
  } catch (err) {
    setStatus(err.message, 'fail');
  }
}

async function openKon(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const r = state.engine.konRead(file.name, bytes);
  if (r.error) {
    setStatus(r.error, 'fail');
    return;
  }
  const warnings = r.warnings || [];
  delete r.warnings;
  delete r.encoding;
  state.openedKon = bytes;
  state.konName = file.name;
  replaceInput(r);
  if (warnings.length) setStatus($('#status').textContent + '  ' + warnings.join(' '), $('#status').className.split(' ')[1]);
}

function saveKon() {
  try {
    download(state.engine.konWrite(state.fields, state.openedKon), state.konName, 'text/plain');
  } catch (err) {
    setStatus(err.message, 'fail');
  }
}

// The report with its pictures and the sheet on its page of its own, ready for the print.
function preparePrint() {
  showTab('report');
  drawReportPictures();
  const sheet = state.haveResults ? svgInline(view('sheet')) : '';
  $('#print-sheet').innerHTML = sheet;
  // The sheet's page: the paper its drawing was laid out for (A4, A3 or A2, landscape), so that
  // it prints at its scale.
  const width = parseFloat($('#print-sheet svg')?.getAttribute('width') || '0');
  let style = document.getElementById('sheet-page');
  if (!style) document.head.append((style = el('style', { id: 'sheet-page' })));
  style.textContent = `@page sheet { size: ${width > 405 ? 'A2' : width > 282 ? 'A3' : 'A4'} landscape; margin: 8mm; }`;
}
state.preparePrint = preparePrint;

function printReport() {
  preparePrint();
  // The pictures are images: printed once they are decoded.
  Promise.all([...document.querySelectorAll('#tab-report img')].map((i) => i.decode().catch(() => {}))).then(() => window.print());
}

// ---- The worker: proposed dimensions and the batch, stopped by ending it ----
let worker = null;
let pending = null;
function workerCall(message) {
  if (!worker) {
    const source = new Blob([self.TramvelModuleSource, ';\n', self.TramvelWorkerSource], { type: 'text/javascript' });
    worker = new Worker(URL.createObjectURL(source));
    worker.onmessage = ({ data }) => {
      const p = pending;
      pending = null;
      $('#stop').hidden = true;
      if (data.error) p.reject(new Error(data.error));
      else p.resolve(data.result);
    };
  }
  $('#stop').hidden = false;
  return new Promise((resolve, reject) => {
    pending = { resolve, reject };
    worker.postMessage({ id: 1, ...message });
  });
}
function stopWorker() {
  worker?.terminate();
  worker = null;
  $('#stop').hidden = true;
  if (pending) pending.reject(new Error('Zaustavljeno.'));
  pending = null;
}
state.workerCall = workerCall;

// The search's chart beside its table: cost or steel of every passing candidate (the module's SVG).
function showSizingChart(charts) {
  const box = $('#sizing-chart');
  box.replaceChildren();
  if (!charts?.cost) return;
  const measure = el('select', { 'aria-label': 'Prikaz' });
  measure.append(el('option', { value: 'cost', text: 'cijena' }), el('option', { value: 'steel', text: 'armatura' }));
  const picture = el('div', { class: 'sizing-picture' });
  const draw = () => { picture.innerHTML = svgInline(charts[measure.value]); };
  measure.addEventListener('change', draw);
  box.append(el('label', { text: 'Dijagram: ' }, measure), picture);
  draw();
}

async function propose() {
  if (pending) return;
  const body = $('#sizing-body');
  $('#sizing').hidden = false;
  body.textContent = 'Traženje dimenzija…';
  $('#sizing-chart').replaceChildren();
  try {
    const r = await workerCall({ type: 'propose', fields: state.fields, varyClass: $('#vary-class').checked });
    body.replaceChildren();
    if (r.error) { body.textContent = r.error; return; }
    for (const line of [...r.errors, ...r.summary, ...r.failure]) body.append(el('div', { text: line }));
    if (r.rows.length) {
      const table = el('table');
      const head = el('tr');
      r.names.forEach((n, i) => head.append(el('th', { text: r.units[i] ? `${n} [${r.units[i]}]` : n })));
      head.append(el('th'));
      table.append(head);
      r.rows.forEach((row, i) => {
        const tr = el('tr');
        for (const cell of row) tr.append(el('td', { text: cell }));
        const apply = el('button', { type: 'button', text: 'Primijeni' });
        apply.addEventListener('click', () => {
          replaceInput({ ...state.fields, ...r.best[i] });
        });
        tr.append(el('td', {}, apply));
        table.append(tr);
      });
      body.append(table);
    }
    showSizingChart(r.charts);
  } catch (err) {
    body.textContent = err.message;
  }
}

async function runBatch(file) {
  if (pending) return;
  setStatus('Skupni proračun: ' + file.name + '…', 'stale');
  try {
    const sheet = new Uint8Array(await file.arrayBuffer());
    const r = await workerCall({ type: 'batch', sheet, outputs: ['json', 'ifc', 'dxf', 'docx'] });
    download(r.zip, file.name.replace(/\.[^.]*$/, '') + '-rezultati.zip', 'application/zip');
    setStatus(`Skupni proračun gotov: ${r.names.length} datoteka u zip arhivi.`, 'ok');
  } catch (err) {
    setStatus(err.message, 'fail');
  }
}

// ---- Start ----
async function start() {
  const t0 = performance.now();
  const factory = new Function(self.TramvelModuleSource + '\nreturn TramvelModule;')();
  const M = await factory();
  state.engine = wrapEngine(M);
  state.form = state.engine.form();
  state.fields = { ...state.form.defaults };
  buildForm();
  fillForm();
  document.querySelectorAll('.tabs button').forEach((b) => b.addEventListener('click', () => showTab(b.dataset.tab)));
  document.querySelectorAll('[data-download]').forEach((b) => b.addEventListener('click', () => onDownload(b.dataset.download)));
  $('#open').addEventListener('change', (e) => e.target.files[0] && openKon(e.target.files[0]));
  $('#save').addEventListener('click', saveKon);
  $('#new').addEventListener('click', () => {
    state.openedKon = null;
    state.konName = 'konzola.kon';
    replaceInput({ ...state.form.defaults });
  });
  $('#undo').addEventListener('click', state.undo);
  $('#redo').addEventListener('click', state.redo);
  // Ctrl+Z undoes a change of the input, Ctrl+Y and Ctrl+Shift+Z redo it, also in a field.
  document.addEventListener('keydown', (e) => {
    if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
    const key = e.key.toLowerCase();
    if (key === 'z' && !e.shiftKey) state.undo();
    else if (key === 'y' || (key === 'z' && e.shiftKey)) state.redo();
    else return;
    e.preventDefault();
  });
  document.querySelectorAll('[data-png]').forEach((b) => b.addEventListener('click', () => onPng(b.dataset.png)));
  $('#print').addEventListener('click', printReport);
  $('#propose').addEventListener('click', propose);
  $('#sizing-close').addEventListener('click', () => { $('#sizing').hidden = true; });
  $('#stop').addEventListener('click', stopWorker);
  $('#batch').addEventListener('change', (e) => { if (e.target.files[0]) runBatch(e.target.files[0]); e.target.value = ''; });
  recalc();
  state.firstResultMs = performance.now() - t0;
  state.readyAt = performance.now(); // from the start of the page's loading
  state.ready = true;
  document.body.dataset.ready = '1';
}

start().catch((err) => {
  setStatus('Proračun se ne može pokrenuti: ' + err.message, 'fail');
  console.error(err);
});
