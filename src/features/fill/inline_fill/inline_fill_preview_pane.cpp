/*
 * Builds its widgets once, with three panes kept alive in a stack, and afterwards only swaps the
 * visible pane and its contents. The host hands in each preview state; closing and retrying are
 * merely signalled back, so no PDF work starts here. Texts and theme icons are set in one place,
 * which runs at the end of construction and again when the language or palette changes. The host's
 * button widget is moved into the header while in use and taken out, hidden, when another one or
 * null replaces it.
 */
#include "features/fill/inline_fill/inline_fill_preview_pane.h"

#include "features/fill/inline_fill/inline_fill_texts.h"
#include "state/fill/inline_fill_pdf_preview.h"
#include "ui/cards/content_card.h"
#include "ui/pdf_preview/zoomable_pdf_preview.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kHeaderHeight = 56;
constexpr double kHeaderRadius = 16;

// The label starts without text or parent: the layout it is added to gives it a parent, and the
// text comes later from retranslate() or showState().
QLabel* centredLabel(bool bold) {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

}  // namespace

InlineFillPreviewPane::InlineFillPreviewPane(QWidget* parent)
    : QWidget(parent), header_(new QWidget), close_(new QToolButton), title_(new QLabel), actionsSlot_(new QVBoxLayout),
      panes_(new QStackedLayout) {
    setObjectName(QStringLiteral("InlineFillPreviewPane"));
    header_->setFixedHeight(kHeaderHeight);
    auto* bar = new QHBoxLayout(header_);
    bar->setContentsMargins(6, 0, 12, 0);
    close_->setObjectName(QStringLiteral("InlineFillPreviewClose"));
    close_->setAutoRaise(true);
    close_->setIconSize({22, 22});
    QFont titleFont = title_->font();
    // Scaled from the inherited size, so a 10 pt font gives a 12 pt title.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    bar->addWidget(close_);
    bar->addWidget(title_, 1);
    actionsSlot_->setContentsMargins(0, 0, 0, 0);
    bar->addLayout(actionsSlot_);

    // The builders also set the fields for the labels and the retry button, so they must run
    // before the connections and retranslate() below, which use those pointers.
    generating_ = makeGenerating();
    error_ = makeError();
    ready_ = makeReady();
    panes_->addWidget(generating_);
    panes_->addWidget(error_);
    panes_->addWidget(ready_);
    auto* paneBox = new QWidget;
    paneBox->setLayout(panes_);
    paneBox->setContentsMargins(12, 6, 12, 12);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(9, 9, 9, 24);
    column->setSpacing(12);
    column->addWidget(header_);
    column->addWidget(paneBox, 1);

    connect(close_, &QToolButton::clicked, this, &InlineFillPreviewPane::closeRequested);
    connect(retry_, &QPushButton::clicked, this, &InlineFillPreviewPane::retryRequested);
    retranslate();
}

InlineFillPreviewPane::~InlineFillPreviewPane() = default;

