/*
 * Lays an icon beside a wrapping message in a filled box; the tone picks the fill and the one ink
 * that icon and text share. The colours are read once, when the notice is built, and the message
 * is empty until setMessage is called.
 */
#include "features/archive/widgets/archive_inline_notice.h"

#include "ui/theme/box_look.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/icons/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>

namespace sk {

ArchiveInlineNotice::ArchiveInlineNotice(const QString& materialIconName, ArchiveNoticeTone tone,
                                         QWidget* parent)
    : QWidget(parent), tone_(tone) {
    setObjectName(QStringLiteral("ArchiveInlineNotice"));
    const ColorScheme& scheme = installedColorScheme();
    const bool error = tone == ArchiveNoticeTone::error;
    const QColor ink = error ? scheme.onErrorContainer : scheme.onSurfaceVariant;
    setBoxLook(*this, {.fill = error ? scheme.errorContainer : scheme.surfaceContainerHighest,
                       .outline = Qt::transparent,
                       .radius = 10});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(materialIcon(materialIconName, ink).pixmap(18, 18));
    icon->setFixedSize(18, 18);
    // Top alignment keeps the icon beside the first line when the message wraps to several.
    layout->addWidget(icon, 0, Qt::AlignTop);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setFont(sizedFont(message_->font(), 12, QFont::Normal));
    setTextColour(*message_, ink);
    // The stretch of 1 gives the message the width the icon leaves, and the text wraps within it.
    layout->addWidget(message_, 1);
}

void ArchiveInlineNotice::setMessage(const QString& message) { message_->setText(message); }
QString ArchiveInlineNotice::message() const { return message_->text(); }

}  // namespace sk
