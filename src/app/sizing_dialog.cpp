/*
 * Lets the user search for corbel dimensions, compare the candidates and hand one back. Search()
 * copies the input and the options into a worker thread; the worker queues its result to the
 * dialog's thread, where Finished() stores it in result_ and ShowResult() fills the table. From
 * then on the selected row drives the warnings, the chart and what Apply() passes to the callback.
 * job_ owns the running thread, and generation_ tells a late result from a current one.
 * StopSearch() has to run before job_ is replaced or the dialog goes away, because it joins the
 * thread.
 */
#include "app/sizing_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "app/drawing_view.h"
#include "base/markup.h"
#include "base/number_text.h"
#include "drawing/sizing_chart.h"
#include "report/sizing_text.h"

namespace tramvel {

// What a running search shares with the dialog. The flag is atomic because the dialog sets it
// while the worker may be reading it through TSizingOptions::Cancel, and the job must outlive the
// thread that holds that pointer.
struct TSizingDialog::TJob {
    std::atomic<bool> cancel = false;
    std::thread thread;
};

namespace {

QString U(const std::string& markup) {
    return QString::fromStdString(MarkupToUnicode(markup));
}

// Ties a price box to its member of TUnitPrices through a pointer to member, so loops over the
// boxes can read and write the right price by index. The rows must stay in the order of
// SizingPriceKeys: the same index picks the box, the price and the settings key.
struct TPriceField {
    const char* Caption;
    const char* Suffix;
    double TUnitPrices::*Price;
};
constexpr TPriceField kPriceFields[3] = {
    {"Beton", " EUR/m³", &TUnitPrices::Concrete},
    {"Armatura", " EUR/kg", &TUnitPrices::Steel},
    {"Oplata", " EUR/m²", &TUnitPrices::Formwork},
};

// Calls `enter` for Enter (or the keypad's Enter) pressed in the widget it watches.
class TEnterKey final : public QObject {
public:
    TEnterKey(std::function<void()> enter, QObject* parent) : QObject(parent), enter_(std::move(enter)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                enter_();
                // Consumed here, since an Enter left unhandled goes on to the dialog, whose
                // default button is search_, and would start a new search instead of applying the
                // row.
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> enter_;
};

QString Lines(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& l : lines) list << U(l);
    return list.join('\n');
}

} // namespace

TSizingDialog::TSizingDialog(const TUlaz& input, std::function<void(const TCandidate&)> apply,
                             QWidget* parent)
    : QDialog(parent), input_(input), applyTo_(std::move(apply)) {
    setWindowTitle("Predloži dimenzije - " + QString::fromStdString(input.Naziv));

    const QSettings settings;
    order_ = new QComboBox;
    // The position is the meaning: OptionsShown() reads index 1 as least cost and index 0 as least
    // depth, and the index itself is what the settings keep.
    order_->addItems({"najmanja visina hc, zatim najmanje armature", "najmanja cijena"});
    // A missing or unreadable setting gives 0, and a number outside the list is pulled into it, so
    // a stored 7 selects entry 1.
    order_->setCurrentIndex(std::clamp(settings.value(SizingOrderKey, 0).toInt(), 0, 1));
    varyClass_ = new QCheckBox("Mijenjaj i razred betona (svi od C20/25 do C50/60)");
    search_ = new QPushButton("&Traži");
    search_->setDefault(true);
    connect(search_, &QPushButton::clicked, this, [this] { Search(); });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Redoslijed:"));
    top->addWidget(order_);
    top->addSpacing(16);
    top->addWidget(varyClass_);
    top->addStretch(1);

    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(new QLabel("Jedinične cijene:"));
    const TUnitPrices defaults;
    for (std::size_t i = 0; i < prices_.size(); ++i) {
        auto* box = new QDoubleSpinBox;
        box->setDecimals(2);
        box->setRange(0, MaxUnitPrice);
        box->setSuffix(kPriceFields[i].Suffix);
        // The decimal separator of every other number the window shows.
        box->setLocale(DecimalSeparator() == ',' ? QLocale(QLocale::Croatian, QLocale::Croatia)
                                                 : QLocale::c());
        box->setMinimumWidth(130);
        bool ok = false;
        // A saved price counts only if it converts to a number and passes ValidUnitPrice; a
        // missing key leaves ok false and the box starts at the default of TUnitPrices.
        const double saved = settings.value(SizingPriceKeys[i]).toDouble(&ok);
        box->setValue(ok && ValidUnitPrice(saved) ? saved : defaults.*kPriceFields[i].Price);
        prices_[i] = box;
        priceRow->addSpacing(8);
        priceRow->addWidget(new QLabel(kPriceFields[i].Caption));
        priceRow->addWidget(box);
    }
    priceRow->addStretch(1);
    priceRow->addWidget(search_);

    summary_ = new QLabel;
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    table_ = new QTableWidget;
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(20);
    table_->setMinimumHeight(100);
    // The columns come from the table of an empty result, so the header and the rows ShowResult()
    // fills in later are made by the same function and cannot drift apart.
    const TSizingTable header = SizingTable(TSizingResult{});
    table_->setColumnCount(static_cast<int>(header.Names.size()));
    QStringList labels;
    for (std::size_t c = 0; c < header.Names.size(); ++c)
        labels << U(header.Names[c]) + (header.Units[c].empty() ? QString() : "\n" + U(header.Units[c]));
    table_->setHorizontalHeaderLabels(labels);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { ShowSelection(); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { Apply(); });
    // Enter in the table applies the row selected, as a double click does.
    table_->installEventFilter(new TEnterKey([this] { Apply(); }, table_));

    warnings_ = new QLabel;
    warnings_->setWordWrap(true);

    measure_ = new QComboBox;
    measure_->addItems({"cijena prijedloga", "armatura prijedloga"});
    // Connected after the items are added: the first insertion moves the current index from -1 to
    // 0, and the signal would call RebuildChart() while chartView_ is still null.
    connect(measure_, &QComboBox::currentIndexChanged, this, [this] { RebuildChart(); });
    auto* chartRow = new QHBoxLayout;
    chartRow->addWidget(new QLabel("Graf:"));
    chartRow->addWidget(measure_);
    chartRow->addStretch(1);
    chartView_ = new TDrawingView(chart_);
    chartView_->setMinimumHeight(100);

    apply_ = new QPushButton("&Primijeni");
    apply_->setEnabled(false);
    apply_->setToolTip("Upiše odabrane hc, hf, lc, hcol i razred betona u ulazne podatke i proračuna.");
    connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
    auto* close = new QPushButton("&Zatvori");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply_);
    buttons->addWidget(close);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(priceRow);
    column->addWidget(summary_);
    // The table and the chart share the height in a splitter: on a low screen both stay usable
    // and the buttons stay on screen.
    auto* chartPane = new QWidget;
    auto* chartColumn = new QVBoxLayout(chartPane);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    chartColumn->addWidget(warnings_);
    chartColumn->addLayout(chartRow);
    chartColumn->addWidget(chartView_, 1);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(table_);
    split->addWidget(chartPane);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setChildrenCollapsible(false);
    column->addWidget(split, 1);
    column->addLayout(buttons);
    RebuildChart();
    FitScreen(parent);
}

