#include "app/sizing_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <exception>
#include <thread>

#include "app/drawing_view.h"
#include "base/markup.h"
#include "base/number_text.h"
#include "drawing/sizing_chart.h"
#include "report/sizing_text.h"

namespace tramvel {

struct TSizingDialog::TJob {
    std::atomic<bool> cancel = false;
    std::thread thread;
};

namespace {

QString U(const std::string& markup) {
    return QString::fromStdString(MarkupToUnicode(markup));
}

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
    resize(1060, 800);

    const QSettings settings;
    order_ = new QComboBox;
    order_->addItems({"najmanja visina hc, zatim najmanje armature", "najmanja cijena"});
    order_->setCurrentIndex(std::clamp(settings.value(SizingOrderKey, 0).toInt(), 0, 1));
    varyClass_ = new QCheckBox("Mijenjaj i razred betona (svi od C20/25 do C50/60)");
    search_ = new QPushButton("Traži");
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
    table_->setMinimumHeight(250);
    const TSizingTable header = SizingTable(TSizingResult{});
    table_->setColumnCount(static_cast<int>(header.Names.size()));
    QStringList labels;
    for (std::size_t c = 0; c < header.Names.size(); ++c)
        labels << U(header.Names[c]) + (header.Units[c].empty() ? QString() : "\n" + U(header.Units[c]));
    table_->setHorizontalHeaderLabels(labels);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { ShowSelection(); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { Apply(); });

    warnings_ = new QLabel;
    warnings_->setWordWrap(true);

    measure_ = new QComboBox;
    measure_->addItems({"cijena prema visini hc", "armatura prema visini hc"});
    connect(measure_, &QComboBox::currentIndexChanged, this, [this] { RebuildChart(); });
    auto* chartRow = new QHBoxLayout;
    chartRow->addWidget(new QLabel("Graf:"));
    chartRow->addWidget(measure_);
    chartRow->addStretch(1);
    chartView_ = new TDrawingView(chart_);
    chartView_->setMinimumHeight(260);

    apply_ = new QPushButton("Primijeni");
    apply_->setEnabled(false);
    apply_->setToolTip("Upiše odabrane hc, hf, lc i razred betona u ulazne podatke i proračuna.");
    connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
    auto* close = new QPushButton("Zatvori");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply_);
    buttons->addWidget(close);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(priceRow);
    column->addWidget(summary_);
    column->addWidget(table_, 2);
    column->addWidget(warnings_);
    column->addLayout(chartRow);
    column->addWidget(chartView_, 3);
    column->addLayout(buttons);
    RebuildChart();
}

TSizingDialog::~TSizingDialog() {
    StopSearch();
}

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
    const unsigned generation = ++generation_;
    searching_ = true;
    search_->setEnabled(false);
    apply_->setEnabled(false);
    summary_->setText("Tražim...");
    job_->thread = std::thread([this, input = input_, o, generation] {
        auto r = std::make_shared<TSizingResult>();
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
    QTimer::singleShot(BusyCursorDelayMs, this, [this, generation] {
        if (searching_ && generation == generation_ && !busyCursor_) {
            QApplication::setOverrideCursor(Qt::BusyCursor);
            busyCursor_ = true;
        }
    });
}

void TSizingDialog::StopSearch() {
    if (job_) {
        job_->cancel = true;
        if (job_->thread.joinable()) job_->thread.join();
        job_.reset();
    }
    searching_ = false;
    search_->setEnabled(true);
    if (busyCursor_) {
        QApplication::restoreOverrideCursor();
        busyCursor_ = false;
    }
}

void TSizingDialog::Finished(TSizingResult r) {
    StopSearch();
    result_ = std::move(r);
    ShowResult();
}

void TSizingDialog::ShowResult() {
    const TSizingResult& r = *result_;
    table_->clearContents();
    table_->setRowCount(0);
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
    if (!r.Best.empty())
        table_->selectRow(0);
    else
        ShowSelection();
}

int TSizingDialog::SelectedRow() const {
    const QList<QTableWidgetItem*> items = table_->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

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

void TSizingDialog::RebuildChart() {
    const TChartMeasure measure = measure_->currentIndex() == 0 ? TChartMeasure::Cost : TChartMeasure::Steel;
    if (result_ && result_->Errors.empty())
        BuildSizingChart(*result_, measure, SelectedRow(), chart_);
    else
        chart_.Clear();
    chartView_->FitView();
}

void TSizingDialog::Apply() {
    if (!result_ || result_->Best.empty() || searching_) return;
    const int row = SelectedRow();
    const TCandidate chosen = result_->Best[row >= 0 ? static_cast<std::size_t>(row) : 0];
    accept();
    applyTo_(chosen);
}

void TSizingDialog::done(int result) {
    StopSearch();
    QDialog::done(result);
}

} // namespace tramvel
