// The bar schedule of the reinforcement drawing: one row per position with a sketch of the bar,
// the mass per diameter, the totals and the notes, for all identical corbels.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/markup.h"
#include "base/number_text.h"
#include "drawing/crtez.h"
#include "drawing/generators.h"
#include "engine/konzola.h"

namespace tramvel {

namespace {

struct TScheduleColumn {
    const char* Header;
    double Width; // text units
};

constexpr TScheduleColumn ScheduleColumns[7] = {
    {"Poz.", 4},    {"Oblik i mjere [cm]", 26}, {"{fi}", 4}, {"kom", 5}, {"L [m]", 6},
    {"uk. [m]", 7}, {"masa [kg]", 8},
};
constexpr double ScheduleWidth = 60; // text units: the columns together
constexpr double SketchWidth = 26;   // text units: the column of the shapes
constexpr double RowHeight = 7;      // text units: the least row
constexpr double MaxRowHeight = 10;  // text units: a tall shape's row
constexpr double SketchRoomX = 6;    // text units of a row's width kept for the lengths beside a shape
constexpr double SketchRoomY = 3.2;  // text units of a row's height kept for the lengths above and below

// The height of a position's row: an open bent bar taller than wide (mark 1) gets a taller row,
// so that its sketch reads; RowHeight..MaxRowHeight text units.
double PositionRowHeight(const TPozicija& p, double T) {
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const TPt2& q : p.Shape) {
        minX = std::min(minX, q.X);
        maxX = std::max(maxX, q.X);
        minY = std::min(minY, q.Y);
        maxY = std::max(maxY, q.Y);
    }
    // A closed link reads at any size; a bent bar taller than wide does not in a low row.
    if (p.Closed || p.Shape.empty() || !(maxY - minY >= 1) || maxY - minY < 0.8 * (maxX - minX))
        return RowHeight * T;
    const double k = (SketchWidth - SketchRoomX) * T / std::max(maxX - minX, 1.0);
    return std::clamp((maxY - minY) * k + SketchRoomY * T, RowHeight * T, MaxRowHeight * T);
}

// What a row states of its position under its shape (the bending mandrel, the shape code): one
// short text each, in symbol markup.
std::vector<std::string> RowNotes(const TPozicija& p) {
    std::vector<std::string> notes;
    // Every mark is bent: the mandrel it is bent on.
    if (p.Shape.size() > 2) notes.push_back("{fi}m = " + FmtFixed(0, MandrelDiameter(p)) + " mm");
    return notes;
}

struct TDiameterMass {
    double Fi;
    double Mass;
};

const char* ConcreteName(std::int32_t beton) {
    return beton >= 0 && beton < ConcreteClassCount ? ConcreteClasses[beton].Name : "-";
}

// The sketch of a bar shape scaled into the schedule cell whose left edge is cx and top yr.
void AddShapeSketch(TCrtez& d, const TPozicija& p, double cx, double yr, double rh) {
    const double T = d.TextHeight;
    const double H = d.Letters();
    const double cw = SketchWidth * T;
    if (p.Shape.empty()) return;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const TPt2& q : p.Shape) {
        minX = std::min(minX, q.X);
        maxX = std::max(maxX, q.X);
        minY = std::min(minY, q.Y);
        maxY = std::max(maxY, q.Y);
    }
    const double dx = maxX - minX, dy = maxY - minY;
    const double roomX = SketchRoomX * T, roomY = SketchRoomY * T;
    double k = std::min((cw - roomX) / std::max(dx, 1.0), (rh - roomY) / std::max(dy, 1.0));
    if (dy < 1) k = (cw - roomX) / std::max(dx, 1.0);
    const double ox = cx + (cw - dx * k) / 2;
    const double oy = dy < 1 ? yr - rh / 2 - 0.5 * T : yr - (rh - dy * k) / 2 - dy * k;
    TPt2Arr pts;
    for (const TPt2& q : p.Shape) pts.push_back({ox + (q.X - minX) * k, oy + (q.Y - minY) * k});
    d.AddPolyline(pts, false, LayerArmatura);
    const TPt2 centre{ox + dx * k / 2, oy + dy * k / 2};
    std::vector<TExtents> written; // the boxes of the lengths written so far
    // Each length written along its leg, on the side away from the middle of the shape, clear
    // of the bar line.
    for (std::size_t i = 0; i + 1 < pts.size() && i < p.SegLengths.size(); ++i) {
        if (!(p.SegLengths[i] > 0)) continue;
        const TPt2 a = pts[i], b = pts[i + 1];
        const double len = std::hypot(b.X - a.X, b.Y - a.Y);
        if (!(len > 0)) continue;
        TPt2 u{(b.X - a.X) / len, (b.Y - a.Y) / len};
        if (u.X < -1e-9 || (std::fabs(u.X) <= 1e-9 && u.Y < 0))
            u = {-u.X, -u.Y}; // reads left to right, upward
        TPt2 n{-u.Y, u.X};    // the text's up
        const TPt2 m{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
        const bool outward = (m.X - centre.X) * n.X + (m.Y - centre.Y) * n.Y >= 0 || dy < 1;
        const double angle = std::atan2(u.Y, u.X) * 180 / 3.14159265358979323846;
        // The baseline 0,4 T off the bar above it, or the text's height plus 0,4 T below it; on
        // the other side when a length written before is there (a hook by a side), else left out.
        const double above = 0.4 * T, below = -(0.4 * T + CapHeightPerEm * H);
        for (const double off : {outward ? above : below, outward ? below : above}) {
            TEnt text;
            text.Kind = ekText;
            text.Pts = {{m.X + n.X * off, m.Y + n.Y * off}};
            text.Text = FormatCm(p.SegLengths[i]);
            text.Height = H;
            text.Align = AlignCenter;
            text.Angle = std::fabs(angle) < 1e-9 ? 0 : angle;
            const TExtents box = TextBox(text);
            if (std::any_of(written.begin(), written.end(), [&](const TExtents& b) {
                    return box.MinX < b.MaxX && b.MinX < box.MaxX && box.MinY < b.MaxY && b.MinY < box.MaxY;
                }))
                continue;
            written.push_back(box);
            d.AddText(text.Text, AlignCenter, text.Pts[0].X, text.Pts[0].Y, H, LayerTekst, text.Angle);
            break;
        }
    }
    // The row's notes under the sketch, at the cell's foot.
    std::string notes;
    for (const std::string& note : RowNotes(p)) notes += (notes.empty() ? "" : ", ") + note;
    if (!notes.empty()) d.AddText(notes, AlignLeft, cx + 0.5 * T, yr - rh + 0.6 * T, H, LayerTekst, 0);
}

} // namespace

