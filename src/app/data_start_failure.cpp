#include "app/data_start_failure.h"

#include <QMessageBox>

namespace sk {

void showDataStartFailure(const QString& detail) {
    // The language setting lives in the data that could not be opened, so both languages show.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Sheet Keeper"),
                    QStringLiteral("Sheet Keeper could not open its data, so it will close now. Your saved "
                                   "work has not been changed.\n\nSheet Keeper tidak dapat membuka datanya, "
                                   "jadi ia akan ditutup sekarang. Kerja anda yang disimpan tidak diubah."),
                    QMessageBox::Close);
    box.setInformativeText(detail);
    box.exec();
}

}  // namespace sk
