// The main window: the tool bar with its commands and the status line, the input tab and the
// four result tabs. It reads the fields into an input record, runs the design object and shows
// what the design object holds; it computes nothing itself.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTabWidget>

#include <functional>
#include <optional>
#include <string>

#include "base/file_io.h"
#include "drawing/crtez.h"
#include "engine/konzola.h"
#include "input/fields.h"
#include "sizing/sizing.h"

namespace tramvel {

class TDrawingView;
class TInputTab;
class TReportView;
class TScheduleGrid;
class TUiSeam;
struct TFileDialog;

inline constexpr const char* MainCaption = "Kratka konzola - proračun prema HRN EN 1992-1-1 (GSN)";
inline constexpr const char* NoResultsWarning =
    "Najprije pokrenite proračun (bez grešaka u ulaznim podacima).";
inline constexpr const char* SaveChangesQuestion = "Spremiti promjene ulaznih podataka?";
inline constexpr int MaxRecentFiles = 5;

// The tabs in their order.
enum TTab { tabInput, tabReport, tabModel, tabRebar, tabSchedule };

class TFormMain final : public QMainWindow {
public:
    explicit TFormMain(TUiSeam& seam, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The commands (each first ends an open inline edit).
    void Calculate();
    void ExportReport();
    void ExportPdf();
    void ExportDxf();
    void ExportIfc();
    bool SaveInput(); // false when cancelled or failed
    void OpenInput();
    // Opens a .kon file and calculates it (after asking about unsaved changes when `ask`).
    void OpenFile(const QString& path, bool ask = true);
    // "Predloži dimenzije...": the dialog of proposed dimensions for the corbel in the fields.
    void OpenSizingDialog();
    // Writes a proposal's hc, hf, lc and class into the fields and calculates.
    void ApplyProposal(const TCandidate& proposal);

    // True when there is a successful design to export (after asking, when the fields changed
    // since, whether to export it anyway); otherwise shows why not.
    bool RequireResults();

    // What "Proračunaj" runs on the design object once the fields are read: its Run. Tests put
    // a failure here that the design itself never shows.
    void SetDesignRunner(std::function<void(TKonzola&)> runner) { runner_ = std::move(runner); }

    const TKonzola& Design() const { return design_; }
    const TCrtez& RebarDrawing() const { return rebarDrawing_; }
    const TCrtez& ModelDrawing() const { return modelDrawing_; }
    TInputTab* InputTab() const { return inputTab_; }
    QTabWidget* Tabs() const { return tabs_; }
    TReportView* ReportView() const { return reportView_; }
    TScheduleGrid* ScheduleGrid() const { return grid_; }
    TDrawingView* ModelView() const { return modelView_; }
    TDrawingView* RebarView() const { return rebarView_; }
    QLabel* StatusLabel() const { return statusLabel_; }
    QLabel* StaleLabel() const { return staleLabel_; }
    bool StaleShown() const;                 // the stale-result note is on the status line
    QAction* Action(const char* name) const; // by object name: "calculate", "word", "pdf", "dxf", ...
    QMenu* RecentMenu() const { return recentMenu_; }
    bool Modified() const { return modified_; }
    bool ResultsStale() const;
    QStringList RecentFiles() const;

    static constexpr QRgb PassColor = 0x008000;  // green
    static constexpr QRgb FailColor = 0xC00000;  // red
    static constexpr QRgb StaleColor = 0xB05000; // warning

protected:
    void closeEvent(QCloseEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    QWidget* BuildToolBar(); // the panel of command buttons and the status line
    QAction* AddCommand(const char* name, const QString& caption, std::function<void()> command,
                        const QKeySequence& shortcut = {});
    void CommitInlineEdit();
    void InputChanged();
    void ShowReport();
    void SetStatus(const QString& text, QRgb color);
    void UpdateStale();
    void ShowError(const std::string& message);
    void ShowInfo(const QString& text);
    // The path for a save: the dialog, the default extension added, and a question before an
    // existing file is replaced. Empty when the user cancelled.
    QString AskSavePath(const TFileDialog& dialog);
    void Export(const QString& caption, const QString& filter, const QString& suffix,
                const std::function<TFileError(const std::string&)>& write,
                const std::function<QString(const QString&)>& message, bool openAfter);
    bool MaybeSaveChanges();
    void SetCurrentFile(const QString& path);
    void AddRecentFile(const QString& path);
    void RebuildRecentMenu();
    QString DialogFolder() const;
    void RestoreWindowGeometry();

    TUiSeam& seam_;
    TKonzola design_;
    std::function<void(TKonzola&)> runner_ = [](TKonzola& k) { k.Run(); };
    TCrtez rebarDrawing_, modelDrawing_;
    std::optional<TFieldTexts> lastRunTexts_; // the input of the results shown
    bool modified_ = false;
    bool loading_ = false;
    QString currentFile_;

    QTabWidget* tabs_ = nullptr;
    TInputTab* inputTab_ = nullptr;
    TReportView* reportView_ = nullptr;
    TDrawingView* modelView_ = nullptr;
    TDrawingView* rebarView_ = nullptr;
    TScheduleGrid* grid_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QLabel* staleLabel_ = nullptr;
    QMenu* recentMenu_ = nullptr;
};

// The recent-files list after opening or saving `path`: it moves to the front, at most `max`.
QStringList WithRecentFile(QStringList list, const QString& path, int max = MaxRecentFiles);

} // namespace tramvel