QWidget* InlineFillPreviewPane::makeGenerating() {
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    auto* busy = new QProgressBar;
    // An equal minimum and maximum of 0 makes Qt show a moving busy indicator instead of a
    // percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(160);
    generatingTitle_ = centredLabel(true);
    generatingNote_ = centredLabel(false);
    column->addStretch(1);
    column->addWidget(busy, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(generatingTitle_);
    column->addWidget(generatingNote_);
    column->addStretch(1);
    return pane;
}

QWidget* InlineFillPreviewPane::makeError() {
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(16, 16, 16, 16);
    errorIcon_ = new QLabel;
    errorIcon_->setAlignment(Qt::AlignCenter);
    errorTitle_ = centredLabel(true);
    errorMessage_ = centredLabel(false);
    retry_ = new QPushButton;
    retry_->setObjectName(QStringLiteral("InlineFillRetryPreview"));
    applyButtonRole(*retry_, ButtonRole::filled);
    // Lets Return and Enter press the button when it has the focus, not just Space.
    retry_->setAutoDefault(true);
    column->addStretch(1);
    column->addWidget(errorIcon_);
    column->addWidget(errorTitle_);
    column->addWidget(errorMessage_);
    column->addSpacing(12);
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return pane;
}

QWidget* InlineFillPreviewPane::makeReady() {
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    auto* inside = new QWidget;
    auto* lines = new QVBoxLayout(inside);
    lines->setContentsMargins(0, 0, 0, 0);
    warningsTitle_ = centredLabel(true);
    // Replaces the centring from centredLabel(), so that the heading lines up with the warnings
    // under it.
    warningsTitle_->setAlignment(Qt::AlignLeft);
    warnings_ = new QLabel;
    warnings_->setWordWrap(true);
    lines->addWidget(warningsTitle_);
    lines->addWidget(warnings_);
    warningsCard_ = new ContentCard(inside);
    pdf_ = new ZoomablePdfPreview(QByteArray());
    column->addWidget(warningsCard_);
    column->addWidget(pdf_, 1);
    return pane;
}

// Takes the host's widget out of the header without deleting it. The ancestor test leaves it alone
// if the host has already moved it elsewhere, and the guarded pointer is null if the host has
// deleted it. Afterwards it is a hidden child of this pane, so it is destroyed with the pane
// unless it is given another parent first.
void InlineFillPreviewPane::releaseBottomActions() {
    if (bottomActions_ && header_->isAncestorOf(bottomActions_)) {
        bottomActions_->hide();
        bottomActions_->setParent(this);
    }
}

// Can be called for every change of state with the same buttons: if they already sit in the
// header, neither branch touches them and just the pane below changes. Passing null takes the
// earlier buttons out.
void InlineFillPreviewPane::showState(const InlineFillPdfPreviewState& state, QWidget* bottomActions) {
    if (bottomActions != bottomActions_) releaseBottomActions();
    bottomActions_ = bottomActions;
    if (bottomActions && !header_->isAncestorOf(bottomActions)) {
        // The slot's layout belongs to the header, so adding the widget makes it a child of
        // header_, which is what the ancestor tests look for.
        actionsSlot_->addWidget(bottomActions);
        bottomActions->show();
    }
    switch (state.status) {
    // Idle shows the busy notice too, so the pane is not blank before generation begins.
    case InlineFillPdfPreviewStatus::idle:
    case InlineFillPdfPreviewStatus::generating: panes_->setCurrentWidget(generating_); break;
    case InlineFillPdfPreviewStatus::error:
        // Without a message of its own, an error repeats the general text that also serves as the
        // title.
        errorMessage_->setText(state.errorMessage.value_or(InlineFillTexts::previewFailed()));
        panes_->setCurrentWidget(error_);
        break;
    case InlineFillPdfPreviewStatus::ready:
        // One warning per line; with an empty list the whole card is hidden and the PDF gets its
        // room.
        warnings_->setText(state.warnings.join(QLatin1Char('\n')));
        warningsCard_->setVisible(!state.warnings.isEmpty());
        // Missing bytes become an empty array, which also replaces the document of an earlier
        // state.
        pdf_->setBytes(state.pdfBytes.value_or(QByteArray()));
        panes_->setCurrentWidget(ready_);
        break;
    }
}

QWidget* InlineFillPreviewPane::currentPane() const { return panes_->currentWidget(); }

// Needs every label and button to exist. Icons are made again along with the texts because their
// colours are taken from the installed scheme at the time of the call.
void InlineFillPreviewPane::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    close_->setIcon(materialIcon(u"close", scheme.onSurface));
    close_->setToolTip(InlineFillTexts::backToForm());
    close_->setAccessibleName(InlineFillTexts::backToForm());
    title_->setText(InlineFillTexts::exportTitle());
    generatingTitle_->setText(InlineFillTexts::generatingPreview());
    generatingNote_->setText(InlineFillTexts::savingDisabledWhilePreview());
    errorIcon_->setPixmap(materialIcon(u"error_outline", scheme.error).pixmap(48, 48));
    errorTitle_->setText(InlineFillTexts::previewFailed());
    retry_->setText(InlineFillTexts::retryPreview());
    retry_->setIcon(materialIcon(u"refresh", buttonRoleForeground(ButtonRole::filled)));
    warningsTitle_->setText(InlineFillTexts::previewWarnings());
}

void InlineFillPreviewPane::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT closeRequested();
        // Returning without the base class keeps the event accepted, so Escape does not travel on
        // to the parent widget; other keys take the normal route.
        return;
    }
    QWidget::keyPressEvent(event);
}

void InlineFillPreviewPane::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

void InlineFillPreviewPane::paintEvent(QPaintEvent*) {
    // The header bar in the app bar's colour.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bar;
    // The header is a direct child, so its geometry is already in this widget's coordinates. With
    // the column's margins of 9, a pane 600 wide gets a bar from x = 9 that is 582 wide.
    bar.addRoundedRect(QRectF(header_->geometry()), kHeaderRadius, kHeaderRadius);
    painter.fillPath(bar, installedColorScheme().surfaceContainer);
}

}  // namespace sk
