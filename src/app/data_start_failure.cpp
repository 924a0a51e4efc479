#include "app/data_start_failure.h"

#include <QMessageBox>

namespace sk {

void showDataStartFailure(const QString& detail) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Sheet Keeper"),
                    QStringLiteral("Sheet Keeper could not open its data, so it will close now. Your saved "
                                   "work has not been changed."),
                    QMessageBox::Close);
    box.setInformativeText(detail);
    box.exec();
}

}  // namespace sk