// Shrinks first, then moves. With an available area of 1366 x 768 at the origin and a title of 32,
// the room is 1354 x 730 starting at (6, 32). A wanted 1060 x 800 becomes 1060 x 730; centred on
// (1300, 400) it would reach x = 1830, so it is moved back to end at 1359 and starts at (300, 32).
QRect FittedDialogGeometry(const QRect& available, QSize wanted, QPoint centre, int titleHeight) {
    // The frame's borders and title bar around the body, on the generous side.
    const QRect room = available.adjusted(6, titleHeight, -6, -6);
    QRect g(QPoint(), wanted.boundedTo(room.size()));
    g.moveCenter(centre);
    // The size already fits the room, so pushing one edge in cannot push the opposite one out, and
    // the order of the four checks does not matter.
    if (g.right() > room.right()) g.moveRight(room.right());
    if (g.bottom() > room.bottom()) g.moveBottom(room.bottom());
    if (g.left() < room.left()) g.moveLeft(room.left());
    if (g.top() < room.top()) g.moveTop(room.top());
    return g;
}

void TSizingDialog::FitScreen(QWidget* parent) {
    // As large as suits the table and the chart, but the whole frame, title bar included,
    // inside the available area of the screen it opens on.
    QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        resize(PreferredSize);
        return;
    }
    const QRect available = screen->availableGeometry();
    // An estimate of the title bar from the font: a font height of 20 gives 40, and small fonts
    // still get 32.
    const int title = std::max(32, fontMetrics().height() * 2);
    const QRect g = FittedDialogGeometry(available, PreferredSize,
                                         parent ? parent->geometry().center() : available.center(), title);
    // The same margins as in FittedDialogGeometry, so the user cannot enlarge the body beyond the
    // room it was fitted to. Change the two together.
    setMaximumSize(available.adjusted(6, title, -6, -6).size());
    setGeometry(g);
}

