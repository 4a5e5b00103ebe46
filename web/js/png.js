// PNG pictures of the module's SVG drawings, drawn by the browser itself. A sheet's SVG states its
// paper in millimetres; its PNG carries the resolution (pHYs) that prints it on that paper, so it
// prints at the drawing's scale, as the command line's PNG does.

const PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10];

let crcTable = null;
// CRC-32 of the PNG chunks (ISO 3309, the polynomial of zlib).
function crc32(bytes) {
  if (!crcTable) {
    crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c >>> 0;
    }
  }
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// The PNG with its pHYs chunk (dots per metre, both axes) in place of any it had: right after IHDR.
export function withResolution(png, dotsPerMetre) {
  const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
  if (PNG_SIGNATURE.some((b, i) => png[i] !== b)) throw new Error('Slika nije PNG.');
  const chunks = [];
  for (let at = 8; at + 12 <= png.length;) {
    const length = view.getUint32(at);
    const type = String.fromCharCode(...png.subarray(at + 4, at + 8));
    const end = at + 12 + length;
    if (end > png.length) throw new Error('Slika PNG je nepotpuna.');
    if (type !== 'pHYs') chunks.push(png.subarray(at, end));
    at = end;
  }
  const phys = new Uint8Array(21);
  const pv = new DataView(phys.buffer);
  pv.setUint32(0, 9);
  phys.set([0x70, 0x48, 0x59, 0x73], 4); // "pHYs"
  pv.setUint32(8, dotsPerMetre);
  pv.setUint32(12, dotsPerMetre);
  phys[16] = 1; // the unit is the metre
  pv.setUint32(17, crc32(phys.subarray(4, 17)));
  const parts = [png.subarray(0, 8), chunks[0], phys, ...chunks.slice(1)];
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

// The paper width in millimetres that an SVG states ("420mm"), or 0.
export function paperWidthMm(svgText) {
  const m = /<svg\b[^>]*\bwidth="([\d.]+)mm"/.exec(svgText);
  return m ? Number(m[1]) : 0;
}

// A PNG of the SVG, widthPx pixels wide on a white ground.
export async function svgToPng(svgText, widthPx) {
  const m = /viewBox="\s*[-\d.]+\s+[-\d.]+\s+([\d.]+)\s+([\d.]+)"/.exec(svgText);
  if (!m) throw new Error('Slika nema svoje dimenzije.');
  const height = Math.max(1, Math.round((widthPx * Number(m[2])) / Number(m[1])));
  const url = URL.createObjectURL(new Blob([svgText], { type: 'image/svg+xml' }));
  try {
    const img = new Image();
    img.src = url;
    await img.decode();
    const canvas = document.createElement('canvas');
    canvas.width = widthPx;
    canvas.height = height;
    const g = canvas.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, widthPx, height);
    g.drawImage(img, 0, 0, widthPx, height);
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
    if (!blob) throw new Error('Slika PNG se ne može izraditi.');
    let png = new Uint8Array(await blob.arrayBuffer());
    const paper = paperWidthMm(svgText);
    if (paper > 0) png = withResolution(png, Math.round(widthPx / (paper / 1000)));
    return png;
  } finally {
    URL.revokeObjectURL(url);
  }
}
