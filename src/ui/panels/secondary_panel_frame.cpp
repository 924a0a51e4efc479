/*
 * Lays out and paints a secondary panel: a column of widgets made once by the constructor, which
 * setContent then fills, shows or hides. The content is kept in content_, where the button clicks,
 * restyle, nameLists and paintEvent read it, so it must be replaced before they run. restyle
 * applies the installed colours after each new content and on palette or style changes. Painting
 * goes from the tinted gradient through the wallpaper to the turning artwork, which stands in the
 * room the visible widgets leave free and is told to run or stop as the panel is shown or hidden.
 */
#include "ui/panels/secondary_panel_frame.h"

#include "state/panels/artwork_rotation.h"
#include "ui/panels/form_outline_list_view.h"
#include "ui/panels/panel_artwork_rotation.h"
#include "ui/panels/panel_tile_colors.h"
#include "ui/panels/panel_tile_list_view.h"
#include "ui/theme/box_look.h"
#include "ui/theme/button_look.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/widget_palette.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/icons8_icon.h"
#include "ui/widgets/icons/material_icon.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

// The artwork stands whole in the room the panel's list leaves free, never under a control.
constexpr int kArtworkSize = 212;
// Between this side and the full size the artwork shrinks to fit; with less room it is not drawn.
constexpr int kArtworkSmallest = 96;
constexpr int kArtworkInset = 12;
// The share of its square the turning glyph fills, so that its corners stay inside.
constexpr double kArtworkGlyphShare = 0.85;

// The line has no colour until restyle gives it one, so it follows the theme.
QFrame* insetDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    return line;
}

// The panel's own buttons: no edge, corners of 12, a 2 px ring in the primary while focused.
ButtonLook panelButtonLook(const QColor& fill, const QColor& text, const ColorScheme& scheme, QSize inset) {
    ButtonLook look;
    // Every state starts out like the normal one, so a caller sets only the states that should
    // differ.
    look.fill = look.hover = look.pressed = look.disabledFill = fill;
    look.text = look.disabledText = text;
    look.border = look.disabledBorder = Qt::transparent;
    look.focusRing = scheme.primary;
    look.radius = 12;
    look.inset = inset;
    look.minLabelHeight = 20;
    return look;
}

void setTonalButtonLook(QPushButton& button, const ColorScheme& scheme) {
    ButtonLook look = panelButtonLook(scheme.secondaryContainer, scheme.onSecondaryContainer, scheme, {14, 8});
    look.hover = mixColors(scheme.secondaryContainer, scheme.onSecondaryContainer, 0.08);
    look.alignLeft = true;
    setButtonLook(button, look);
    setFontWeight(button, QFont::DemiBold);
}

void setFooterButtonLook(QPushButton& button, const QColor& container, const QColor& onContainer, bool selected,
                         const ColorScheme& scheme) {
    // Selection shows only as a denser fill and heavier text; the disabled colours are the same
    // either way.
    ButtonLook look = panelButtonLook(withOpacity(container, selected ? 0.94 : 0.84), onContainer, scheme, {12, 7});
    look.disabledFill = withOpacity(scheme.surfaceContainerHighest, 0.85);
    look.disabledText = withOpacity(scheme.onSurfaceVariant, 0.75);
    setButtonLook(button, look);
    setFontWeight(button, selected ? QFont::DemiBold : QFont::Medium);
}

// Shared by paintEvent and hasOpaqueBackdrop, so the opacity test looks at the very colour that is
// painted. At an intensity of 0.5 the tint is mixed in by 0.09.
QColor panelBackdropTop(const ColorScheme& scheme, const VasoDecorationTheme& decoration) {
    return mixColors(scheme.surface, decoration.panelTint, decoration.intensity * 0.18);
}

void showButton(QPushButton* button, const std::optional<PanelButton>& content, const ColorScheme& scheme) {
    button->setVisible(content.has_value());
    if (!content) return;
    button->setText(content->label);
    // The icon is made in a colour of the scheme, so it has to be made again when the theme
    // changes; restyle does so by calling this function.
    button->setIcon(materialIcon(panelIconName(content->icon), scheme.onSecondaryContainer));
    button->setIconSize({20, 20});
}

void showFooterButton(QPushButton* button, const PanelFooterButton& content, const QColor& container,
                      const QColor& onContainer, const ColorScheme& scheme) {
    button->setText(content.label);
    // Must stay equal to the disabled text colour in setFooterButtonLook, or the icon and label of
    // a disabled button would differ.
    const QColor iconColor = content.onTap ? onContainer : withOpacity(scheme.onSurfaceVariant, 0.75);
    button->setIcon(icons8Icon(content.iconAsset, panelIconName(content.icon), iconColor));
    button->setIconSize({18, 18});
    button->setEnabled(static_cast<bool>(content.onTap));
    setFooterButtonLook(*button, container, onContainer, content.selected, scheme);
}

}  // namespace

