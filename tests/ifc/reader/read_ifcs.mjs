// Reads several IFC files in one process with both independent readers, web-ifc (read_ifc.js)
// and IFC-Lite (read_ifc_lite.mjs), each started once: prints as JSON an array with, for each
// file in the order given, {"web-ifc": reading, "IFC-Lite": reading}.
import {createRequire} from 'module';
import {readIfcLite} from './read_ifc_lite.mjs';

const require = createRequire(import.meta.url);
const {readWebIfc} = require('./read_ifc.js');

async function main() {
    const files = process.argv.slice(2);
    if (files.length === 0) throw new Error('usage: node read_ifcs.mjs FILE.ifc...');
    const readings = [];
    for (const file of files) readings.push({'web-ifc' : await readWebIfc(file), 'IFC-Lite' : await readIfcLite(file)});
    process.stdout.write(JSON.stringify(readings) + '\n');
}

main().catch((e) => {
    process.stderr.write(String(e && e.stack ? e.stack : e) + '\n');
    process.exit(1);
});
