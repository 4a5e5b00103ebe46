// What the browser tests share: the paths, the module under node, the command line, the
// browser, and the comparison of two design JSONs.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { wrapEngine } from '../js/engine.js';

export const WEB = join(dirname(fileURLToPath(import.meta.url)), '..');
export const ROOT = join(WEB, '..');
export const DIST = join(WEB, 'dist');
export const CLI = process.env.TRAMVEL_CLI || join(ROOT, 'build', 'tramvel-cli');

// The module under node. Node's fetch cannot read a file path, so the module is given none and
// reads its embedded WebAssembly itself.
export async function nodeEngine() {
  const source = readFileSync(join(DIST, 'tramvel-module.js'), 'utf8');
  const sandbox = {};
  new Function('self', source)(sandbox);
  const savedFetch = globalThis.fetch;
  delete globalThis.fetch;
  try {
    const factory = new Function('require', '__dirname', '__filename', sandbox.TramvelModuleSource + '\nreturn TramvelModule;')(
      createRequire(import.meta.url), DIST, join(DIST, 'tramvel.js'));
    const M = await factory();
    return { engine: wrapEngine(M), M };
  } finally {
    globalThis.fetch = savedFetch;
  }
}

// tramvel-cli --json for the texts by key (as --set); its JSON, whatever the verdict.
export function cliJson(fields) {
  const args = ['--json'];
  for (const [k, v] of Object.entries(fields)) args.push('--set', `${k}=${v}`);
  try {
    return JSON.parse(execFileSync(CLI, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }));
  } catch (e) {
    if (e.status === 1 && e.stdout) return JSON.parse(e.stdout);
    throw e;
  }
}

// Differences between two JSON values: texts, counts and structure equal, numbers to a
// relative 1e-12 (the C libraries of the two builds round hypot differently by an ulp).
export function jsonDifferences(a, b, path = '', out = []) {
  if (typeof a === 'number' && typeof b === 'number') {
    const scale = Math.max(Math.abs(a), Math.abs(b));
    if (a !== b && !(Math.abs(a - b) <= 1e-12 * scale)) out.push(`${path}: ${a} != ${b}`);
  } else if (Array.isArray(a) && Array.isArray(b)) {
    if (a.length !== b.length) out.push(`${path}: length ${a.length} != ${b.length}`);
    else a.forEach((x, i) => jsonDifferences(x, b[i], `${path}[${i}]`, out));
  } else if (a && b && typeof a === 'object' && typeof b === 'object') {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) {
      if (!(k in a) || !(k in b)) out.push(`${path}.${k}: only in one`);
      else jsonDifferences(a[k], b[k], `${path}.${k}`, out);
    }
  } else if (a !== b) {
    out.push(`${path}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`);
  }
  return out;
}

// A seeded generator, so that a failing corbel can be found again.
export function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A corbel drawn at random within the usual proportions (it may still be refused).
export function randomCorbel(next) {
  const pick = (lo, hi, step = 5) => lo + step * Math.floor((next() * (hi - lo)) / step);
  const b = pick(250, 600, 10);
  const hc = pick(350, 900, 10);
  const lc = pick(200, 650, 10);
  const fed = pick(50, 1200, 5);
  return {
    Naziv: `K${Math.floor(next() * 1000)}`,
    FEd: String(fed),
    HEd: String(pick(0, Math.floor(0.3 * fed) + 1, 1)),
    Beton: String(Math.floor(next() * 7)),
    HMin: next() < 0.5 ? '0' : '1',
    CvorUStupu: next() < 0.5 ? '0' : '1',
    cnom: String(pick(25, 45, 5)),
    b: String(b),
    hcol: String(pick(300, 700, 10)),
    hc: String(hc),
    hf: String(pick(Math.ceil(hc / 2), hc, 10)),
    lc: String(lc),
    ac: (pick(Math.floor(0.3 * lc), Math.floor(0.8 * lc), 1) + 0.5).toFixed(1).replace('.', ','),
    ap: String(pick(80, 200, 10)),
    bp: String(pick(100, b - 40, 10)),
  };
}

// Debian's chromium, headless, driven by puppeteer-core; as root it needs --no-sandbox.
export async function launchBrowser(puppeteer) {
  const profile = mkdtempSync(join(tmpdir(), 'tramvel-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  return { browser, profile };
}
