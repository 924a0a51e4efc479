/*
 * Shows a PDF through the pages view of the document module, with a busy pane before it is ready
 * and a text when it cannot be shown. New bytes start a load, and each status change picks the
 * pane and refreshes the zoom buttons. The opening zoom waits in a pending flag until the document
 * is ready and the widget is visible with a real size, so status, show and resize events all try
 * to apply it. Buttons and shortcuts share the same zoom methods.
 */
#include "ui/pdf_preview/zoomable_pdf_preview.h"

#include "ui/documents/document_widgets.h"
#include "ui/pdf_preview/pdf_preview_zoom.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr double kRadius = 16;
// Given to the pages view and also subtracted in fitZoom(); the two must stay equal for the fit to
// be right.
constexpr int kPageMargin = 8;
constexpr int kButtonSize = 34;

// The pill behind the zoom buttons.
class ZoomPill final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.setBrush(withOpacity(colorOr(scheme.surfaceContainerHigh, scheme.surface), 0.94));
        // Half a pixel inwards, so that the 1-wide outline falls on whole pixels and is not cut at
        // the edge.
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
};

QToolButton* zoomButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIconSize(QSize(16, 16));
    return button;
}

}  // namespace

ZoomablePdfPreview::ZoomablePdfPreview(const QByteArray& bytes, int initialZoomStepIndex, QWidget* parent)
    : QWidget(parent), initialZoomStepIndex_(initialZoomStepIndex) {
    // The pages sit in a holder of their own, so the zoom buttons stay above whichever shows.
    auto* frame = new QVBoxLayout(this);
    // Leaves the painted outline uncovered; insideFrame() uses the same margin of 1.
    frame->setContentsMargins(1, 1, 1, 1);
    pagesHolder_ = new QWidget(this);
    frame->addWidget(pagesHolder_);
    stack_ = new QStackedLayout(pagesHolder_);
    // Without the document module `pages_` stays null, which isUnavailable() reports; other uses
    // of it must allow for that.
    if (const DocumentWidgets* widgets = documentWidgets())
        pages_ = widgets->makePdfPagesView(kPageMargin, pagesHolder_);
    busy_ = new QProgressBar(pagesHolder_);
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    busy_->setFixedWidth(120);
    auto* busyHolder = new QWidget(pagesHolder_);
    auto* busyLayout = new QHBoxLayout(busyHolder);
    busyLayout->addWidget(busy_, 0, Qt::AlignCenter);
    unavailable_ = new QLabel(pagesHolder_);
    unavailable_->setAlignment(Qt::AlignCenter);
    unavailable_->setWordWrap(true);
    QFont body = unavailable_->font();
    body.setPixelSize(14);
    unavailable_->setFont(body);
    // The busy pane must be added first, because setBytes() selects it by index 0.
    stack_->addWidget(busyHolder);
    if (pages_) stack_->addWidget(pages_->widget());
    stack_->addWidget(unavailable_);

    zoomPill_ = new ZoomPill(this);
    auto* row = new QHBoxLayout(zoomPill_);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    zoomOut_ = zoomButton(zoomPill_);
    zoomIn_ = zoomButton(zoomPill_);
    row->addWidget(zoomOut_);
    row->addWidget(zoomIn_);
    zoomPill_->adjustSize();
    zoomPill_->raise();

    connect(zoomOut_, &QToolButton::clicked, this, &ZoomablePdfPreview::zoomOut);
    connect(zoomIn_, &QToolButton::clicked, this, &ZoomablePdfPreview::zoomIn);
    auto* zoomInKey = new QShortcut(QKeySequence::ZoomIn, this, this, &ZoomablePdfPreview::zoomIn);
    auto* zoomOutKey = new QShortcut(QKeySequence::ZoomOut, this, this, &ZoomablePdfPreview::zoomOut);
    // The keys work only while the focus is inside this preview, so previews in the same window do
    // not compete for them.
    zoomInKey->setContext(Qt::WidgetWithChildrenShortcut);
    zoomOutKey->setContext(Qt::WidgetWithChildrenShortcut);
    if (pages_) {
        pages_->onStatusChanged([this] { onStatusChanged(); });
        pages_->onZoomChanged([this] { refreshButtons(); });
    }

    retranslate();
    setBytes(bytes);
}

// The pages view goes before the widgets it calls back.
ZoomablePdfPreview::~ZoomablePdfPreview() = default;

// Compares content by its hash name. The name starts empty while every computed one has a prefix,
// so the constructor's call goes through even for empty bytes.
void ZoomablePdfPreview::setBytes(const QByteArray& bytes) {
    const QString name = pdfPreviewSourceName(bytes);
    if (name == sourceName_) return;
    sourceName_ = name;
    // Set before the load, so that a status change during it already finds the opening zoom
    // pending.
    initialZoomPending_ = true;
    stack_->setCurrentIndex(0);
    if (pages_) pages_->load(bytes);
    // Called directly too, because without a pages view no callback would come to show the
    // unavailable text.
    onStatusChanged();
}

