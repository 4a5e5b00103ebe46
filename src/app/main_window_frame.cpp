// Where the window lies: its size remembered between sessions, its whole frame kept inside the
// screen.
#include "app/main_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <algorithm>

#include "app/main_window_shared.h"

namespace tramvel {

using namespace window;

namespace {
// The frame a window manager puts around a window before it has been shown and measured: a title
// bar and thin borders, on the generous side.
QMargins AssumedFrame(const QWidget& w) {
    const int title = std::max(32, w.fontMetrics().height() * 2);
    return {6, title, 6, 6};
}
} // namespace

QMargins TFormMain::FrameMargins() const {
    const QRect frame = frameGeometry(), inner = geometry();
    if (isVisible() && frame != inner)
        return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                frame.bottom() - inner.bottom()};
    return AssumedFrame(*this);
}

void TFormMain::KeepFrameOnScreen(bool centre) {
    if (isMaximized() || isFullScreen()) return;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The whole frame, title bar included, inside the screen's available area: the caption, the
    // close button and the move handle stay within reach.
    const QRect room = screen->availableGeometry().marginsRemoved(FrameMargins());
    QRect g = geometry();
    g.setWidth(std::max(std::min(g.width(), room.width()), minimumWidth()));
    g.setHeight(std::max(std::min(g.height(), room.height()), minimumHeight()));
    if (centre) g.moveCenter(room.center());
    if (g.right() > room.right()) g.moveRight(room.right());
    if (g.bottom() > room.bottom()) g.moveBottom(room.bottom());
    if (g.left() < room.left()) g.moveLeft(room.left());
    if (g.top() < room.top()) g.moveTop(room.top());
    if (g != geometry()) setGeometry(g);
}

void TFormMain::RestoreWindowGeometry() {
    resize(1320, 800);
    const QByteArray saved = QSettings().value(GeometryKey).toByteArray();
    const bool restored = !saved.isEmpty() && restoreGeometry(saved);
    KeepFrameOnScreen(!restored);
}

bool TFormMain::event(QEvent* e) {
    const bool handled = QMainWindow::event(e);
    // The window manager's frame is known once it has framed and placed the window, which may
    // come some time after showing: the first move, resize or activation with a frame, or failing
    // that a look shortly after showing, puts the whole frame inside the screen.
    if (frameChecked_) return handled;
    if (e->type() == QEvent::Show) {
        for (int ms : {200, 800})
            QTimer::singleShot(ms, this, [this] {
                if (!frameChecked_ && isVisible() && frameGeometry() != geometry()) {
                    frameChecked_ = true;
                    KeepFrameOnScreen(false);
                }
            });
    }
    if (isVisible() &&
        (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::WindowActivate) &&
        frameGeometry() != geometry()) {
        frameChecked_ = true;
        KeepFrameOnScreen(false);
    }
    return handled;
}

} // namespace tramvel
