#include "ui/widgets/scroll/scroll_column.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace sk {

QVBoxLayout* installScrollColumn(QScrollArea& area, QMargins padding) {
    area.setFrameShape(QFrame::NoFrame);
    area.setWidgetResizable(true);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(padding);
    area.setWidget(column);
    return layout;
}

}  // namespace sk
