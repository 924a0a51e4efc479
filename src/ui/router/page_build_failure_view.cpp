/*
 * Builds a static box whose text, colours and font are set on the widgets themselves.
 */
#include "ui/router/page_build_failure_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace sk {

PageBuildFailureView::PageBuildFailureView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageBuildFailureView"));
    // A plain child widget does not paint its window colour by itself; without this the grey set
    // below would not show.
    setAutoFillBackground(true);
    QPalette box = palette();
    // The value reads as alpha, red, green, blue, so the leading FF makes it opaque.
    box.setColor(QPalette::Window, QColor::fromRgba(0xFFEEEEEE));
    setPalette(box);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* text = new QLabel(kText);
    text->setObjectName(QStringLiteral("PageBuildFailureText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    QPalette ink = text->palette();
    ink.setColor(QPalette::WindowText, QColor::fromRgba(0xFF424242));
    text->setPalette(ink);
    QFont font = text->font();
    font.setPixelSize(16);
    font.setUnderline(false);
    font.setStrikeOut(false);
    text->setFont(font);
    layout->addWidget(text);
}

}  // namespace sk