// The header labels take listHeader_ as their parent and the import and export buttons take
// footer_. Members are made in the order the class declares them, not in the order of this list,
// so the class must declare those parents first.
SecondaryPanelFrame::SecondaryPanelFrame(QWidget* parent, const AnimationSeams& seams)
    : QWidget(parent),
      heading_(new QLabel(this)),
      entries_(new PanelTileListView(true, this)),
      primaryButton_(new QPushButton(this)),
      actionButton_(new QPushButton(this)),
      topDivider_(insetDivider(this)),
      listHeader_(new QWidget(this)),
      listHeaderTitle_(new QLabel(listHeader_)),
      listHeaderTrailing_(new QLabel(listHeader_)),
      list_(new PanelTileListView(false, this)),
      outline_(new FormOutlineListView(this)),
      note_(new QLabel(this)),
      quickLinksDivider_(insetDivider(this)),
      quickLinks_(new PanelTileListView(true, this)),
      footer_(new QWidget(this)),
      importButton_(new QPushButton(footer_)),
      exportButton_(new QPushButton(footer_)),
      rotation_(new PanelArtworkRotation(seams, this)) {
    // A turn repaints only the artwork's square. Without artwork the rectangle is empty and the
    // update does nothing.
    connect(rotation_, &PanelArtworkRotation::turned, this, [this] { update(artworkRect()); });
    setObjectName(QStringLiteral("secondaryPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    heading_->setContentsMargins(16, 9, 16, 6);
    heading_->setObjectName(QStringLiteral("secondary_panel_heading"));
    column->addWidget(heading_);
    column->addWidget(entries_);
    for (QPushButton* button : {primaryButton_, actionButton_}) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(12, 4, 12, 4);
        row->addWidget(button);
        // The stretch takes the spare width, so the button keeps its natural width at the left.
        row->addStretch();
        column->addLayout(row);
        connect(button, &QPushButton::clicked, this, [this, button] {
            // The content is looked up at the click, so setContent can replace it without
            // connecting the buttons again.
            const auto& content = button == primaryButton_ ? content_.primaryButton : content_.actionButton;
            if (content && content->onTap) {
                // The action may lead to setContent, which replaces content_ and would destroy the
                // function while it runs; the copy keeps it alive until it returns.
                const std::function<void()> action = content->onTap;
                action();
            }
        });
    }
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(16, 4, 16, 0);
    dividerRow->addWidget(topDivider_);
    column->addLayout(dividerRow);

    auto* headerRow = new QHBoxLayout(listHeader_);
    headerRow->setContentsMargins(16, 8, 16, 2);
    headerRow->addWidget(listHeaderTitle_);
    headerRow->addStretch();
    headerRow->addWidget(listHeaderTrailing_);
    column->addWidget(listHeader_);

    column->addSpacing(4);
    note_->setWordWrap(true);
    note_->setContentsMargins(16, 8, 16, 8);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(note_);
    // The list and the outline both have a stretch of 1, but setContent never shows them together,
    // so the visible one takes the height left over.
    column->addWidget(list_, 1);
    column->addWidget(outline_, 1);
    column->addSpacing(4);

    auto* quickRow = new QHBoxLayout;
    quickRow->setContentsMargins(16, 0, 16, 0);
    quickRow->addWidget(quickLinksDivider_);
    column->addLayout(quickRow);
    column->addWidget(quickLinks_);

    auto* footerRow = new QHBoxLayout(footer_);
    footerRow->setContentsMargins(12, 4, 12, 12);
    footerRow->setSpacing(8);
    footerRow->addWidget(importButton_);
    footerRow->addStretch();
    footerRow->addWidget(exportButton_);
    column->addWidget(footer_);
    for (QPushButton* button : {importButton_, exportButton_}) {
        connect(button, &QPushButton::clicked, this, [this, button] {
            if (!content_.footer) return;
            const auto& content = button == importButton_ ? content_.footer->importButton : content_.footer->exportButton;
            if (content.onTap) {
                // Copied for the same reason as the actions of the buttons above the list.
                const std::function<void()> action = content.onTap;
                action();
            }
        });
    }
    // Hides the optional parts and applies the first colours, so the panel is in a valid state
    // before it gets real content.
    setContent({});
}

void SecondaryPanelFrame::setContent(SecondaryPanelContent content) {
    content_ = std::move(content);
    heading_->setText(content_.title);
    // The header link and the primary tile share one list view, the link first; with neither, the
    // view gets an empty list.
    std::vector<SecondaryPanelItem> entries;
    if (content_.headerLink) entries.push_back(*content_.headerLink);
    if (content_.primaryTile) entries.push_back(*content_.primaryTile);
    entries_->setItems(std::move(entries));
    topDivider_->setVisible(content_.hasEntriesAboveList());
    listHeader_->setVisible(content_.listHeader.has_value());
    if (content_.listHeader) {
        listHeaderTitle_->setText(content_.listHeader->title);
        listHeaderTrailing_->setText(content_.listHeader->trailing);
    }
    note_->setVisible(content_.note.has_value());
    if (content_.note) note_->setText(content_.note->text);
    // A note stands in the list's place and takes its room, so the heading and the note stay at
    // the top instead of sharing the height left over.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(note_, content_.note ? 1 : 0);
    list_->setItems(content_.items);
    // A note wins over an outline and an outline over the list, so exactly one of the three is
    // shown. The list gets its items even while it is hidden.
    list_->setVisible(!content_.note && !content_.outline);
    // An absent outline is passed as an empty one, so the view is not left with the rows and
    // callbacks of an earlier form.
    outline_->setOutline(content_.outline.value_or(PanelFormOutline{}));
    outline_->setVisible(!content_.note && content_.outline.has_value());
    quickLinks_->setItems(content_.quickLinks);
    quickLinksDivider_->setVisible(!content_.quickLinks.empty());
    footer_->setVisible(content_.footer.has_value());
    nameLists();
    // This does more than colours: the tonal buttons get their label, icon and visibility here,
    // and the footer buttons their label, icon and enabled state. Without the call they would
    // still show the previous content.
    restyle();
    update();
}

void SecondaryPanelFrame::setWallpaper(WallpaperBackdrop wallpaper) {
    // An unchanged wallpaper ends here, before the picture is set again and the panel repainted.
    if (wallpaper == wallpaper_) return;
    wallpaper_ = std::move(wallpaper);
    wallpaperPicture_.set(wallpaper_);
    update();
}

// True only when paintEvent covers every pixel by itself: it paints the gradient only at an
// intensity above 0, and the gradient is opaque only if the colours at both its ends are.
bool SecondaryPanelFrame::hasOpaqueBackdrop() {
    const ColorScheme scheme = installedColorScheme();
    const VasoDecorationTheme decoration = installedDecorationTheme();
    return decoration.intensity > 0 && panelBackdropTop(scheme, decoration).alpha() == 255 &&
           scheme.surface.alpha() == 255;
}

void SecondaryPanelFrame::followBackdropOpacity() {
    // Over an opaque backdrop of its own, the shell's backdrop is not painted under the panel first.
    setAttribute(Qt::WA_OpaquePaintEvent, hasOpaqueBackdrop());
}

void SecondaryPanelFrame::restyle() {
    followBackdropOpacity();
    const ColorScheme scheme = installedColorScheme();
    heading_->setFont(sizedFont(font(), 16, QFont::DemiBold));
    setTextColour(*heading_, scheme.onSurface);
    for (QFrame* divider : {topDivider_, quickLinksDivider_}) setBoxLook(*divider, {scheme.outlineVariant, Qt::transparent, 0});
    listHeaderTitle_->setFont(sizedFont(font(), 12, QFont::Bold));
    setTextColour(*listHeaderTitle_, scheme.onSurface);
    listHeaderTrailing_->setFont(sizedFont(font(), 11, QFont::Normal));
    setTextColour(*listHeaderTrailing_, scheme.onSurfaceVariant);
    note_->setFont(sizedFont(font(), 12, QFont::Normal));
    const bool error = content_.note && content_.note->error;
    setTextColour(*note_, error ? scheme.error : scheme.onSurfaceVariant);
    for (QPushButton* button : {primaryButton_, actionButton_}) setTonalButtonLook(*button, scheme);
    showButton(primaryButton_, content_.primaryButton, scheme);
    showButton(actionButton_, content_.actionButton, scheme);
    // Without a footer its buttons keep their old look, which is not seen because setContent hides
    // the row that holds them.
    if (content_.footer) {
        showFooterButton(importButton_, content_.footer->importButton, scheme.primaryContainer, scheme.onPrimaryContainer,
                         scheme);
        showFooterButton(exportButton_, content_.footer->exportButton, scheme.tertiaryContainer,
                         scheme.onTertiaryContainer, scheme);
    }
}

void SecondaryPanelFrame::nameLists() {
    // Without a header above it, the list is named after the panel.
    const QString listName = content_.listHeader ? content_.listHeader->title : content_.title;
    entries_->setAccessibleName(content_.title);
    list_->setAccessibleName(listName);
    outline_->setAccessibleName(listName);
    quickLinks_->setAccessibleName(tr("Quick Links"));
}

void SecondaryPanelFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) restyle();
    // Only the name of the quick links is translated here; the other names are texts that came
    // with the content.
    if (event->type() == QEvent::LanguageChange) nameLists();
}

void SecondaryPanelFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateRotation();
}

void SecondaryPanelFrame::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateRotation();
}

// For show() and hide(), Qt has already switched isVisible() when it sends the event, so both
// handlers can share this method. The effects setting and the accessibility state are read at each
// call, not watched.
void SecondaryPanelFrame::updateRotation() {
    rotation_->setRunning(
        artworkRotates(isVisible(), QApplication::isEffectEnabled(Qt::UI_General), QAccessible::isActive()));
}

// Finds the square for the artwork at the bottom right of the free room, or an empty rectangle if
// there is none. It depends on the current layout, so it is worked out anew for each paint and
// each turn.
QRect SecondaryPanelFrame::artworkRect() const {
    // A chosen wallpaper is the panel's picture then, and stays calm without the artwork over it.
    if (wallpaperPicture_.isShown()) return {};
    // The free room: below what the list shows, above the quick links and the footer.
    int top = list_->geometry().top() + qMin(list_->contentHeight(), list_->height());
    if (note_->isVisible()) top = note_->geometry().bottom() + 1;
    else if (outline_->isVisible()) top = outline_->geometry().top() + qMin(outline_->contentHeight(), outline_->height());
    // The bottom edge moves up to the highest visible widget below the list; hidden ones are
    // skipped because their geometry may be out of date.
    int bottom = height();
    for (const QWidget* below : std::initializer_list<const QWidget*>{quickLinksDivider_, quickLinks_, footer_}) {
        if (below->isVisible()) bottom = qMin(bottom, below->geometry().top());
    }
    // With a width of 260 and free room from 300 to 600, the side is the least of 212, 276 and
    // 236, so 212, placed at x 36 and y 376. With room only to 400, 76 is left, which is below the
    // smallest size, and nothing is drawn.
    const int side = std::min({kArtworkSize, bottom - top - 2 * kArtworkInset, width() - 2 * kArtworkInset});
    if (side < kArtworkSmallest) return {};
    return QRect(width() - kArtworkInset - side, bottom - kArtworkInset - side, side, side);
}

void SecondaryPanelFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = installedColorScheme();
    const VasoDecorationTheme decoration = installedDecorationTheme();
    painter.setClipRect(rect());
    // At an intensity of 0 no gradient is painted, and what lies behind the panel stays visible.
    if (decoration.intensity > 0) {
        const QColor top = panelBackdropTop(scheme, decoration);
        QLinearGradient background(0, 0, 0, height());
        background.setColorAt(0, top);
        background.setColorAt(1, scheme.surface);
        painter.fillRect(rect(), background);
    }
    // A theme changed without a palette change: the next paint follows it.
    if (testAttribute(Qt::WA_OpaquePaintEvent) != hasOpaqueBackdrop()) {
        // From here the attribute agrees with the theme, so the repaint asked for below does not
        // ask for another.
        followBackdropOpacity();
        update();
    }
    // Painted after the gradient, which would otherwise cover it. While a wallpaper is shown,
    // artworkRect is empty and the method ends below.
    wallpaperPicture_.paint(painter, rect(), scheme.surface, scheme.dark, devicePixelRatioF());
    const QRect artwork = artworkRect();
    if (artwork.isEmpty()) return;
    const qreal glyph = artwork.width() * kArtworkGlyphShare;
    // Moving the origin to the centre before rotating makes the glyph turn in place; the other way
    // round it would swing about the panel's corner. QRectF gives the exact centre, where QRect
    // would round it: 142 and not 141 for a side of 212 at x 36.
    painter.translate(QRectF(artwork).center());
    painter.rotate(rotation_->angle());
    // The glyph is centred on the moved origin: a side of 212 gives a glyph of 180.2, from -90.1
    // to 90.1 on both axes.
    paintMaterialIcon(painter, panelIconName(content_.artwork), QRectF(-glyph / 2, -glyph / 2, glyph, glyph),
                      PanelTileColors::of(scheme, decoration).artwork);
}

}  // namespace sk
