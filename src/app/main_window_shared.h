// What the main window's parts share: the hourglass, the settings' keys, and a few texts. Only
// the main window's own source files include it.
#pragma once

#include <QApplication>
#include <QString>

#include <string>

namespace tramvel::window {

// The hourglass for as long as it lives, whatever way the scope is left.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The keys of what the window remembers between sessions.
inline constexpr const char* RecentFilesKey = "recentFiles";
inline constexpr const char* GeometryKey = "geometry";
inline constexpr const char* FolderKey = "lastFolder";
inline constexpr const char* LiveKey = "liveResults";

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A file message that ends in the file's path, with the path on a line of its own: the message
// box wraps long lines, and a path broken in the middle is read wrong.
inline std::string PathOnItsOwnLine(const std::string& message, const QString& path) {
    const std::string p = ": " + path.toStdString();
    if (message.size() > p.size() && message.compare(message.size() - p.size(), p.size(), p) == 0)
        return message.substr(0, message.size() - p.size()) + ":\n" + path.toStdString();
    return message;
}

} // namespace tramvel::window
