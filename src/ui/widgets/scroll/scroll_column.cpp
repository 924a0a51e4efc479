#include "ui/widgets/scroll/scroll_column.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sk {
namespace {

// A scrolling page is a Tab stop of its own (from there the keys scroll it), so screen readers
// need a name for it: "Page content", in the program's language, unless its owner named it.
class ScrollAreaName final : public QObject {
public:
    explicit ScrollAreaName(QScrollArea& area) : QObject(&area), area_(area) {
        area.installEventFilter(this);
        give();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &area_ && event->type() == QEvent::LanguageChange) give();
        return false;
    }

private:
    void give() {
        if (!area_.accessibleName().isEmpty() && area_.accessibleName() != given_) return;
        given_ = QCoreApplication::translate("AppScrollView", "Page content");
        area_.setAccessibleName(given_);
    }

    QScrollArea& area_;
    QString given_;
};

}  // namespace

QVBoxLayout* installScrollColumn(QScrollArea& area, QMargins padding) {
    area.setFrameShape(QFrame::NoFrame);
    area.setWidgetResizable(true);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new ScrollAreaName(area);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(padding);
    area.setWidget(column);
    return layout;
}

}  // namespace sk
