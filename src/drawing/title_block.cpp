// The title block of the reinforcement sheet, in its lower right corner in the Croatian manner:
// client, structure, project and ZOP, designer and design level; the drawing's title; author,
// checker and a field for signature and stamp; job number, drawing number, revision and date;
// scale, paper and the program. A failed design adds a red note on top. Every text wraps within
// its cell (the row grows) and is cut only past MaxCellLines lines.
#include <algorithm>
#include <string>
#include <vector>

#include "base/markup.h"
#include "drawing/crtez.h"
#include "drawing/generators.h"
#include "engine/konzola.h"
#include "engine/verdict.h"

namespace tramvel {

namespace {

constexpr double RowHeight = 2.4;   // text units: a row of one line
constexpr double StampHeight = 5.6; // text units: the row with the field for signature and stamp
constexpr double TitleHeight = 4.4; // text units: the least row of the drawing's title
constexpr double NoteHeight = 3.6;  // text units: the row of the failed-design note
constexpr int MaxCellLines = 3;     // a cell's text past this is cut
constexpr int MaxTitleLines = 3;    // the drawing's title in large letters

struct TCell {
    std::string Caption; // plain text
    std::string Value;   // plain text, typed by the user or made here
    double Width;        // text units
};

// A row of cells: "Caption: value" wrapped in each, or with Stacked the caption above the value.
struct TRow {
    std::vector<TCell> Cells;
    bool Stacked = false;
    double MinHeight = RowHeight; // text units
};

struct TCellText {
    std::vector<std::string> Lines; // markup
};

// The lines of a cell's text, each within the cell less its padding.
TCellText CellLines(const TCrtez& d, const TCell& c, bool stacked) {
    const double T = d.TextHeight, H = d.Letters();
    const double w = c.Width * T - 1.2 * T;
    TCellText t;
    if (stacked) {
        t.Lines = WrapText(EscapeMarkup(c.Caption + ":"), H, w, 1);
        if (!c.Value.empty())
            for (std::string& l : WrapText(EscapeMarkup(c.Value), H, w, MaxCellLines)) t.Lines.push_back(l);
    } else {
        t.Lines = WrapText(EscapeMarkup(c.Caption + ": " + c.Value), H, w, MaxCellLines);
    }
    return t;
}

// Baseline step between the lines of a cell: accents and descenders clear of each other.
double LineStep(const TCrtez& d) {
    return 1.15 * d.Letters();
}

// Height of text lines with the padding of a one-line row above and below.
double LinesHeight(const TCrtez& d, std::size_t lines) {
    const double cap = CapHeightPerEm * d.Letters();
    const double pad = (RowHeight * d.TextHeight - cap) / 2;
    return 2 * pad + cap + static_cast<double>(lines == 0 ? 0 : lines - 1) * LineStep(d);
}

double RowHeightOf(const TCrtez& d, const TRow& row) {
    double h = row.MinHeight * d.TextHeight;
    for (const TCell& c : row.Cells)
        h = std::max(h, LinesHeight(d, CellLines(d, c, row.Stacked).Lines.size()));
    return h;
}

// The row with its bottom at y, its cells from x to the right; the texts from the top down.
void AddRow(TCrtez& d, const TRow& row, double x, double y, double height) {
    const double T = d.TextHeight, H = d.Letters();
    const double cap = CapHeightPerEm * H;
    const double pad = (RowHeight * T - cap) / 2;
    for (std::size_t i = 0; i < row.Cells.size(); ++i) {
        const TCell& c = row.Cells[i];
        if (i > 0) d.AddLine(LayerTekst, x, y, x, y + height);
        double baseline = y + height - pad - cap;
        for (const std::string& l : CellLines(d, c, row.Stacked).Lines) {
            d.AddText(l, AlignLeft, x + 0.6 * T, baseline, H, LayerTekst, 0);
            baseline -= LineStep(d);
        }
        x += c.Width * T;
    }
}

// The rows under the drawing's title, from the top down.
std::vector<TRow> LowerRows(const TCrtez& d, const TKonzola& k) {
    const TProjekt& p = k.Project;
    return {
        {{{"Izradio", p.Izradio, 20}, {"Kontrolirao", p.Kontrolirao, 20}, {"Potpis i pečat", "", 20}},
         true,
         StampHeight},
        {{{"Broj projekta", p.BrojProjekta, 24},
          {"Broj nacrta", p.BrojNacrta, 11},
          {"Revizija", p.Revizija, 14},
          {"Datum", p.Datum, 11}},
         true,
         RowHeight},
        {{{"Mjerilo", "1:" + std::to_string(d.Scale), 13},
          {"Format", d.Sheet.Format, 11},
          {"Program", ProgramAndVersion, 36}}},
    };
}

// The rows above the drawing's title, from the top down: the client and the structure share a
// row while each fits on one line in it, else each has a row of the block's width.
std::vector<TRow> UpperRows(const TCrtez& d, const TKonzola& k) {
    const TProjekt& p = k.Project;
    std::vector<TRow> rows;
    const TRow shared{{{"Investitor", p.Investitor, 30}, {"Građevina", p.Gradevina, 30}}};
    if (std::all_of(shared.Cells.begin(), shared.Cells.end(),
                    [&](const TCell& c) { return CellLines(d, c, false).Lines.size() == 1; })) {
        rows.push_back(shared);
    } else {
        rows.push_back({{{"Investitor", p.Investitor, TitleBlockWidth}}});
        rows.push_back({{{"Građevina", p.Gradevina, TitleBlockWidth}}});
    }
    rows.push_back({{{"Projekt", p.Projekt, 40}, {"ZOP", p.ZOP, 20}}});
    rows.push_back({{{"Projektant", p.Projektant, 36}, {"Razina razrade", p.RazinaRazrade, 24}}});
    return rows;
}

std::vector<std::string> TitleLines(const TCrtez& d, const TKonzola& k) {
    const double big = 1.4 * d.Letters();
    return WrapText("NACRT ARMATURE - " + EscapeMarkup(k.Input.Naziv), big,
                    TitleBlockWidth * d.TextHeight - 1.2 * d.TextHeight, MaxTitleLines);
}

double TitleRowHeight(const TCrtez& d, const TKonzola& k) {
    const double big = 1.4 * d.Letters();
    const double n = static_cast<double>(TitleLines(d, k).size());
    const double text = CapHeightPerEm * big + (n - 1) * 1.2 * big;
    return std::max(TitleHeight * d.TextHeight, text + 1.6 * d.TextHeight);
}

} // namespace

double TitleBlockHeight(const TCrtez& d, const TKonzola& k) {
    double h = TitleRowHeight(d, k);
    for (const TRow& r : LowerRows(d, k)) h += RowHeightOf(d, r);
    for (const TRow& r : UpperRows(d, k)) h += RowHeightOf(d, r);
    if (!DesignVerdict(k).Passed) h += NoteHeight * d.TextHeight;
    return h;
}

void AddTitleBlock(TCrtez& d, const TKonzola& k, double right, double bottom) {
    const double T = d.TextHeight, H = d.Letters();
    const double W = TitleBlockWidth * T;
    const double left = right - W;
    const bool failed = !DesignVerdict(k).Passed;
    const double top = bottom + TitleBlockHeight(d, k);

    // From the top down.
    double y = top;
    if (failed) {
        // Red and large: a sheet that must not be built from.
        const double note = 2 * H;
        y -= NoteHeight * T;
        d.AddText(NotForConstructionNote, AlignCenter, (left + right) / 2,
                  y + (NoteHeight * T - CapHeightPerEm * note) / 2, note, LayerArmatura, 0);
        d.AddLine(LayerKontura, left, y, right, y);
    }
    const std::vector<TRow> upper = UpperRows(d, k);
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const double h = RowHeightOf(d, upper[i]);
        y -= h;
        AddRow(d, upper[i], left, y, h);
        d.AddLine(i + 1 < upper.size() ? LayerTekst : LayerKontura, left, y, right, y);
    }

    // The drawing's title in large letters, centred in its row.
    const double big = 1.4 * H;
    const double lineStep = 1.2 * big; // accents and descenders of the lines clear of each other
    const std::vector<std::string> title = TitleLines(d, k);
    const double th = TitleRowHeight(d, k);
    y -= th;
    double yt = y + (th + (static_cast<double>(title.size()) - 1) * lineStep - CapHeightPerEm * big) / 2;
    for (const std::string& l : title) {
        d.AddText(l, AlignLeft, left + 0.6 * T, yt, big, LayerTekst, 0);
        yt -= lineStep;
    }
    d.AddLine(LayerKontura, left, y, right, y);

    for (const TRow& r : LowerRows(d, k)) {
        const double h = RowHeightOf(d, r);
        y -= h;
        AddRow(d, r, left, y, h);
        if (y > bottom + 0.01 * T) d.AddLine(LayerTekst, left, y, right, y);
    }
    d.AddRect(LayerKontura, left, bottom, right, top);
}

} // namespace tramvel
