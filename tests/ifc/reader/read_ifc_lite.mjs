// Opens an IFC file with IFC-Lite (@ifc-lite/wasm), a second IFC reader independent of the
// writer under test and of web-ifc, and prints as JSON (read_ifcs.mjs takes the same reading for
// several files at once), for each product it makes a mesh of,
// the mesh vertices in the file's own units (mm) and axes (z up); and, for every object of the
// model's structure, its parent there (spatial container or the element it is a part of) and
// the names of the property sets it shows.
import init, {IfcAPI} from '@ifc-lite/wasm';
import fs from 'fs';
import {createRequire} from 'module';
import {pathToFileURL} from 'url';

const require = createRequire(import.meta.url);

// The readers report their own troubles on the console: keep standard output for the JSON.
for (const level of ['log', 'info', 'warn', 'error', 'debug'])
    console[level] = (...args) => process.stderr.write(args.join(' ') + '\n');

// The module, loaded once for every file a process reads.
let started = null;

export async function readIfcLite(file) {
    if (!started)
        started = init({module_or_path : fs.readFileSync(require.resolve('@ifc-lite/wasm/ifc-lite_bg.wasm'))});
    await started;
    const api = new IfcAPI();
    const bytes = new Uint8Array(fs.readFileSync(file));
    const pre = api.buildPrePassOnce(bytes);
    const meshes = api.processGeometryBatch(bytes, pre.jobs, pre.unitScale, 0, 0, 0, false, pre.voidKeys,
                                            pre.voidCounts, pre.voidValues, pre.styleIds, pre.styleColors);
    // Meshes come in metres in a y-up frame, (x, y, z) of the file becoming (x, z, -y), each
    // relative to its own origin.
    const toFile = 1 / pre.unitScale;
    const products = new Map();
    for (let i = 0; i < meshes.length; i++) {
        const mesh = meshes.get(i);
        const id = mesh.expressId;
        if (!products.has(id)) products.set(id, {id, type : mesh.ifcType, points : []});
        const points = products.get(id).points;
        const p = mesh.positions, o = mesh.origin;
        for (let v = 0; v + 2 < p.length; v += 3) {
            const X = p[v] + o[0], Y = p[v + 1] + o[1], Z = p[v + 2] + o[2];
            points.push([ X, -Z, Y ].map((c) => Math.round(c * toFile * 1000) / 1000));
        }
        mesh.free();
    }
    meshes.free();
    const parents = {};
    const csv = new TextDecoder().decode(api.exportCsv(bytes, 'spatial', ',', false)).split(/\r?\n/);
    const header = csv[0].split(',');
    const idColumn = header.indexOf('expressId'), parentColumn = header.indexOf('parentId');
    for (const row of csv.slice(1)) {
        // Names may hold commas: the ids are at the row's ends.
        const cells = row.split(',');
        if (cells.length < header.length) continue;
        const parent = cells[cells.length - (header.length - parentColumn)];
        parents[cells[idColumn]] = parent === '' ? null : Number(parent);
    }
    const propertySets = {};
    for (const e of JSON.parse(new TextDecoder().decode(api.exportJson(bytes, false, true, true))))
        propertySets[e.expressId] =
            [...(e.propertySets || []), ...(e.quantitySets || []) ].map((p) => p.name);
    api.free();
    return {products : [...products.values() ], parents, propertySets};
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
    const file = process.argv[2];
    (file ? readIfcLite(file) : Promise.reject(new Error('usage: node read_ifc_lite.mjs FILE.ifc')))
        .then((result) => process.stdout.write(JSON.stringify(result) + '\n'))
        .catch((e) => {
            process.stderr.write(String(e && e.stack ? e.stack : e) + '\n');
            process.exit(1);
        });
}
