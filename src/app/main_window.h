// The main window: the tool bar with its commands and the status line, the input tab and the
// four result tabs. It reads the fields into an input record, runs the design object and shows
// what the design object holds; it computes nothing itself.
//
// Its source is split by what it does: main_window.cpp (construction, the tool bar, "Proračunaj"),
// main_window_files.cpp (open, save, recent files, dropped files), main_window_exports.cpp (Word,
// PDF, DXF, IFC, printing), main_window_live.cpp (live results and the stale note),
// main_window_undo.cpp (the undo history), main_window_frame.cpp (the window's place on the
// screen), main_window_help.cpp and main_window_sizing.cpp.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <optional>
#include <string>

#include "base/file_io.h"
#include "drawing/crtez.h"
#include "engine/konzola.h"
#include "input/fields.h"
#include "sizing/sizing.h"

class QToolButton;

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
    // "Ispis...": the print dialog, then the report with both drawings as the PDF has them.
    void Print();
    // "Spremi ulaz" (Ctrl+S): into the file opened or saved last, else as "Spremi kao...".
    bool SaveInput(); // false when cancelled or failed
    // "Spremi kao..." (Ctrl+Shift+S): the save dialog, always.
    bool SaveInputAs();
    // "Novi" (Ctrl+N): after asking about unsaved changes, every input at its default and no file.
    void NewInput();
    void OpenInput();
    // Opens a .kon file and calculates it (after asking about unsaved changes when `ask`).
    void OpenFile(const QString& path, bool ask = true);
    // "Predloži dimenzije...": the dialog of proposed dimensions for the corbel in the fields.
    void OpenSizingDialog();
    // "Računaj odmah": every change of the input designs at once (coalesced to one run a frame);
    // remembered between sessions.
    void SetLiveResults(bool on);
    bool LiveResults() const { return live_; }
    // Runs a pending live design now rather than at the next frame (tests and benchmarks).
    void FlushLiveResults();
    bool LivePending() const { return liveTimer_.isActive(); }
    QCheckBox* LiveBox() const { return liveBox_; }
    QUndoStack* UndoStack() { return &undo_; }
    // "O programu": the program, its version, its standard and where its manuals are.
    void ShowAbout();
    // "Pomoć" (F1): the help window, in Croatian.
    void ShowHelp();
    // The warnings of the design shown, as a list (the count in the status bar, Ctrl+Shift+U).
    void ShowWarnings();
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
    QLabel* NoteLabel() const { return noteLabel_; }                // why a file did not open
    QToolButton* WarningsButton() const { return warningsButton_; } // the warnings' count
    QString CurrentFile() const { return currentFile_; }
    QLineEdit* BadField() const { return badField_; } // the field framed red, if any
    bool StaleShown() const;                          // the stale-result note is on the status line
    QAction* Action(const char* name) const; // by object name: "calculate", "word", "pdf", "dxf", ...
    QMenu* RecentMenu() const { return recentMenu_; }
    bool Modified() const { return modified_; }
    bool ResultsStale() const;
    QStringList RecentFiles() const;

    static constexpr QRgb PassColor = 0x008000;  // green
    static constexpr QRgb FailColor = 0xC00000;  // red
    static constexpr QRgb StaleColor = 0xB05000; // warning

protected:
    bool event(QEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    void BuildCommands(); // every command as an action with its shortcut
    void BuildMenuBar();
    QWidget* BuildToolBar(); // the panel of command buttons
    void BuildStatusBar();   // the verdict, the stale note and the warnings' count
    void UpdateTitle();      // "<file> – Tramvel", or "bez naziva – Tramvel"
    // A note in the status bar, in red, until the next verdict (a file that did not open).
    void ShowNote(const QString& text);
    bool SaveTo(const QString& path);
    QAction* AddCommand(const char* name, const QString& caption, std::function<void()> command,
                        const QKeySequence& shortcut = {});
    void CommitInlineEdit();
    void InputChanged();
    void RecordInputChange(const QString& what);
    void ApplyTexts(const TFieldTexts& texts); // for undo and redo
    void ScheduleLive();
    void LiveCalculate();
    // Shows a successful design: drawings, status line, the visible view (all views when `all`).
    void ShowResults(const TFieldTexts& texts, bool all);
    void RefreshVisibleView();
    // The status of a design that refused its input, naming its first error.
    static QString RefusedStatus(const TKonzola& refused);
    bool EnsureDrawings(); // builds drawings a live design left for later; false when that failed
    void ShowReport();
    void SetStatus(const QString& text, QRgb color);
    void UpdateStale();
    // The error box; a full stop is added to a message without one, unless it ends in a path.
    void ShowError(const std::string& message, bool fullStop = true);
    // An input that does not read: the input tab shown, the focus in the field that failed (by
    // its key, when it has an edit box), and the message.
    void ShowInputError(const std::string& message, const std::string& failedKey);
    void ShowInfo(const QString& text);
    // Frames the field of `key` red (none when empty) and clears the frame of the one before.
    void MarkBadField(const std::string& key);
    // The path for a save: the dialog, the default extension added, and a question before an
    // existing file is replaced. Empty when the user cancelled.
    QString AskSavePath(const TFileDialog& dialog);
    void RememberFolder(const QString& writtenPath); // the dialogs' folder, after a write that succeeded
    void Export(const QString& caption, const QString& filter, const QString& suffix,
                const std::function<TFileError(const std::string&)>& write,
                const std::function<QString(const QString&)>& message, bool openAfter);
    bool MaybeSaveChanges();
    void SetCurrentFile(const QString& path);
    void AddRecentFile(const QString& path);
    void RebuildRecentMenu();
    void ShowRecentMenu();
    QString DialogFolder() const;
    void RestoreWindowGeometry();
    // Moves (and if need be shrinks) the window so that its whole frame lies inside the screen's
    // available area; centred there when `centre`.
    void KeepFrameOnScreen(bool centre);
    QMargins FrameMargins() const;

    TUiSeam& seam_;
    TKonzola design_;
    std::function<void(TKonzola&)> runner_ = [](TKonzola& k) { k.Run(); };
    TCrtez rebarDrawing_, modelDrawing_;
    std::optional<TFieldTexts> lastRunTexts_; // the input of the results shown
    TFieldTexts savedTexts_;                  // the input as saved or opened last
    bool modified_ = false;
    bool loading_ = false;
    bool live_ = true;
    QCheckBox* liveBox_ = nullptr;
    QTimer liveTimer_;
    QElapsedTimer sinceLiveRun_;
    bool reportDirty_ = false, gridDirty_ = false; // views still showing an earlier design
    bool drawingsStale_ = false;                   // the drawings are of an earlier design
    QUndoStack undo_;
    TFieldTexts undoTexts_; // the input as the undo history last saw it
    int visit_ = 0;         // counts focus changes: typing during one visit is one undo step
    bool frameChecked_ = false;
    bool recordPaused_ = false; // undo, redo or a change made of several is being applied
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
    QWidget* openButton_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    QPointer<QLineEdit> badField_;
    QToolButton* warningsButton_ = nullptr;
};

// The recent-files list after opening or saving `path`: it moves to the front, at most `max`.
QStringList WithRecentFile(QStringList list, const QString& path, int max = MaxRecentFiles);

} // namespace tramvel
