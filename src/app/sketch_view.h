// The live input sketch: the dimensioned picture of the input geometry with its hot spots, the
// hover (orange) and focus (blue) frames, the hand cursor, and the inline editor that writes a
// typed number into the field of the clicked dimension or load.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <string>

#include "drawing/crtez.h"
#include "input/fields.h"
#include "sketch/skica.h"

namespace tramvel {

class TUiSeam;

// What the sketch needs from the input tab.
struct TSketchFields {
    std::function<TFieldTexts()> Texts;                      // the current field texts
    std::function<QLineEdit*(const std::string&)> FindField; // the edit box of a key, or null
    std::function<const TUlaz&()> Fallback;                  // values for texts that do not read
};

class TSketchView final : public QWidget {
public:
    TSketchView(TSketchFields fields, TUiSeam& seam, QWidget* parent = nullptr);

    // Rebuilds the sketch from the field texts and repaints it; nothing until SetReady(true).
    void RebuildSketch();
    void SetReady(bool ready) { ready_ = ready; }
    // The key of the field whose hot spots get the blue frame.
    void SetFocusKey(const std::string& key);

    bool Editing() const { return editing_; }
    void BeginInlineEdit(int hotIndex);
    void EndInlineEdit(bool commit);

    const TCrtez& Sketch() const { return sketch_; }
    const THotArr& HotSpots() const { return hots_; }
    int HoverIndex() const { return hoverIndex_; }
    const std::string& FocusKey() const { return focusKey_; }
    QLineEdit* InlineEditor() const { return editor_; }
    QLabel* BadNumberHint() const { return hint_; }
    // Centre of a hot spot in widget pixels under the current transform.
    QPoint HotCentre(int hotIndex) const;

    static constexpr QRgb HoverColor = 0xFF8000; // orange
    static constexpr QRgb FocusColor = 0x0080C0; // blue

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit(); // the transform of the next paint, so that clicks and the editor use it at once
    void SetHover(int index);

    TSketchFields fields_;
    TUiSeam& seam_;
    TCrtez sketch_;
    THotArr hots_;
    int hoverIndex_ = -1;
    std::string focusKey_;
    bool ready_ = false;
    bool editing_ = false;
    QLineEdit* editTarget_ = nullptr;
    QLineEdit* editor_;
    QLabel* hint_;
};

} // namespace tramvel
