// The module's entry points (src/web/web_api.h) as JavaScript functions: text in, text or
// bytes out. Used by the page, its worker and the tests under node alike.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export function wrapEngine(M) {
  // Copies bytes into the module's memory for the duration of fn(pointer, length).
  function withBytes(bytes, fn) {
    const ptr = M._malloc(bytes.length + 1);
    M.HEAPU8.set(bytes, ptr);
    M.HEAPU8[ptr + bytes.length] = 0;
    try {
      return fn(ptr, bytes.length);
    } finally {
      M._free(ptr);
    }
  }
  const withText = (text, fn) => withBytes(encoder.encode(text), fn);
  // The answer of the last call: tramvel_out_size bytes at ptr, copied out.
  const bytesAt = (ptr) => M.HEAPU8.slice(ptr, ptr + M._tramvel_out_size());
  const textAt = (ptr) => decoder.decode(bytesAt(ptr));

  return {
    form: () => JSON.parse(textAt(M._tramvel_form())),
    design: (fields) => withText(JSON.stringify(fields), (p) => JSON.parse(textAt(M._tramvel_design(p)))),
    view: (name) => withText(name, (p) => textAt(M._tramvel_view(p))),
    // Bytes of a file, or throws Error with the module's message.
    file(name) {
      const bytes = withText(name, (p) => bytesAt(M._tramvel_file(p)));
      if (bytes.length === 0) throw new Error(M.UTF8ToString(M._tramvel_error()) || 'Datoteka se ne može izraditi.');
      return bytes;
    },
    konRead: (name, bytes) =>
      withText(name, (n) => withBytes(bytes, (p, len) => JSON.parse(textAt(M._tramvel_kon_read(n, p, len))))),
    propose: (fields, varyClass) =>
      withText(JSON.stringify(fields), (p) => JSON.parse(textAt(M._tramvel_propose(p, varyClass ? 1 : 0)))),
    // The batch's files in the parts layout (partsFiles reads it).
    batch(sheet, outputs) {
      const bytes = withBytes(sheet, (p, len) => withText(outputs.join(' '), (o) => bytesAt(M._tramvel_batch(p, len, o))));
      if (bytes.length === 0) throw new Error(M.UTF8ToString(M._tramvel_error()) || 'Tablica se ne može obraditi.');
      return bytes;
    },
    benchRun: (runs) => M._tramvel_bench_run(runs),
    konWrite(fields, existing) {
      const bytes = withText(JSON.stringify(fields), (f) =>
        withBytes(existing || new Uint8Array(0), (p, len) => bytesAt(M._tramvel_kon_write(f, existing ? p : 0, len))));
      if (bytes.length === 0) throw new Error(M.UTF8ToString(M._tramvel_error()));
      return bytes;
    },
  };
}

// The files of the parts layout that the module writes (src/web/zip_parts.cpp): names to bytes,
// in their order, and the time of the package.
export function partsFiles(bytes) {
  const magic = 'TRAMVEL-PARTS1\n';
  if (decoder.decode(bytes.subarray(0, magic.length)) !== magic) throw new Error('Neispravan paket dokumenta.');
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let at = magic.length;
  const seconds = Number(view.getBigInt64(at, true));
  at += 8;
  const files = {};
  while (at < bytes.length) {
    const nameLength = view.getUint32(at, true);
    const name = decoder.decode(bytes.subarray(at + 4, at + 4 + nameLength));
    at += 4 + nameLength;
    const dataLength = view.getUint32(at, true);
    files[name] = bytes.slice(at + 4, at + 4 + dataLength);
    at += 4 + dataLength;
  }
  return { files, seconds };
}

// The Word package's parts zipped with fflate into the .docx ([Content_Types].xml first, as
// Word expects: the parts keep the module's order).
export function partsToZip(bytes, zipSync) {
  const { files, seconds } = partsFiles(bytes);
  return zipSync(files, { level: 6, mtime: new Date(seconds * 1000) });
}