// The worker's lambda uses `this` and the job's flag, and destroying a std::thread that is still
// joinable ends the program, so the thread is joined before the members go.
TSizingDialog::~TSizingDialog() {
    StopSearch();
}

// Reads the widgets, so it belongs on the dialog's thread. Cancel is left for Search() to set, as
// it points into a job that does not exist yet.
TSizingOptions TSizingDialog::OptionsShown() const {
    TSizingOptions o;
    o.Order = order_->currentIndex() == 1 ? TSizingOrder::LeastCost : TSizingOrder::LeastDepth;
    o.VaryClass = varyClass_->isChecked();
    for (std::size_t i = 0; i < prices_.size(); ++i) o.Prices.*kPriceFields[i].Price = prices_[i]->value();
    return o;
}

void TSizingDialog::Search() {
    StopSearch();
    TSizingOptions o = OptionsShown();
    QSettings settings;
    settings.setValue(SizingOrderKey, order_->currentIndex());
    for (std::size_t i = 0; i < prices_.size(); ++i)
        settings.setValue(SizingPriceKeys[i], prices_[i]->value());
    // The chart follows the order: cost for the cheapest, steel for the shallowest.
    measure_->setCurrentIndex(o.Order == TSizingOrder::LeastCost ? 0 : 1);

    job_ = std::make_unique<TJob>();
    o.Cancel = &job_->cancel;
    // Marks this search. If the result of search 1 is still queued when search 2 starts, its
    // lambda holds 1 while generation_ is 2, and the result is dropped.
    const unsigned generation = ++generation_;
    searching_ = true;
    search_->setEnabled(false);
    apply_->setEnabled(false);
    summary_->setText("Tražim...");
    // The worker gets its own copies of the input and the options and touches no widget; `this`
    // serves it only as the target of the queued call.
    job_->thread = std::thread([this, input = input_, o, generation] {
        auto r = std::make_shared<TSizingResult>();
        // An exception that leaves a thread's function terminates the program, so it is turned
        // into an error text that ShowResult() displays like any other.
        try {
            *r = ProposeDimensions(input, o);
        } catch (const std::exception& e) {
            r->Errors = {std::string("GREŠKA: Pretraga nije uspjela: ") + e.what()};
        }
        // Delivered on the dialog's thread, and dropped with the dialog if it is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, r, generation] {
                if (generation == generation_) Finished(std::move(*r));
            },
            Qt::QueuedConnection);
    });
    // A search that ends within the delay never changes the cursor. The generation check keeps the
    // timer of an earlier search from acting on a later one.
    QTimer::singleShot(BusyCursorDelayMs, this, [this, generation] {
        if (searching_ && generation == generation_ && !busyCursor_) {
            QApplication::setOverrideCursor(Qt::BusyCursor);
            busyCursor_ = true;
        }
    });
}

// Asks the worker to stop and blocks until it has returned, so how quickly this ends depends on
// how soon the search notices the flag. The worker's delivery is queued and does not wait for this
// thread, so the join is not held up by it. Without a job it just resets the state, which makes
// repeated calls harmless.
void TSizingDialog::StopSearch() {
    if (job_) {
        job_->cancel = true;
        if (job_->thread.joinable()) job_->thread.join();
        job_.reset();
    }
    searching_ = false;
    search_->setEnabled(true);
    // Override cursors form a stack in Qt, so a restore must match exactly one set; busyCursor_
    // keeps that count.
    if (busyCursor_) {
        QApplication::restoreOverrideCursor();
        busyCursor_ = false;
    }
}

