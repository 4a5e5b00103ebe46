// "Predloži dimenzije...": the dialog that searches for the corbel's depth, free-end depth and
// projection (and the class, when asked) that pass, in the order and at the unit prices chosen,
// and shows the best ten, a chart of every passing candidate and, when nothing passes, what fails.
// The search runs on a worker thread; the dialog only shows what it returns.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QTableWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "drawing/crtez.h"
#include "engine/konzola.h"
#include "sizing/sizing.h"

namespace tramvel {

class TDrawingView;

// The keys of the window's settings that remember the order and the unit prices.
inline constexpr const char* SizingOrderKey = "sizing/order";
inline constexpr const char* SizingPriceKeys[3] = {"sizing/priceConcrete", "sizing/priceSteel",
                                                   "sizing/priceFormwork"};

// The body of a dialog that wants `wanted`, centred on `centre` and moved and shrunk so that its
// whole frame (`titleHeight` above, thin borders) lies inside `available`.
QRect FittedDialogGeometry(const QRect& available, QSize wanted, QPoint centre, int titleHeight);

class TSizingDialog final : public QDialog {
public:
    static constexpr QSize PreferredSize{1060, 800};
    // `input` is the corbel as read from the fields; `apply` writes a chosen candidate into the
    // fields and calculates.
    TSizingDialog(const TUlaz& input, std::function<void(const TCandidate&)> apply,
                  QWidget* parent = nullptr);
    ~TSizingDialog() override;

    // Starts a search with the options shown (a search still running is stopped first) and
    // remembers the order and the prices.
    void Search();
    bool Searching() const { return searching_; }
    const std::optional<TSizingResult>& Result() const { return result_; }
    // Writes the selected candidate (the first when none is selected) and closes the dialog.
    void Apply();

    QComboBox* OrderList() const { return order_; }
    QCheckBox* ClassBox() const { return varyClass_; }
    QDoubleSpinBox* PriceBox(int i) const { return prices_[static_cast<std::size_t>(i)]; }
    QTableWidget* Table() const { return table_; }
    QLabel* SummaryLabel() const { return summary_; }
    QLabel* WarningsLabel() const { return warnings_; }
    QComboBox* ChartMeasureList() const { return measure_; }
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* SearchButton() const { return search_; }
    const TCrtez& ChartDrawing() const { return chart_; }
    TDrawingView* ChartView() const { return chartView_; }

    // A search running this long shows the busy cursor.
    static constexpr int BusyCursorDelayMs = 100;

protected:
    void done(int result) override;

private:
    struct TJob;
    TSizingOptions OptionsShown() const;
    void StopSearch();
    void Finished(TSizingResult r);
    void ShowResult();
    void ShowSelection();
    void RebuildChart();
    void FitScreen(QWidget* parent); // size and place within the screen
    int SelectedRow() const;

    TUlaz input_;
    std::function<void(const TCandidate&)> applyTo_;
    std::optional<TSizingResult> result_;
    std::unique_ptr<TJob> job_;
    bool searching_ = false;
    bool busyCursor_ = false;
    unsigned generation_ = 0;
    TCrtez chart_;

    QComboBox* order_ = nullptr;
    QCheckBox* varyClass_ = nullptr;
    std::array<QDoubleSpinBox*, 3> prices_{};
    QPushButton* search_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* warnings_ = nullptr;
    QComboBox* measure_ = nullptr;
    TDrawingView* chartView_ = nullptr;
    QPushButton* apply_ = nullptr;
};

} // namespace tramvel