std::string TKonzola::LoadNote() const {
    const TUlaz u = GoverningInput();
    std::string note = "- " + EscapeMarkup(u.Naziv) + ": ";
    if (CaseCount() > 1)
        note += "mjerodavan slučaj " + EscapeMarkup(CaseName(GoverningCase)) + " od " +
                CountedNoun(CaseCount(), "slučaja", "slučaja", "slučajeva") + " opterećenja, ";
    return note + "FEd = " + FmtFixed(1, u.FEd) + " kN, HEd = " + FmtFixed(1, Res.HEdCalc) + " kN";
}

double TKonzola::AddSchedule(TCrtez& d, double tx, double ty) const {
    TScheduleArea area;
    area.Left = tx;
    area.Top = ty;
    return AddScheduleInArea(*this, d, area).LowestY;
}

namespace {

// A column of the schedule on the sheet: its left edge, the top of its table (the title stands
// above it) and the lowest y its contents may reach.
struct TScheduleSlot {
    double X, Top, Bottom;
};

// The schedule as it is drawn, column by column: where the next item goes and whether all so far
// stood within their columns.
class TScheduleFlow {
public:
    TScheduleFlow(const TKonzola& k, TCrtez& d, std::vector<TScheduleSlot> slots)
        : k_(k), d_(d), slots_(std::move(slots)), T_(d.TextHeight), W_(ScheduleWidth * d.TextHeight) {
        for (const TScheduleSlot& s : slots_) lows_.push_back(s.Top);
    }

