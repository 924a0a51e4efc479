/*
 * Builds a sheet on the bottom edge of the covered window and keeps its height as a share of that
 * window. Dragging the handle, setting a share, resizing the window and, for a sheet that fits its
 * content, a change of the content all end in layOut(), which alone places the panel. Until the
 * first drag a fitting sheet takes its share from contentShare(); dragTo() sets dragged_, which
 * ends that for good.
 */
#include "ui/dialogs/bottom_sheet_dialog.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {

namespace {

const QColor kSheetBarrier(0, 0, 0, 82);  // black at 32 %
constexpr int kSheetCorner = 28;

// The sheet's card: the window colour, as the pages have it, its top corners rounded.
class BottomSheetPanel final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const QRectF bounds(rect());
        // The shape reaches one corner size below the widget, so its lower rounded corners are
        // clipped away and the sheet meets the window's edge squarely.
        shape.addRoundedRect(bounds.adjusted(0, 0, 0, kSheetCorner), kSheetCorner, kSheetCorner);
        painter.fillPath(shape, palette().color(QPalette::Window));
    }
};

}  // namespace

// The grip at the top of the sheet: dragging it up or down makes the sheet taller or lower.
class BottomSheetDragHandle final : public QWidget {
public:
    // The handle becomes a child of the sheet's panel, so the panel must exist before it is made.
    explicit BottomSheetDragHandle(BottomSheetDialog& sheet) : QWidget(sheet.panel()), sheet_(sheet) {
        setFixedHeight(28);
        setCursor(Qt::SizeVerCursor);
        setObjectName(QStringLiteral("BottomSheetDragHandle"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor grip = installedColorScheme().onSurfaceVariant;
        grip.setAlphaF(0.4);
        const QRectF bar(width() / 2.0 - 16, 12, 32, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(grip);
        painter.drawRoundedRect(bar, 2, 2);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
        // How far below the handle's top the pointer took hold; taking it off later keeps the
        // sheet from jumping at the start of a drag.
        grabOffset_ = event->position().y();
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
        // The sheet's new top is where the pointer holds the handle.
        const QPointF inSheet = mapTo(&sheet_, event->position().toPoint());
        const double top = inSheet.y() - grabOffset_;
        // Measured in the sheet's coordinates, because the handle itself moves during the drag. In
        // a dialog 1000 high, a pointer at 410 that took hold 10 down puts the top at 400 and
        // gives a share of 0.6.
        if (sheet_.height() > 0) sheet_.dragTo((sheet_.height() - top) / sheet_.height());
        event->accept();
    }

private:
    BottomSheetDialog& sheet_;
    double grabOffset_ = 0;
};

BottomSheetDialog::BottomSheetDialog(QWidget* parent, BottomSheetStops stops)
    : BarrierDialog(kSheetBarrier, parent), stops_(stops), share_(stops.opening), panel_(new BottomSheetPanel(this)) {
    panel_->setObjectName(QStringLiteral("BottomSheetPanel"));
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    handle_ = new BottomSheetDragHandle(*this);
    column->addWidget(handle_);

    header_ = new QHBoxLayout;
    header_->setContentsMargins(8, 0, 16, 8);
    header_->setSpacing(4);
    close_ = new QToolButton(panel_);
    close_->setIcon(materialIcon(u"close", installedColorScheme().onSurface));
    close_->setIconSize(QSize(24, 24));
    close_->setAutoRaise(true);
    close_->setMinimumSize(40, 40);
    header_->addWidget(close_);
    title_ = dialogText({}, DialogTextStyle::title, panel_);
    title_->setWordWrap(false);
    header_->addWidget(title_, 1);
    column->addLayout(header_);

    auto* divider = new QWidget(panel_);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, installedColorScheme().outlineVariant);
    divider->setPalette(line);
    column->addWidget(divider);

    content_ = new QWidget;
    body_ = new QVBoxLayout(content_);
    body_->setContentsMargins(16, 16, 16, 24);
    body_->setSpacing(16);
    // Only a sheet that fits its content has to hear of layout changes in it.
    if (stops_.fitsContent) content_->installEventFilter(this);
    auto* scroll = new AppSilkySingleChildScrollView(content_, {}, panel_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    column->addWidget(scroll, 1);

    // A code of its own, apart from Accepted and Rejected, lets the caller tell the button from
    // Escape or a press on the barrier.
    connect(close_, &QToolButton::clicked, this, [this] { done(kClosedByButton); });
    retranslate();
    // The base constructor has already sized the dialog, so the panel can be placed before the
    // first resize event.
    layOut();
}

// Defined here because the header only declares the handle's class, and turning its pointer into a
// QWidget pointer needs the full type.
QWidget* BottomSheetDialog::dragHandle() const { return handle_; }

void BottomSheetDialog::addHeaderAction(QWidget* action) {
    action->setParent(panel_);
    // The title's stretch takes the spare width, so actions gather at the right in the order they
    // are added.
    header_->addWidget(action);
}

void BottomSheetDialog::setTitle(const QString& title) {
    title_->setText(title);
    setWindowTitle(title);
}

void BottomSheetDialog::dragTo(double share) {
    // Must come before the new share is set, or layOut() would replace that share with the
    // content's.
    dragged_ = true;
    setHeightShare(share);
}

void BottomSheetDialog::setHeightShare(double share) {
    // With the default stops a share of 0.3 becomes 0.5. On a sheet that still fits its content,
    // layOut() overrides whatever is set here.
    share = std::clamp(share, stops_.min, stops_.max);
    if (share == share_) return;
    share_ = share;
    layOut();
}

QRect BottomSheetDialog::panelGeometry() const { return panel_->geometry(); }

double BottomSheetDialog::contentShare() const {
    // With no height yet there is nothing to divide by, so the opening share stands in.
    if (this->height() <= 0) return stops_.opening;
    const int width = std::min(this->width(), stops_.maxWidth);
    const int above = handle_->sizeHint().height() + header_->sizeHint().height() + 1;
    // Wrapped text grows taller as the sheet narrows, so the height is asked for at the sheet's
    // width where the layout can tell it.
    const int body = content_->hasHeightForWidth() ? content_->heightForWidth(width) : content_->sizeHint().height();
    return std::clamp(static_cast<double>(above + body) / this->height(), stops_.min, stops_.max);
}

bool BottomSheetDialog::eventFilter(QObject* watched, QEvent* event) {
    // The content grew or shrank (another format's options): the sheet follows it.
    if (watched == content_ && event->type() == QEvent::LayoutRequest && !dragged_)
        QMetaObject::invokeMethod(this, [this] { layOut(); }, Qt::QueuedConnection);
    // The base class watches the covered window through this same filter, so its events must reach
    // it.
    return BarrierDialog::eventFilter(watched, event);
}

void BottomSheetDialog::layOut() {
    if (stops_.fitsContent && !dragged_) share_ = contentShare();
    const int width = std::min(this->width(), stops_.maxWidth);
    const int height = static_cast<int>(this->height() * share_);
    // In a 1000 x 800 window a share of 0.5 gives a panel of 640 x 400 at (180, 400).
    panel_->setGeometry((this->width() - width) / 2, this->height() - height, width, height);
}

void BottomSheetDialog::resizeEvent(QResizeEvent* event) {
    BarrierDialog::resizeEvent(event);
    layOut();
}

void BottomSheetDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    BarrierDialog::changeEvent(event);
}

void BottomSheetDialog::retranslate() {
    close_->setToolTip(tr("Close"));
    close_->setAccessibleName(close_->toolTip());
}

}  // namespace sk