// Joins the worker, which has already posted its result, and clears searching_ before anything is
// shown; Apply() refuses to work while that flag is set.
void TSizingDialog::Finished(TSizingResult r) {
    StopSearch();
    result_ = std::move(r);
    ShowResult();
}

void TSizingDialog::ShowResult() {
    const TSizingResult& r = *result_;
    table_->clearContents();
    table_->setRowCount(0);
    // On errors the table stays empty, and the apply button stays disabled as Search() left it.
    if (!r.Errors.empty()) {
        summary_->setText(Lines(r.Errors));
        summary_->setStyleSheet("color: #c00000;");
        warnings_->clear();
        RebuildChart();
        return;
    }
    std::vector<std::string> lines = SizingSummaryLines(input_, r);
    const std::vector<std::string> failure = SizingFailureLines(r);
    lines.insert(lines.end(), failure.begin(), failure.end());
    summary_->setText(Lines(lines));
    // The empty style also takes away the red that an earlier failed search may have left.
    summary_->setStyleSheet(failure.empty() ? QString() : "color: #c00000;");

    const TSizingTable t = SizingTable(r);
    table_->setRowCount(static_cast<int>(t.Rows.size()));
    for (std::size_t row = 0; row < t.Rows.size(); ++row)
        for (std::size_t c = 0; c < t.Rows[row].size(); ++c) {
            auto* item = new QTableWidgetItem(U(t.Rows[row][c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(static_cast<int>(row), static_cast<int>(c), item);
        }
    apply_->setEnabled(!r.Best.empty());
    // Selecting the first row fires itemSelectionChanged, which runs ShowSelection(). Without
    // candidates there is no row to select, so it is called directly to clear the warnings and
    // still draw the chart of this result.
    if (!r.Best.empty()) {
        table_->selectRow(0);
        table_->setFocus(Qt::OtherFocusReason); // Enter applies the selected row
    } else
        ShowSelection();
}

int TSizingDialog::SelectedRow() const {
    const QList<QTableWidgetItem*> items = table_->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

// The row number serves directly as the index into Best, so the table must keep the order of the
// result; sorting it by a column would pair rows with the wrong candidates. Texts count from one:
// row 0 reads "Prijedlog 1".
void TSizingDialog::ShowSelection() {
    const int row = SelectedRow();
    if (result_ && row >= 0 && static_cast<std::size_t>(row) < result_->Best.size()) {
        const TCandidate& c = result_->Best[static_cast<std::size_t>(row)];
        warnings_->setText(c.Warnings.empty()
                               ? QString("Prijedlog " + QString::number(row + 1) + ": bez upozorenja.")
                               : "Upozorenja prijedloga " + QString::number(row + 1) + ":\n" +
                                     Lines(c.Warnings));
    } else {
        warnings_->clear();
    }
    RebuildChart();
}

// Redraws from result_ and the current choices, so it can be called at any time; before the first
// result, or after one with errors, the chart is emptied.
void TSizingDialog::RebuildChart() {
    const TChartMeasure measure = measure_->currentIndex() == 0 ? TChartMeasure::Cost : TChartMeasure::Steel;
    if (result_ && result_->Errors.empty())
        BuildSizingChart(*result_, measure, SelectedRow(), chart_);
    else
        chart_.Clear();
    chartView_->FitView();
}

void TSizingDialog::Apply() {
    // A double click and Enter in the table come here without passing the apply button, so its
    // disabled state is not enough: during a new search result_ still holds the previous one.
    if (!result_ || result_->Best.empty() || searching_) return;
    const int row = SelectedRow();
    // Taken as a copy, and the dialog is closed before the callback runs, so whatever the callback
    // shows does not appear behind an open dialog.
    const TCandidate chosen = result_->Best[row >= 0 ? static_cast<std::size_t>(row) : 0];
    accept();
    applyTo_(chosen);
}

// Accepting, rejecting and closing a QDialog all end up here, so one override is enough to stop
// the search on each of these ways out.
void TSizingDialog::done(int result) {
    StopSearch();
    QDialog::done(result);
}

} // namespace tramvel
