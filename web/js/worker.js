// The page's worker: the search for proposed dimensions and the batch run with a module of their
// own, so that the page never freezes; the page stops either by ending the worker.
import { zipSync } from 'fflate';
import { partsFiles, partsToZip, wrapEngine } from './engine.js';

let engine = null;
async function ready() {
  if (!engine) engine = wrapEngine(await self.TramvelModule());
  return engine;
}

self.onmessage = async ({ data }) => {
  try {
    const e = await ready();
    if (data.type === 'propose') {
      self.postMessage({ id: data.id, result: e.propose(data.fields, data.varyClass) });
    } else if (data.type === 'batch') {
      const { files, seconds } = partsFiles(e.batch(data.sheet, data.outputs));
      // The Word reports come as their parts too: each is zipped into its .docx first.
      for (const [name, bytes] of Object.entries(files))
        if (name.endsWith('.docx')) files[name] = partsToZip(bytes, zipSync);
      const zip = zipSync(files, { level: 6, mtime: new Date(seconds * 1000) });
      self.postMessage({ id: data.id, result: { zip, names: Object.keys(files) } }, [zip.buffer]);
    }
  } catch (err) {
    self.postMessage({ id: data.id, error: err.message });
  }
};