    // The table's title and its header at the top of the current column.
    void StartTable() {
        const TScheduleSlot& s = slots_[slot_];
        const double H = d_.Letters(), hh = HeaderHeight();
        const std::int32_t n = k_.Input.BrKom;
        const std::string title = "ISKAZ ARMATURE  (" + std::to_string(n) +
                                  (n == 1 ? " kom. konzole)" : " kom. konzola)") +
                                  (slot_ > 0 ? " - nastavak" : "");
        d_.AddText(title, AlignLeft, s.X, s.Top + T_, 1.4 * H, LayerTekst, 0);
        d_.AddRect(LayerTekst, s.X, s.Top - hh, s.X + W_, s.Top);
        double x = s.X;
        for (int c = 0; c < 7; ++c) {
            const double w = ScheduleColumns[c].Width * T_;
            d_.AddText(ScheduleColumns[c].Header, AlignCenter, x + w / 2, s.Top - hh + 0.75 * T_, H,
                       LayerTekst, 0);
            x += w;
            if (c < 6) d_.AddLine(LayerTekst, x, s.Top, x, s.Top - hh);
        }
        y_ = s.Top - hh;
        rowsTop_ = y_;
        inTable_ = true;
    }

    // The top of a row of height h: in the current column, or at the head of the next one when
    // it would reach below this one (a column keeps at least one row).
    double RowTop(double h) {
        if (!inTable_) StartTable();
        if (y_ - h < slots_[slot_].Bottom && y_ < rowsTop_ && slot_ + 1 < slots_.size()) {
            CloseTable();
            ++slot_;
            StartTable();
        }
        const double top = y_;
        y_ -= h;
        if (y_ < slots_[slot_].Bottom - 1e-6) fits_ = false;
        lows_[slot_] = std::min(lows_[slot_], y_);
        return top;
    }

    // The top of a block of height h that follows the table `gap` below: here, or at the head of
    // the next column (which has no table then).
    double BlockTop(double h, double gap) {
        CloseTable();
        if (y_ - gap - h < slots_[slot_].Bottom && slot_ + 1 < slots_.size()) {
            ++slot_;
            y_ = slots_[slot_].Top + gap;
        }
        const double top = y_ - gap;
        y_ = top - h;
        if (y_ < slots_[slot_].Bottom - 1e-6) fits_ = false;
        lows_[slot_] = std::min(lows_[slot_], y_);
        return top;
    }

    // Whether BlockTop would find room for the block in this column or the next.
    bool BlockFits(double h, double gap) const {
        std::size_t slot = slot_;
        double y = y_;
        if (y - gap - h < slots_[slot].Bottom && slot + 1 < slots_.size()) {
            ++slot;
            y = slots_[slot].Top + gap;
        }
        return y - gap - h >= slots_[slot].Bottom - 1e-6;
    }

    // The room the columns used so far take, with the title that stands `titleRoom` above each.
    std::vector<TExtents> Taken(double titleRoom) const {
        std::vector<TExtents> boxes;
        for (std::size_t i = 0; i <= slot_; ++i)
            boxes.push_back({slots_[i].X, lows_[i], slots_[i].X + W_, slots_[i].Top + titleRoom});
        return boxes;
    }

    // The column borders through the rows of the current column.
    void CloseTable() {
        if (!inTable_) return;
        inTable_ = false;
        double x = slots_[slot_].X;
        for (int c = 0; c < 6; ++c) {
            x += ScheduleColumns[c].Width * T_;
            d_.AddLine(LayerTekst, x, rowsTop_, x, y_);
        }
    }

