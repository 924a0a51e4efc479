#include "app/starting_window.h"
#include "core/logging/log.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    sk::log(QStringLiteral("App starting..."), QStringLiteral("main"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quennet: Sheet Keeper"));
    QApplication::setOrganizationName(QStringLiteral("Quennet"));

    sk::StartingWindow window;
    window.show();
    return QApplication::exec();
}
