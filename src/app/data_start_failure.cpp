/*
 * Reports a failed start in one of two ways, chosen by the Qt platform in use: a message box or
 * text on standard error. Both carry the same fixed bilingual text and the caller's detail.
 */
#include "app/data_start_failure.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace sk {
namespace {

// The language setting lives in the data that could not be opened, so both languages show.
const QString kCannotOpenData = QStringLiteral(
    "Sheet Keeper could not open its data, so it will close now. Your saved work has not been changed.\n\n"
    "Sheet Keeper tidak dapat membuka datanya, jadi ia akan ditutup sekarang. Kerja anda yang disimpan tidak "
    "diubah.");

// The platform name is known once the QGuiApplication exists, so the report has to come after
// that.
bool hasDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

void showDataStartFailure(const QString& detail) {
    if (!hasDisplay()) {
        const QByteArray text = (kCannotOpenData + QStringLiteral("\n\n") + detail + QLatin1Char('\n')).toUtf8();
        std::fputs(text.constData(), stderr);
        std::fflush(stderr);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Sheet Keeper"), kCannotOpenData, QMessageBox::Close);
    box.setInformativeText(detail);
    // exec runs an event loop of its own, so the box works even before the application's main loop
    // has started.
    box.exec();
}

}  // namespace sk
