/*
 * Asks the desktop's file manager over D-Bus to show a file, and falls back to opening its folder
 * when there is no session bus or the call ends in an error.
 */
#include "application/update/file_manager_reveal.h"

#include <QFileInfo>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace sk {

QCoro::Task<bool> revealInFileManager(QString path, UrlLauncher openFolder) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
        // The watcher is ours: it stays while the task waits on it, whatever the bus does.
        const auto watcher = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(call, 5000));
        QDBusPendingCallWatcher* const waited = watcher.get();
        // A call that has already finished is not awaited, since its signal may not come again.
        // The 5000 ms limit turns a silent file manager into an error, so the wait ends.
        if (!waited->isFinished()) co_await qCoro(waited, &QDBusPendingCallWatcher::finished);
        const bool shown = !waited->isError();
        if (shown) co_return true;
    }
    // For "/tmp/a/b.deb" this is "/tmp/a". An empty `openFolder` answers false.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    co_return openFolder && openFolder(folder);
}

}  // namespace sk
