// The input tab's two panes: the scrolling fields and the sketch beside them. The fields get the
// width they need while the sketch keeps at least its minimum; on a narrow screen the fields give
// way and scroll. Once the user drags the handle, the user's division holds.
#pragma once

#include <QScrollArea>
#include <QSplitter>

namespace tramvel {

class TFieldsSplitter final : public QSplitter {
public:
    TFieldsSplitter(QScrollArea* fields, QWidget* sketch, QWidget* parent = nullptr);
    // Whether the user has set the division by dragging the handle.
    bool UserDivided() const { return userDivided_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Divide();

    QScrollArea* fields_;
    QWidget* sketch_;
    bool userDivided_ = false;
};

} // namespace tramvel
