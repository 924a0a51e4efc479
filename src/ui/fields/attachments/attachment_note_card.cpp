/*
 * Lays out a square picture with a footer row under it, and provides the label that cuts the
 * footer's text to fit. The label keeps the full text apart from the displayed one, so each resize
 * cuts afresh and a wider label regains its letters. The left and right rows are returned empty
 * for the caller to fill.
 */
#include "ui/fields/attachments/attachment_note_card.h"

#include "ui/fields/attachments/attachment_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kFooterFontPx = 11;

}  // namespace

CentredElidedLabel::CentredElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    // Ignoring the text's own width lets the row decide how wide the label is, so a long text
    // cannot stretch it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void CentredElidedLabel::setFullText(const QString& text) {
    // Unchanged text needs no work, unless nothing is displayed yet; then it is cut again at the
    // current width.
    if (full_ == text && !this->text().isEmpty()) return;
    full_ = text;
    setAccessibleName(text);
    elide();
}

// A minimum width of 0 lets the label shrink as far as its neighbours require.
QSize CentredElidedLabel::minimumSizeHint() const { return {0, fontMetrics().height()}; }

void CentredElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void CentredElidedLabel::elide() { setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, width()))); }

AttachmentNoteCard AttachmentNoteCard::build(QWidget& tile, QWidget* picture) {
    tile.setFixedWidth(kSide);
    auto* column = new QVBoxLayout(&tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    picture->setFixedSize(kSide, kSide);
    column->addWidget(picture);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* left = new QHBoxLayout;
    left->setSpacing(0);
    auto* footer = new CentredElidedLabel(&tile);
    useMutedText(*footer, kFooterFontPx, QFont::Medium);
    auto* right = new QHBoxLayout;
    right->setSpacing(4);
    row->addLayout(left);
    // The only stretch in the row, so the footer takes what the left and right elements leave.
    row->addWidget(footer, 1);
    row->addLayout(right);
    auto* footerRow = new QWidget(&tile);
    footerRow->setFixedHeight(kFooterHeight);
    footerRow->setLayout(row);
    footer->setParent(footerRow);
    column->addWidget(footerRow);
    return {left, footer, right};
}

}  // namespace sk
