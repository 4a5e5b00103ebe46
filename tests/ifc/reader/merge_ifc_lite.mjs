// Merges IFC files into one model with IFC-Lite (@ifc-lite/wasm), as a BIM coordinator federates
// the files of one project, and prints as JSON how many projects, sites, buildings and storeys
// the merged model holds, with the storeys' names and GlobalIds.
// Usage: node merge_ifc_lite.mjs A.ifc B.ifc...
import init, {IfcAPI} from '@ifc-lite/wasm';
import fs from 'fs';
import {createRequire} from 'module';

const require = createRequire(import.meta.url);

for (const level of ['log', 'info', 'warn', 'error', 'debug'])
    console[level] = (...args) => process.stderr.write(args.join(' ') + '\n');

async function main() {
    const files = process.argv.slice(2);
    if (files.length < 2) throw new Error('usage: node merge_ifc_lite.mjs A.ifc B.ifc...');
    await init({module_or_path : fs.readFileSync(require.resolve('@ifc-lite/wasm/ifc-lite_bg.wasm'))});
    const api = new IfcAPI();
    const models = files.map((f) => new Uint8Array(fs.readFileSync(f)));
    const all = new Uint8Array(models.reduce((n, m) => n + m.length, 0));
    let at = 0;
    for (const m of models) {
        all.set(m, at);
        at += m.length;
    }
    const merged = new TextDecoder().decode(
        api.exportMerged(all, Uint32Array.from(models.map((m) => m.length)), 'IFC4'));
    const count = (type) => (merged.match(new RegExp('=' + type + '\\(', 'g')) || []).length;
    const storeys = [...merged.matchAll(/=IFCBUILDINGSTOREY\('([^']*)',[^,]*,'([^']*)'/g) ].map(
        (m) => ({globalId : m[1], name : m[2]}));
    api.free();
    process.stdout.write(JSON.stringify({
        projects : count('IFCPROJECT'),
        sites : count('IFCSITE'),
        buildings : count('IFCBUILDING'),
        storeys,
        products : count('IFCBUILDINGELEMENTPROXY'),
    }) + '\n');
}

main().catch((e) => {
    process.stderr.write(String(e && e.stack ? e.stack : e) + '\n');
    process.exit(1);
});
