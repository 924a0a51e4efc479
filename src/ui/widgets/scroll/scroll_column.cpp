#include "ui/widgets/scroll/scroll_column.h"

#include "ui/theme/theme_installer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sk {
namespace {

// A ring inside the page's edge while the keyboard is on the page itself.
class PageFocusRing final : public QWidget {
public:
    explicit PageFocusRing(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(installedColorScheme().primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
};

// A scrolling page is a Tab stop of its own (from there the keys scroll it). Screen readers need a
// name for it: "Page content", in the program's language, unless its owner named it. And reached
// by the keyboard (Tab, Shift+Tab, a shortcut), it shows its focus as every control does; a click
// on it shows nothing.
class PageAreaKeyboardAccess final : public QObject {
public:
    explicit PageAreaKeyboardAccess(QScrollArea& area) : QObject(&area), area_(area), ring_(new PageFocusRing(&area)) {
        area.installEventFilter(this);
        name();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &area_) return false;
        switch (event->type()) {
            case QEvent::LanguageChange: name(); break;
            case QEvent::FocusIn: {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
                    ring_->setGeometry(area_.rect());
                    ring_->raise();
                    ring_->show();
                }
                break;
            }
            case QEvent::FocusOut: ring_->hide(); break;
            case QEvent::Resize: ring_->setGeometry(area_.rect()); break;
            default: break;
        }
        return false;
    }

private:
    void name() {
        if (!area_.accessibleName().isEmpty() && area_.accessibleName() != given_) return;
        given_ = QCoreApplication::translate("AppScrollView", "Page content");
        area_.setAccessibleName(given_);
    }

    QScrollArea& area_;
    PageFocusRing* ring_;
    QString given_;
};

}  // namespace

QVBoxLayout* installScrollColumn(QScrollArea& area, QMargins padding) {
    area.setFrameShape(QFrame::NoFrame);
    area.setWidgetResizable(true);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new PageAreaKeyboardAccess(area);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(padding);
    area.setWidget(column);
    return layout;
}

}  // namespace sk