// While the document loads neither branch applies, and the busy pane stays.
void ZoomablePdfPreview::onStatusChanged() {
    if (isReady()) {
        stack_->setCurrentWidget(pages_->widget());
        applyInitialZoom();
    } else if (isUnavailable()) {
        stack_->setCurrentWidget(unavailable_);
    }
    refreshButtons();
}

bool ZoomablePdfPreview::isReady() const { return pages_ && pages_->status() == PdfPagesView::Status::ready; }
bool ZoomablePdfPreview::isUnavailable() const {
    return !pages_ || pages_->status() == PdfPagesView::Status::unreadable;
}
double ZoomablePdfPreview::zoom() const { return pages_ ? pages_->zoom() : 1; }

QRect ZoomablePdfPreview::insideFrame() const { return rect().marginsRemoved(QMargins(1, 1, 1, 1)); }

// Needs `pages_`; applyInitialZoom() has checked isReady() before calling it. Example: a page of
// 600 by 800 points at 96 dpi is 800 by 1067 pixels. In a room of 800 by 600 the full width gives
// 1.0, but the page is then too tall, so a scroll bar of 16 is taken off: 784 / 800 = 0.98.
double ZoomablePdfPreview::fitZoom() const {
    const QSizeF page = pages_->firstPagePointSize() * (logicalDpiY() / 72.0);
    // The page fills the width; a page taller than the frame scrolls, beside its scroll bar.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize room = insideFrame().size() - QSize(2 * kPageMargin, 2 * kPageMargin);
    // An empty page or room would make the divisions below meaningless, so the zoom falls back to
    // 1.
    if (page.isEmpty() || room.isEmpty()) return 1;
    const double fullWidth = room.width() / page.width();
    if (page.height() * fullWidth <= room.height()) return fullWidth;
    // At least 1 pixel of width is kept, so the zoom stays above zero in a very narrow frame.
    return std::max(1, room.width() - scrollBar) / page.width();
}

void ZoomablePdfPreview::applyInitialZoom() {
    // The fit depends on the size the preview is shown at.
    if (!initialZoomPending_ || !isReady() || !isVisible() || insideFrame().isEmpty()) return;
    // Cleared once used, so a later resize does not undo the zoom the user has chosen.
    initialZoomPending_ = false;
    pages_->setZoom(pdfPreviewInitialZoom(fitZoom(), initialZoomStepIndex_));
}

void ZoomablePdfPreview::zoomIn() {
    // The shortcuts come here without passing the buttons' enabled state, so the limit is tested
    // again. From 0.6 the next step is 0.75.
    if (pdfPreviewCanZoomIn(isReady(), zoom())) pages_->setZoom(pdfPreviewZoomedIn(zoom()));
}

void ZoomablePdfPreview::zoomOut() {
    if (pdfPreviewCanZoomOut(isReady(), zoom())) pages_->setZoom(pdfPreviewZoomedOut(zoom()));
}

// Also called when the pages view reports a zoom change, so the buttons follow a zoom not made by
// them.
void ZoomablePdfPreview::refreshButtons() {
    zoomIn_->setEnabled(pdfPreviewCanZoomIn(isReady(), zoom()));
    zoomOut_->setEnabled(pdfPreviewCanZoomOut(isReady(), zoom()));
}

void ZoomablePdfPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    zoomPill_->move(width() - 8 - zoomPill_->width(), 8);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(insideFrame()), kRadius - 1, kRadius - 1);
    // The pages are a child widget and would cover the rounded corners, so they are masked to the
    // curve just inside the outline.
    const QRegion clip(inner.toFillPolygon().toPolygon());
    // A mask is in the holder's own coordinates, whose origin lies at (1, 1) of this widget.
    pagesHolder_->setMask(clip.translated(-insideFrame().topLeft()));
    applyInitialZoom();
}

void ZoomablePdfPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A document that became ready while hidden gets its opening zoom here.
    applyInitialZoom();
}

void ZoomablePdfPreview::changeEvent(QEvent* event) {
    // A palette change matters as well, since the icons and the pages' background are made from
    // the scheme's colours.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

void ZoomablePdfPreview::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    if (pages_) pages_->setBackground(scheme.surface);
    zoomOut_->setIcon(lineGlyphIcon(LineGlyph::minus, 16, scheme.onSurface));
    zoomIn_->setIcon(lineGlyphIcon(LineGlyph::plus, 16, scheme.onSurface));
    zoomOut_->setToolTip(tr("Zoom out"));
    // The buttons show only icons, so the tooltip doubles as their name for screen readers.
    zoomOut_->setAccessibleName(zoomOut_->toolTip());
    zoomIn_->setToolTip(tr("Zoom in"));
    zoomIn_->setAccessibleName(zoomIn_->toolTip());
    unavailable_->setText(tr("PDF preview unavailable"));
}

void ZoomablePdfPreview::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

}  // namespace sk
