#include "ui/pdf_preview/zoomable_pdf_preview.h"

#include "ui/pdf_preview/pdf_preview_zoom.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QBuffer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPdfDocument>
#include <QPdfView>
#include <QProgressBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr double kRadius = 16;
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
    : QWidget(parent), initialZoomStepIndex_(initialZoomStepIndex), document_(new QPdfDocument(this)) {
    // The pages sit in a holder of their own, so the zoom buttons stay above whichever shows.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(1, 1, 1, 1);
    auto* pages = new QWidget(this);
    frame->addWidget(pages);
    stack_ = new QStackedLayout(pages);
    view_ = new QPdfView(pages);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setDocumentMargins(QMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin));
    view_->setPageSpacing(kPageMargin);
    view_->setDocument(document_);
    busy_ = new QProgressBar(pages);
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    busy_->setFixedWidth(120);
    auto* busyHolder = new QWidget(pages);
    auto* busyLayout = new QHBoxLayout(busyHolder);
    busyLayout->addWidget(busy_, 0, Qt::AlignCenter);
    unavailable_ = new QLabel(pages);
    unavailable_->setAlignment(Qt::AlignCenter);
    unavailable_->setWordWrap(true);
    QFont body = unavailable_->font();
    body.setPixelSize(14);
    unavailable_->setFont(body);
    stack_->addWidget(busyHolder);
    stack_->addWidget(view_);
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
    zoomInKey->setContext(Qt::WidgetWithChildrenShortcut);
    zoomOutKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(document_, &QPdfDocument::statusChanged, this, &ZoomablePdfPreview::onStatusChanged);
    connect(view_, &QPdfView::zoomFactorChanged, this, &ZoomablePdfPreview::refreshButtons);

    retranslate();
    setBytes(bytes);
}

ZoomablePdfPreview::~ZoomablePdfPreview() {
    // The document reads from the buffer until it is closed.
    document_->close();
}

void ZoomablePdfPreview::setBytes(const QByteArray& bytes) {
    const QString name = pdfPreviewSourceName(bytes);
    if (name == sourceName_) return;
    sourceName_ = name;
    bytes_ = bytes;
    load();
}

void ZoomablePdfPreview::load() {
    document_->close();
    delete buffer_;
    buffer_ = new QBuffer(&bytes_, this);
    buffer_->open(QIODevice::ReadOnly);
    initialZoomPending_ = true;
    stack_->setCurrentIndex(0);
    document_->load(buffer_);
    onStatusChanged();
}

void ZoomablePdfPreview::onStatusChanged() {
    switch (document_->status()) {
    case QPdfDocument::Status::Ready:
        stack_->setCurrentWidget(view_);
        applyInitialZoom();
        break;
    case QPdfDocument::Status::Error: stack_->setCurrentWidget(unavailable_); break;
    default: break;
    }
    refreshButtons();
}

bool ZoomablePdfPreview::isReady() const { return document_->status() == QPdfDocument::Status::Ready; }
bool ZoomablePdfPreview::isUnavailable() const { return document_->status() == QPdfDocument::Status::Error; }
double ZoomablePdfPreview::zoom() const { return view_->zoomFactor(); }

QRect ZoomablePdfPreview::insideFrame() const { return rect().marginsRemoved(QMargins(1, 1, 1, 1)); }

double ZoomablePdfPreview::fitZoom() const {
    if (document_->pageCount() < 1) return 1;
    const QSizeF page = document_->pagePointSize(0) * (logicalDpiY() / 72.0);
    const QSize room = insideFrame().size() - QSize(2 * kPageMargin, 2 * kPageMargin);
    if (page.isEmpty() || room.isEmpty()) return 1;
    return std::min(room.width() / page.width(), room.height() / page.height());
}

void ZoomablePdfPreview::applyInitialZoom() {
    // The fit depends on the size the preview is shown at.
    if (!initialZoomPending_ || !isReady() || !isVisible() || insideFrame().isEmpty()) return;
    initialZoomPending_ = false;
    view_->setZoomFactor(pdfPreviewInitialZoom(fitZoom(), initialZoomStepIndex_));
}

void ZoomablePdfPreview::zoomIn() {
    if (pdfPreviewCanZoomIn(isReady(), zoom())) view_->setZoomFactor(pdfPreviewZoomedIn(zoom()));
}

void ZoomablePdfPreview::zoomOut() {
    if (pdfPreviewCanZoomOut(isReady(), zoom())) view_->setZoomFactor(pdfPreviewZoomedOut(zoom()));
}

void ZoomablePdfPreview::refreshButtons() {
    zoomIn_->setEnabled(pdfPreviewCanZoomIn(isReady(), zoom()));
    zoomOut_->setEnabled(pdfPreviewCanZoomOut(isReady(), zoom()));
}

void ZoomablePdfPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    zoomPill_->move(width() - 8 - zoomPill_->width(), 8);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(insideFrame()), kRadius - 1, kRadius - 1);
    const QRegion clip(inner.toFillPolygon().toPolygon());
    view_->parentWidget()->setMask(clip.translated(-insideFrame().topLeft()));
    applyInitialZoom();
}

void ZoomablePdfPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyInitialZoom();
}

void ZoomablePdfPreview::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

void ZoomablePdfPreview::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    QPalette palette = view_->palette();
    for (const QPalette::ColorRole role : {QPalette::Dark, QPalette::Window, QPalette::Base})
        palette.setColor(role, scheme.surface);
    view_->setPalette(palette);
    zoomOut_->setIcon(lineGlyphIcon(LineGlyph::minus, 16, scheme.onSurface));
    zoomIn_->setIcon(lineGlyphIcon(LineGlyph::plus, 16, scheme.onSurface));
    zoomOut_->setToolTip(tr("Zoom out"));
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
