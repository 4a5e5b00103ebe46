// Opens an IFC file with web-ifc, an IFC reader independent of the writer under test, and
// prints as JSON (read_ifcs.mjs takes the same reading for several files at once) the number of columns, building element proxies and reinforcing bars, the
// storeys with their elevations, the aggregations, the typing of objects, the property sets
// given to each object and, for each product with geometry, its mesh vertices in the file's
// own units and axes.
'use strict';
const fs = require('fs');
const WebIFC = require('web-ifc');

// The readers report their own troubles on the console: keep standard output for the JSON.
for (const level of ['log', 'info', 'warn', 'error', 'debug'])
    console[level] = (...args) => process.stderr.write(args.join(' ') + '\n');

// web-ifc hands out geometry in a Y-up frame, (x, y, z) of the file becoming (x, z, -y);
// this column-major matrix takes it back to the file's Z-up axes.
const Y_UP_TO_Z_UP = [ 1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1 ];

function multiply(a, b) {
    const out = new Array(16).fill(0);
    for (let r = 0; r < 4; r++)
        for (let c = 0; c < 4; c++)
            for (let k = 0; k < 4; k++) out[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
    return out;
}

// The API, started once for every file a process reads.
let started = null;
function startApi() {
    if (!started) {
        const api = new WebIFC.IfcAPI();
        started = api.Init().then(() => api);
    }
    return started;
}

async function readWebIfc(file) {
    const api = await startApi();
    const modelID = api.OpenModel(new Uint8Array(fs.readFileSync(file)), {COORDINATE_TO_ORIGIN : false});
    if (modelID < 0) throw new Error('web-ifc could not open ' + file);

    const schema = api.GetModelSchema(modelID);
    const count = (type) => api.GetLineIDsWithType(modelID, type).size();
    const result = {
        schema,
        IFCCOLUMN : count(WebIFC.IFCCOLUMN),
        IFCBUILDINGELEMENTPROXY : count(WebIFC.IFCBUILDINGELEMENTPROXY),
        IFCREINFORCINGBAR : count(WebIFC.IFCREINFORCINGBAR),
        products : [],
        storeys : [],
        aggregates : [],
        types : [],
        propertySets : [],
        project : null,
        buildings : [],
        columns : [],
        materials : {},
    };
    const lines = (type) => {
        const ids = api.GetLineIDsWithType(modelID, type);
        const out = [];
        for (let i = 0; i < ids.size(); i++) out.push(api.GetLine(modelID, ids.get(i)));
        return out;
    };
    const refs = (list) => list.map((r) => r.value);
    const text = (v) => (v ? v.value : null);
    for (const p of lines(WebIFC.IFCPROJECT))
        result.project = {name : text(p.Name), longName : text(p.LongName), globalId : text(p.GlobalId)};
    for (const b of lines(WebIFC.IFCBUILDING)) result.buildings.push(text(b.Name));
    for (const c of lines(WebIFC.IFCCOLUMN)) result.columns.push(text(c.Name));
    // The material of every bar as web-ifc's helper finds it: on the bar itself, and (as
    // viewers ask for it) on its type.
    const bars = api.GetLineIDsWithType(modelID, WebIFC.IFCREINFORCINGBAR);
    for (let i = 0; i < bars.size(); i++) {
        const id = bars.get(i);
        const names = async (ofType) =>
            (await api.properties.getMaterialsProperties(modelID, id, false, ofType)).map((m) => text(m.Name));
        result.materials[id] = {own : await names(false), ofType : await names(true)};
    }
    for (const s of lines(WebIFC.IFCBUILDINGSTOREY))
        result.storeys.push({id : s.expressID, name : s.Name.value, elevation : s.Elevation.value});
    for (const r of lines(WebIFC.IFCRELAGGREGATES))
        result.aggregates.push({whole : r.RelatingObject.value, parts : refs(r.RelatedObjects)});
    for (const r of lines(WebIFC.IFCRELDEFINESBYTYPE)) {
        const t = api.GetLine(modelID, r.RelatingType.value);
        const psets = (t.HasPropertySets || []).map((p) => api.GetLine(modelID, p.value, true));
        result.types.push({
            id : t.expressID,
            type : api.GetNameFromTypeCode(t.type),
            name : t.Name.value,
            nominalDiameter : t.NominalDiameter ? t.NominalDiameter.value : null,
            barLength : t.BarLength ? t.BarLength.value : null,
            bendingParameters : (t.BendingParameters || []).length,
            properties : Object.fromEntries(
                psets.flatMap((p) => p.HasProperties.map((q) => [q.Name.value, q.NominalValue.value]))),
            objects : refs(r.RelatedObjects),
        });
    }
    for (const r of lines(WebIFC.IFCRELDEFINESBYPROPERTIES)) {
        const p = api.GetLine(modelID, r.RelatingPropertyDefinition.value, true);
        const values = {};
        for (const q of p.HasProperties || []) values[q.Name.value] = q.NominalValue.value;
        for (const q of p.Quantities || [])
            values[q.Name.value] = (q.VolumeValue || q.AreaValue || q.WeightValue || {}).value;
        result.propertySets.push({name : p.Name.value, objects : refs(r.RelatedObjects), values});
    }

    api.StreamAllMeshes(modelID, (mesh) => {
        const line = api.GetLine(modelID, mesh.expressID);
        const points = [];
        for (let i = 0; i < mesh.geometries.size(); i++) {
            const placed = mesh.geometries.get(i);
            const geometry = api.GetGeometry(modelID, placed.geometryExpressID);
            const data = api.GetVertexArray(geometry.GetVertexData(), geometry.GetVertexDataSize());
            const m = multiply(Y_UP_TO_Z_UP, placed.flatTransformation);
            for (let v = 0; v + 5 < data.length; v += 6) {
                const x = data[v], y = data[v + 1], z = data[v + 2];
                const p = [ 0, 1, 2 ].map((r) => m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r]);
                points.push(p.map((c) => Math.round(c * 1000) / 1000));
            }
            geometry.delete();
        }
        result.products.push({
            id : mesh.expressID,
            type : api.GetNameFromTypeCode(line.type),
            tag : line.Tag ? line.Tag.value : null,
            points,
        });
    }, false);
    api.CloseModel(modelID);
    return result;
}

module.exports = {readWebIfc};

if (require.main === module) {
    const file = process.argv[2];
    (file ? readWebIfc(file) : Promise.reject(new Error('usage: node read_ifc.js FILE.ifc')))
        .then((result) => process.stdout.write(JSON.stringify(result) + '\n'))
        .catch((e) => {
            process.stderr.write(String(e && e.stack ? e.stack : e) + '\n');
            process.exit(1);
        });
}
