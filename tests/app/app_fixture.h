// The window under test with a seam that records every message and question and answers from a
// script, so that no test blocks on a modal dialog or starts another program.
#pragma once

#include <QLineEdit>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/input_tab.h"
#include "app/main_window.h"
#include "app/sketch_view.h"
#include "app/ui_seam.h"

namespace tramvel {

class TFakeSeam final : public TUiSeam {
public:
    struct TMessage {
        TMessageKind Kind;
        std::string Text;
    };
    std::vector<TMessage> Messages;
    std::vector<TQuestion> Questions;
    std::deque<TAnswer> Answers;      // answered in order; No when empty
    std::deque<QString> SavePaths;    // chosen in the save dialogs in order; cancel when empty
    std::deque<QString> OpenPaths;    // chosen in the open dialogs
    std::vector<TFileDialog> Dialogs; // every file dialog shown
    std::vector<QString> Opened;      // documents opened with the desktop's program
    int Beeps = 0;
    QString PrintTo;                                 // the "printer": a PDF file
    QPageSize PrintPaper = QPageSize(QPageSize::A4); // the paper chosen in the print dialog
    int PrintDialogs = 0;
    QString PrintFolder; // the folder the print dialog was given

    void ShowMessage(QWidget*, TMessageKind kind, const QString& text) override {
        Messages.push_back({kind, text.toStdString()});
    }
    TAnswer Ask(QWidget*, TQuestion q, const QString&) override {
        Questions.push_back(q);
        if (Answers.empty()) return TAnswer::No;
        const TAnswer a = Answers.front();
        Answers.pop_front();
        return a;
    }
    QString SaveFileName(QWidget*, const TFileDialog& d) override { return Take(SavePaths, d); }
    QString OpenFileName(QWidget*, const TFileDialog& d) override { return Take(OpenPaths, d); }
    void Beep() override { ++Beeps; }
    void OpenDocument(const QString& path) override { Opened.push_back(path); }
    // The print dialog answered with a PDF file as the printer, or cancelled when PrintTo is empty.
    bool ChoosePrinter(QWidget*, QPrinter& printer, const QString& folder) override {
        ++PrintDialogs;
        PrintFolder = folder;
        if (PrintTo.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PrintTo);
        printer.setPageSize(PrintPaper);
        return true;
    }

    std::string LastMessage() const { return Messages.empty() ? std::string() : Messages.back().Text; }

private:
    QString Take(std::deque<QString>& paths, const TFileDialog& d) {
        Dialogs.push_back(d);
        if (paths.empty()) return {};
        const QString p = paths.front();
        paths.pop_front();
        return p;
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings().clear();
        // Most tests drive the commands themselves; the tests of live results switch it on.
        QSettings().setValue("liveResults", false);
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<TFormMain>(seam);
    }
    void TearDown() override { window.reset(); }

    QLineEdit* Field(const std::string& key) const { return window->InputTab()->FindField(key); }
    void SetField(const std::string& key, const QString& text) { Field(key)->setText(text); }
    TSketchView* Sketch() const { return window->InputTab()->Sketch(); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    std::string Status() const { return window->StatusLabel()->text().toStdString(); }
    QRgb StatusColor() const {
        return window->StatusLabel()->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
    }
    // Shows the window and waits until it is active, for tests of the focus.
    void ShowActive() {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QTemporaryDir dir;
    TFakeSeam seam;
    std::unique_ptr<TFormMain> window;
};

} // namespace tramvel
