/*
 * Fills the first window with one centred line of text and gives it a title and a starting size.
 */
#include "app/starting_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace sk {

StartingWindow::StartingWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Quennet: Sheet Keeper"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Sheet Keeper is starting..."), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    resize(960, 640);
}

}  // namespace sk
