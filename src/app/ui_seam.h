// Everything the window asks of the desktop: message boxes, questions, file dialogs, the warning
// beep and opening a written document with the desktop's program. The window goes through this
// seam only, so tests replace it and never block on a modal dialog or start another program.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace tramvel {

// The application's title: the caption of every message box.
inline constexpr const char* AppTitle = "Tramvel";

enum class TMessageKind { Error, Warning, Information };
enum class TQuestion {
    SaveChanges, // Da / Ne / Odustani
    ReplaceFile, // Da / Ne
    ExportStale, // Da / Ne
};
enum class TAnswer { Yes, No, Cancel };

struct TFileDialog {
    QString Caption;
    QString Filter;        // "Word dokument (*.docx)"
    QString DefaultSuffix; // without the dot; empty for the open dialog
    QString PresetName;    // file name the save dialog proposes; may be empty
    QString Folder;        // where the dialog starts; may be empty
};

class TUiSeam {
public:
    virtual ~TUiSeam() = default;
    virtual void ShowMessage(QWidget* parent, TMessageKind kind, const QString& text) = 0;
    virtual TAnswer Ask(QWidget* parent, TQuestion question, const QString& text) = 0;
    // The chosen path, or empty when the user cancelled. The save dialog does not ask about an
    // existing file: the window does that once the extension is added.
    virtual QString SaveFileName(QWidget* parent, const TFileDialog& dialog) = 0;
    // An existing file, or empty.
    virtual QString OpenFileName(QWidget* parent, const TFileDialog& dialog) = 0;
    virtual void Beep() = 0;
    // Opens a written document with the desktop's program for it, where there is one.
    virtual void OpenDocument(const QString& path) = 0;
    // The print dialog: true when the user chose a printer (set up in `printer`) and printing.
    // Printing to a file proposes the document's name in `folder`.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer, const QString& folder) = 0;
};

// The seam of the real desktop: Qt's message boxes and file dialogs.
class TDesktopSeam final : public TUiSeam {
public:
    void ShowMessage(QWidget* parent, TMessageKind kind, const QString& text) override;
    TAnswer Ask(QWidget* parent, TQuestion question, const QString& text) override;
    QString SaveFileName(QWidget* parent, const TFileDialog& dialog) override;
    QString OpenFileName(QWidget* parent, const TFileDialog& dialog) override;
    void Beep() override;
    void OpenDocument(const QString& path) override;
    bool ChoosePrinter(QWidget* parent, QPrinter& printer, const QString& folder) override;
};

} // namespace tramvel
