/*
 * Shares the width between the fields and the sketch anew on each resize, until a dragged handle
 * sets userDivided_; from then on QSplitter resizes the panes by their stretch factors. Divide's
 * own setSizes does not emit splitterMoved, so it never counts as the user's division.
 */
#include "app/fields_splitter.h"

#include <QScrollBar>

#include <algorithm>

namespace tramvel {

TFieldsSplitter::TFieldsSplitter(QScrollArea* fields, QWidget* sketch, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), fields_(fields), sketch_(sketch) {
    addWidget(fields);
    addWidget(sketch);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, [this] { userDivided_ = true; });
}

void TFieldsSplitter::resizeEvent(QResizeEvent* e) {
    QSplitter::resizeEvent(e);
    if (!userDivided_) Divide();
}

void TFieldsSplitter::Divide() {
    const int room = width() - handleWidth();
    if (room <= 0 || !fields_->widget()) return;
    // The fields whole, with room for their vertical scroll bar; the rest to the sketch.
    const int wanted = fields_->widget()->sizeHint().width() +
                       fields_->verticalScrollBar()->sizeHint().width() + 2 * fields_->frameWidth();
    // With room 1000, wanted 500 and a sketch minimum of 600, the fields get 400. The inner max
    // keeps the upper bound from falling below 0, which std::clamp requires.
    const int fields = std::clamp(wanted, 0, std::max(0, room - sketch_->minimumWidth()));
    setSizes({fields, room - fields});
}

} // namespace tramvel
