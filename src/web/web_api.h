// The browser build's entry points: C functions that the page calls with text (UTF-8 JSON or
// file bytes) and that answer with text or bytes in one buffer (tramvel_out_size bytes at the
// returned address, valid until the next call). The page keeps the input as typed; the module
// keeps the last design, which the views and downloads read.
#pragma once

#include <cstddef>

extern "C" {

// Size of the last answer, bytes.
std::size_t tramvel_out_size();

// The input form: groups, fields (key, caption, unit, default, tooltip), the lists and the
// project fields, all from the one field list; JSON.
const char* tramvel_form();

// Designs the input given as a JSON object of texts by key (the keys of --set: "FEd", "Beton",
// "HMin", "Naziv2", project keys, ...). Answers JSON: the sketch (SVG and its hot spots), and
// either {"ok": true, "done", "status", "passed", "warnings"} or {"ok": false, "message",
// "key"} for an input that does not read; the last good design is then kept.
const char* tramvel_design(const char* fieldsJson);

// A view of the last good design: "report" (HTML), "model" and "sheet" (SVG), "schedule" (rows
// as JSON), "bars" (the 3-D bars and the concrete as JSON), "json" (tramvel-cli --json).
const char* tramvel_view(const char* name);

// A file of the last good design: "ifc", "dxf", "svg-model", "svg-drawing", "emf-model",
// "emf-drawing", "json", "docx-parts" (the Word package's parts, see zip_parts.h). An empty
// answer with tramvel_error() set when the file cannot be made.
const char* tramvel_file(const char* name);
const char* tramvel_error();

// The texts of a .kon file (its name and bytes), read as the window reads it, as a JSON object of texts by
// key, with "warnings"; or
// {"error": message}.
const char* tramvel_kon_read(const char* name, const char* bytes, std::size_t size);
// The .kon file of the texts (JSON), merged into `existing` (the bytes of the file opened, or
// none for a new file in code page 1250); empty with tramvel_error() set when refused.
const char* tramvel_kon_write(const char* fieldsJson, const char* existing, std::size_t size);

// The search for proposed dimensions of the input (JSON texts), varying the concrete class too
// when asked: JSON with "summary", "names", "units", "rows" (the table of the best), "best"
// (their hc, hf, lc, Beton as texts for the form), "failure" lines, or "error".
const char* tramvel_propose(const char* fieldsJson, int varyClass);

// The batch of a sheet (CSV bytes) with the outputs named in `outputs` ("json ifc dxf docx"):
// every file written, sazetak.csv included, in the layout of the Word package's parts (the
// .docx files among them are themselves in that layout); empty with tramvel_error() when the
// sheet cannot be read.
const char* tramvel_batch(const char* sheetBytes, std::size_t size, const char* outputs);

// Milliseconds of one whole run of the default corbel (report included), the mean of `runs`.
double tramvel_bench_run(int runs);
}