    double X() const { return slots_[slot_].X; }
    double Y() const { return y_; }
    bool Fits() const { return fits_; }
    // How many columns the schedule took.
    std::size_t Columns() const { return slot_ + 1; }

private:
    double HeaderHeight() const { return 2.5 * T_; }

    const TKonzola& k_;
    TCrtez& d_;
    std::vector<TScheduleSlot> slots_;
    double T_, W_;
    std::vector<double> lows_; // the lowest y each column reaches
    std::size_t slot_ = 0;
    double y_ = 0, rowsTop_ = 0;
    bool inTable_ = false;
    bool fits_ = true;
};

} // namespace

namespace {

// A free place for a block on the sheet: its top left corner and the width it gets.
struct TFreePlace {
    double X, Y, Width;
};

// The first free place in `room` for a block as wide as it can be there, from maxWidth down to
// minWidth, whose height `height(width)` gives: the highest, then the leftmost, of the corners
// that the room and the boxes taken offer. It keeps gapX beside and gapY above and below what
// is taken.
template <class THeight>
std::optional<TFreePlace> FindFreePlace(const std::vector<TExtents>& taken, const TExtents& room, double gapX,
                                        double gapY, double minWidth, double maxWidth, THeight height) {
    const double eps = 1e-6 * (room.MaxX - room.MinX + room.MaxY - room.MinY);
    std::vector<double> xs{room.MinX}, ys{room.MaxY};
    for (const TExtents& t : taken) {
        xs.push_back(t.MaxX + gapX);
        ys.push_back(t.MinY - gapY);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end(), std::greater<>());
    for (const double y : ys) {
        if (y > room.MaxY + eps) continue;
        for (const double x : xs) {
            if (x < room.MinX - eps) continue;
            double w = std::min(maxWidth, room.MaxX - x);
            // Narrower while what stands beside the block leaves it less room; a narrower block
            // is higher and may meet more.
            for (int i = 0; i < 10 && w >= minWidth - eps; ++i) {
                const double h = height(w);
                if (y - h < room.MinY - eps) break;
                double limit = w;
                bool blocked = false;
                for (const TExtents& t : taken) {
                    if (!(t.MinY - gapY < y - eps && y - h + eps < t.MaxY + gapY)) continue; // above or below
                    if (t.MaxX + gapX <= x + eps) continue;                                  // left of it
                    if (t.MinX - gapX <= x + eps) {
                        blocked = true;
                        break;
                    }
                    limit = std::min(limit, t.MinX - gapX - x);
                }
                if (blocked) break;
                if (limit >= w - eps) return TFreePlace{x, y, w};
                w = limit;
            }
        }
    }
    return std::nullopt;
}

// The schedule in the area; `notesMayGoUnder` lets the notes take the room under the views.
TScheduleResult AddScheduleTrial(const TKonzola& k, TCrtez& d, const TScheduleArea& area,
                                 bool notesMayGoUnder) {
    const TUlaz& u = k.Input;
    const double T = d.TextHeight;
    const double H = d.Letters(); // ordinary texts; the titles 1,4 times as high
    const double W = ScheduleWidth * T, gap = 2 * T;
    const double line = 1.8 * T;
    // The room a title takes above its table.
    const double titleRoom = 2.6 * T;
    const std::string steel = "B" + FmtFixed(0, u.fyk) + "B";
    const std::string concrete = ConcreteName(u.Beton);

    // The notes, each wrapped within the width it gets.
    const std::string noteTexts[] = {
        "- Beton " + concrete + ", razred izloženosti " + ExposureClassName(u.RazredIzlozenosti) +
            ", najveće zrno agregata " + FmtFixed(0, u.dg) + " mm; armatura " + steel +
            "; zaštitni sloj cnom = " + FmtFixed(0, u.cnom) + " mm",
        "- Kote u cm. Poz. 1 u stupu: vertikalni krak " + FormatCm(k.Res.L2) +
            " cm (lbd = " + FormatCm(k.Res.lbd) + " cm), donji krak " + FormatCm(k.Res.lLowBuilt) +
            " cm. Poz. 3: gornja i donja U-šipka, preklop krakova " + FormatCm(std::max(k.Res.lap3, 0.0)) +
            " cm.",
        k.LoadNote(),
        "- Proračun: PRORAČUN KRATKE KONZOLE - " + EscapeMarkup(u.Naziv) + ", " +
            EscapeMarkup(k.Project.Datum),
    };
    const auto noteLines = [&](double width) {
        std::vector<std::string> lines{"NAPOMENE:"};
        for (const std::string& note : noteTexts)
            for (std::string& l : WrapText(note, H, width, 3)) lines.push_back(std::move(l));
        return lines;
    };
    const auto blockHeight = [&](std::size_t count, double pitch) {
        return static_cast<double>(count - 1) * pitch + CapHeightPerEm * H + 0.3 * H;
    };

    // The columns: the first beside the views (over the title block), then further ones to its left
    // while the views leave room, then under the views (and their notes).
    std::vector<TScheduleSlot> slots{{area.Left, area.Top, area.FirstBottom}};
    double leftmost = area.Left;
    for (double x = area.Left - W - gap; area.MoreColumns && x >= area.LeftLimit; x -= W + gap) {
        slots.push_back({x, area.Top, area.Bottom});
        leftmost = x;
    }

    // The notes stand under the views when they are wide enough for them and there is room below,
    // clear of the columns beside the views.
    const double besideWidth = leftmost - gap - area.Views.MinX;
    bool notesUnderViews = false;
    std::vector<std::string> notes;
    double notesTop = 0;
    // A schedule that runs on into further columns takes the room under the views first.
    std::vector<double> diameters;
    for (const TPozicija& p : k.Positions)
        if (std::none_of(diameters.begin(), diameters.end(),
                         [&](double fi) { return std::fabs(fi - p.Fi) < 0.1; }))
            diameters.push_back(p.Fi);
    double tableHeight = 2.5 * T + 2 * T + blockHeight(std::max<std::size_t>(diameters.size() + 1, 2), line);
    for (const TPozicija& p : k.Positions) tableHeight += PositionRowHeight(p, T);
    const bool whole = !area.MoreColumns || area.Top - tableHeight >= area.FirstBottom;
    if ((whole || notesMayGoUnder) && area.HasViews && besideWidth >= 40 * T && area.Views.MaxX < leftmost) {
        notes = noteLines(std::min(W, besideWidth));
        notesTop = area.Views.MinY - T;
        notesUnderViews = notesTop - blockHeight(notes.size(), line) >= area.Bottom;
    }

    if (area.MoreColumns && area.HasViews) {
        const double under =
            (notesUnderViews ? notesTop - blockHeight(notes.size(), line) : area.Views.MinY) - gap -
            titleRoom;
        for (double x = area.SheetLeft; x + W + gap <= leftmost; x += W + gap)
            slots.push_back({x, under, area.Bottom});
    }
    TScheduleFlow flow(k, d, slots);

    std::vector<TDiameterMass> masses;
    for (const TPozicija& p : k.Positions) {
        const double rh = PositionRowHeight(p, T);
        const double yr = flow.RowTop(rh);
        const double tx = flow.X();
        const double yt = yr - rh / 2 - 0.4 * T;
        d.AddRect(LayerTekst, tx, yr - rh, tx + W, yr);
        const double n = static_cast<double>(p.Count) * u.BrKom;
        const double Lt = n * p.Length / 1000;
        const double mass = BarMassPerM(p.Fi) * Lt;
        const std::string cells[7] = {std::to_string(p.Poz),
                                      "",
                                      FmtFixed(0, p.Fi),
                                      FmtFixed(0, n),
                                      FmtFixed(2, p.Length / 1000),
                                      FmtFixed(2, Lt),
                                      FmtFixed(2, mass)};
        double cx = tx;
        for (int c = 0; c < 7; ++c) {
            const double w = ScheduleColumns[c].Width * T;
            if (c != 1) d.AddText(cells[c], AlignCenter, cx + w / 2, yt, H, LayerTekst, 0);
            cx += w;
        }
        // The ISO 3766 shape code in the cell's upper left corner, where the centred sketch
        // leaves room; placed first, so that the lengths keep clear of it.
        if (!p.Bending.Code.empty()) {
            TLabel code{
                "oblik " + p.Bending.Code, H, LayerTekst, {tx + 4.4 * T, yr - 0.4 * T - CapHeightPerEm * H}};
            code.Spots = {{code.Anchor, AlignLeft}};
            code.Around = false;
            code.Leader = false;
            d.AddLabel(code);
        }
        AddShapeSketch(d, p, tx + 4 * T, yr, rh);
        auto m = std::find_if(masses.begin(), masses.end(),
                              [&](const TDiameterMass& e) { return std::fabs(e.Fi - p.Fi) < 0.1; });
        if (m == masses.end())
            masses.push_back({p.Fi, mass});
        else
            m->Mass += mass;
    }
    std::sort(masses.begin(), masses.end(),
              [](const TDiameterMass& a, const TDiameterMass& b) { return a.Fi < b.Fi; });
    d.PlaceLabels();

    // What a block that finds no room after the table keeps clear of: the columns, the views,
    // the notes under them and the title block (a text may come as close to its border as to the
    // frame's).
    const bool freeRoom = area.HasViews && area.Room.MaxX > area.Room.MinX;
    const double notesWidth = std::min(W, besideWidth);
    std::vector<TExtents> taken;
    bool placedFree = false;
    const auto takeRoom = [&] {
        flow.CloseTable();
        taken = flow.Taken(titleRoom);
        taken.push_back(area.Views);
        if (notesUnderViews)
            taken.push_back({area.Views.MinX, notesTop - blockHeight(notes.size(), line),
                             area.Views.MinX + notesWidth, notesTop});
        taken.push_back({area.TitleBlock.MinX - T + gap, area.TitleBlock.MinY, area.TitleBlock.MaxX,
                         area.TitleBlock.MaxY});
    };
    double lowest = flow.Y();

    // The quantities under the table in two halves: the steel by diameter with its total on the
    // left, the concrete and the formwork on the right; where there is no room for that, in free
    // room, the concrete and the formwork under the steel when the room is narrow.
    const std::size_t steelLines = masses.size() + 1;
    const double wideHeight = blockHeight(std::max<std::size_t>(steelLines, 2), line);
    const double narrowHeight = blockHeight(steelLines, line) + 2.5 * line;
    const double narrowWidth = 29 * T;
    double tx = 0, ys0 = 0;
    bool narrow = false;
    if (!freeRoom || flow.BlockFits(wideHeight, 2 * T)) {
        ys0 = flow.BlockTop(wideHeight, 2 * T) - CapHeightPerEm * H;
        tx = flow.X();
        lowest = std::min(lowest, flow.Y());
    } else {
        takeRoom();
        placedFree = true;
        std::optional<TFreePlace> at =
            FindFreePlace(taken, area.Room, gap, T, W, W, [&](double) { return wideHeight; });
        if (!at) {
            at = FindFreePlace(taken, area.Room, gap, T, narrowWidth, narrowWidth,
                               [&](double) { return narrowHeight; });
            narrow = true;
        }
        if (at) {
            tx = at->X;
            ys0 = at->Y - CapHeightPerEm * H;
            const double h = narrow ? narrowHeight : wideHeight;
            taken.push_back({tx, at->Y - h, tx + (narrow ? narrowWidth : W), at->Y});
            lowest = std::min(lowest, at->Y - h);
        } else { // nowhere: after the table, past its column's foot
            narrow = false;
            ys0 = flow.BlockTop(wideHeight, 2 * T) - CapHeightPerEm * H;
            tx = flow.X();
            lowest = std::min(lowest, flow.Y());
            placedFree = false;
        }
    }
    double ys = ys0;
    double total = 0;
    for (const TDiameterMass& m : masses) {
        d.AddText(steel + "  {fi}" + FmtFixed(0, m.Fi), AlignRight, tx + 20 * T, ys, H, LayerTekst, 0);
        d.AddText(FmtFixed(2, m.Mass) + " kg", AlignRight, tx + 29 * T, ys, H, LayerTekst, 0);
        total += m.Mass;
        ys -= line;
    }
    // The rule halfway between the descenders of the last diameter's line and the accents over
    // the total's capitals, touching neither.
    const double rule = ys + 0.5 * (line - 0.22 * H + 0.9 * H);
    d.AddLine(LayerTekst, tx + 7 * T, rule, tx + 29 * T, rule);
    d.AddText("UKUPNO ARMATURA", AlignRight, tx + 20 * T, ys, H, LayerTekst, 0);
    d.AddText(FmtFixed(2, total) + " kg", AlignRight, tx + 29 * T, ys, H, LayerTekst, 0);
    const double cLabel = narrow ? tx + 20 * T : tx + W - 10 * T, cValue = narrow ? tx + 29 * T : tx + W;
    const double yc = narrow ? ys - 1.5 * line : ys0;
    d.AddText("BETON " + concrete, AlignRight, cLabel, yc, H, LayerTekst, 0);
    d.AddText(FmtFixed(3, k.ConcreteVolume()) + " m{3}", AlignRight, cValue, yc, H, LayerTekst, 0);
    d.AddText("OPLATA", AlignRight, cLabel, yc - line, H, LayerTekst, 0);
    d.AddText(FmtFixed(2, k.FormworkArea()) + " m{2}", AlignRight, cValue, yc - line, H, LayerTekst, 0);

    // The notes under the views, or under the quantities, or in free room as wide as it allows.
    double nx = 0, yn = 0;
    if (notesUnderViews) {
        nx = area.Views.MinX;
        yn = notesTop - CapHeightPerEm * H;
        lowest = std::min(lowest, notesTop - blockHeight(notes.size(), line));
    } else {
        notes = noteLines(W);
        const double h = blockHeight(notes.size(), line);
        std::optional<TFreePlace> at;
        // Once the quantities stand in free room, so do the notes: the column's foot is theirs.
        if (freeRoom && (placedFree || !flow.BlockFits(h, 2.4 * T))) {
            if (!placedFree) takeRoom();
            at = FindFreePlace(taken, area.Room, gap, T, 34 * T, W,
                               [&](double w) { return blockHeight(noteLines(w).size(), line); });
        }
        if (at) {
            notes = noteLines(at->Width);
            nx = at->X;
            yn = at->Y - CapHeightPerEm * H;
            lowest = std::min(lowest, at->Y - blockHeight(notes.size(), line));
        } else {
            yn = flow.BlockTop(h, 2.4 * T) - CapHeightPerEm * H;
            nx = flow.X();
            lowest = std::min(lowest, flow.Y());
        }
    }
    for (const std::string& l : notes) {
        d.AddText(l, AlignLeft, nx, yn, H, LayerTekst, 0);
        yn -= line;
    }
    return {flow.Fits(), lowest, flow.Columns()};
}

} // namespace

TScheduleResult AddScheduleInArea(const TKonzola& k, TCrtez& d, const TScheduleArea& area) {
    // A schedule that runs on takes the room under the views before the notes do; when it does
    // not fit so, the notes may still stand there.
    if (!area.MoreColumns) return AddScheduleTrial(k, d, area, false);
    const TCrtez before = d;
    const TScheduleResult first = AddScheduleTrial(k, d, area, false);
    if (first.Fits) return first;
    TCrtez second = before;
    const TScheduleResult other = AddScheduleTrial(k, second, area, true);
    if (!other.Fits) return first;
    d = std::move(second);
    return other;
}

} // namespace tramvel
