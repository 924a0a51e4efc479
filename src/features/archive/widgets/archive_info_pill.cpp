/*
 * Builds a rich-text label from a caption and a value and styles it once, in the constructor, with
 * the colour scheme installed at that moment.
 */
#include "features/archive/widgets/archive_info_pill.h"

#include "ui/theme/box_look.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"

namespace sk {

ArchiveInfoPill::ArchiveInfoPill(const QString& label, const QString& value, QWidget* parent)
    : QLabel(parent), label_(label), value_(value) {
    setObjectName(QStringLiteral("ArchiveInfoPill"));
    setTextFormat(Qt::RichText);
    // Both parts are escaped because the label reads its text as rich text: a value such as "a<b"
    // would otherwise be taken for markup.
    setText(label.toHtmlEscaped() + QStringLiteral(": <b>") + value.toHtmlEscaped() + QStringLiteral("</b>"));
    setFont(sizedFont(font(), 12, QFont::Normal));
    setContentsMargins(10, 4, 10, 4);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    const ColorScheme& scheme = installedColorScheme();
    setBoxLook(*this, {.fill = scheme.surfaceContainerHighest, .outline = Qt::transparent, .radius = 13});
    setTextColour(*this, scheme.onSurface);
}

}  // namespace sk
