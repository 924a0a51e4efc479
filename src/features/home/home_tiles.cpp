#include "features/home/home_tiles.h"

#include "ui/colour/color_palettes.h"
#include "ui/tags/compact_code_avatar.h"
#include "ui/theme/box_look.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/painting/cached_picture.h"
#include "ui/widgets/text/wrapped_label.h"

#include <QKeyEvent>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QStringBuilder>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace sk {
namespace {

void paintHomeTapState(QPainter& painter, const QAbstractButton& button, const QRectF& bounds, double radius) {
    const ColorScheme scheme = installedColorScheme();
    if (button.underMouse() || button.isDown()) {
        QColor hover = scheme.onSurface;
        hover.setAlphaF(button.isDown() ? 0.1 : 0.05);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hover);
        painter.drawRoundedRect(bounds, radius, radius);
    }
    if (button.hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(scheme.primary, 2));
        painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
}

}  // namespace

namespace {

// The last of `ends` (ascending) whose start of `text` fits `width`, or 0 when none does. A longer
// start is never narrower, so the ends are halved rather than each measured.
int longestFittingEnd(const std::function<int(const QString&)>& advance, const QString& text, const QList<int>& ends,
                      int width) {
    qsizetype fits = -1;  // ends[fits] fits; ends past `over` do not
    qsizetype over = ends.size();
    while (over - fits > 1) {
        const qsizetype middle = fits + (over - fits) / 2;
        if (advance(text.left(ends[middle])) <= width) {
            fits = middle;
        } else {
            over = middle;
        }
    }
    return fits < 0 ? 0 : ends[fits];
}

}  // namespace

int HomeRunWidths::of(const QFontMetrics& metrics, const QString& run) {
    const auto kept = kept_.constFind(run);
    if (kept != kept_.cend()) return *kept;
    return *kept_.insert(run, metrics.horizontalAdvance(run));
}

namespace {

// Wraps `text` as clampedLines says, writing the lines to `lines` when given, and gives how many
// there are. Without `lines` the last one is counted rather than cut with an ellipsis.
int wrapClamped(const QFontMetrics& metrics, const QString& text, int width, int maxLines, HomeRunWidths* widths,
                QStringList* lines) {
    const std::function<int(const QString&)> advance = [&](const QString& run) {
        return widths ? widths->of(metrics, run) : metrics.horizontalAdvance(run);
    };
    int count = 0;
    QString rest = text.simplified();
    while (!rest.isEmpty() && count < maxLines) {
        // What fits is kept as it is, without shaping it a second time to elide nothing.
        if (advance(rest) <= width) {
            if (lines) *lines << rest;
            return count + 1;
        }
        if (count + 1 == maxLines) {
            if (lines) *lines << metrics.elidedText(rest, Qt::ElideRight, width);
            return count + 1;
        }
        // The longest run of whole words that fits; a single long word is cut where it overflows
        // (keeping at least its first character).
        QList<int> wordEnds;
        for (int end = rest.indexOf(QLatin1Char(' ')); end > 0; end = rest.indexOf(QLatin1Char(' '), end + 1))
            wordEnds.push_back(end);
        int cut = longestFittingEnd(advance, rest, wordEnds, width);
        if (cut == 0) {
            QList<int> characterEnds;
            for (int end = 2; end <= rest.size(); ++end) characterEnds.push_back(end);
            cut = std::max(1, longestFittingEnd(advance, rest, characterEnds, width));
        }
        if (lines) *lines << rest.left(cut);
        ++count;
        rest = rest.mid(cut).trimmed();
    }
    return count;
}

}  // namespace

QStringList clampedLines(const QFontMetrics& metrics, const QString& text, int width, int maxLines,
                         HomeRunWidths* widths) {
    QStringList lines;
    wrapClamped(metrics, text, width, maxLines, widths, &lines);
    return lines;
}

int clampedLineCount(const QFontMetrics& metrics, const QString& text, int width, int maxLines, HomeRunWidths* widths) {
    return wrapClamped(metrics, text, width, maxLines, widths, nullptr);
}

HomeClampedText::HomeClampedText(const QString& text, const QFont& font, int maxLines, bool variant, QWidget* parent)
    : QWidget(parent), text_(text), maxLines_(maxLines), variant_(variant) {
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // As wide as it is given; as high as its lines there.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const QStringList& HomeClampedText::linesAt(int width) const {
    return keptLines_.at(width, [this](int asked) {
        return clampedLines(QFontMetrics(font()), text_, asked, maxLines_, &runWidths_);
    });
}

int HomeClampedText::heightForWidth(int width) const {
    // Layouts ask for heights at widths the text is never drawn at (its size hint's, a guess, a
    // minimum). Counted, the lines cost no ellipsis, and text that fits or is cut at its last
    // line costs one measurement of the whole text for every width.
    const int lines = keptCounts_.at(width, [this](int asked) {
        return clampedLineCount(QFontMetrics(font()), text_, asked, maxLines_, &runWidths_);
    });
    return lines * QFontMetrics(font()).lineSpacing();
}

QSize HomeClampedText::sizeHint() const { return {0, heightForWidth(width() > 0 ? width() : 200)}; }

void HomeClampedText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (heightForWidth(width()) != height()) updateGeometry();
}

void HomeClampedText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        keptLines_.clear();
        keptCounts_.clear();
        runWidths_.clear();
    }
    QWidget::changeEvent(event);
}

void HomeClampedText::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setPen(variant_ ? scheme.onSurfaceVariant : scheme.onSurface);
    const QFontMetrics metrics(font());
    int y = 0;
    for (const QString& line : linesAt(width())) {
        painter.drawText(QRect(0, y, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
}

bool clickOnEnter(QAbstractButton& button, const QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
    button.click();
    return true;
}

HomeTapArea::HomeTapArea(int radius, QWidget* parent) : QAbstractButton(parent), radius_(radius) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

QSize HomeTapArea::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(40, 40); }

QSize HomeTapArea::minimumSizeHint() const { return layout() ? layout()->minimumSize() : QSize(0, 0); }

void HomeTapArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintHomeTapState(painter, *this, rect(), radius_);
}

void HomeTapArea::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(*this, *event)) QAbstractButton::keyPressEvent(event);
}

HomePreviewTile::HomePreviewTile(HomeListRow row, QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral(", "));
    keepFonts();
    setRow(std::move(row));
}

void HomePreviewTile::keepFonts() {
    // Kept rather than made for each row: a font made anew looks its font engine up again.
    titleFont_ = sizedFont(font(), 12, QFont::DemiBold);
    subtitleFont_ = sizedFont(font(), 12, QFont::Normal);
    fontKey_ = font().key();
}

void HomePreviewTile::setRow(HomeListRow row) {
    // The tile draws its own words at a size of its own: no button text, so that new words
    // repaint the tile alone instead of laying out the page again; the same words repaint nothing.
    if (row == row_) return;
    row_ = std::move(row);
    words_ = {};
    setAccessibleName(row_.title + QStringLiteral(", ") + row_.subtitle);
    // Only the avatar or icon and the words change with the row: the tile's rounded ends and
    // chevron, and the card and page under them, are left as they are, half of the tile.
    update(rowArea());
}

QRect HomePreviewTile::rowArea() const {
    const int lines = std::max({22, QFontMetrics(titleFont_).height(), QFontMetrics(subtitleFont_).height()});
    // From just before the avatar to just past the words' end, a pixel or two around them for
    // the antialiased edges of the glyphs and the avatar.
    return QRect(8, (height() - lines) / 2 - 2, width() - 8 - 26, lines + 4) & rect();
}

QSize HomePreviewTile::sizeHint() const {
    return {200, std::max(22, QFontMetrics(titleFont_).height()) + 12};
}

void HomePreviewTile::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        keepFonts();
        words_ = {};
    }
    QAbstractButton::changeEvent(event);
}

namespace {

// `text` on one line in `font`, cut with an ellipsis when wider than `width`, and shaped. The
// lines shaped last are kept for the tiles that show them next: after a save the previews move
// down a place, each showing the words the one above it showed.
std::shared_ptr<const QTextLayout> shapedLine(const QString& text, const QFont& font, int width) {
    struct Kept {
        QString text;
        QFont font;
        int width;
        std::shared_ptr<const QTextLayout> layout;
    };
    static std::vector<Kept> kept;  // the most recently asked first; main thread only
    static const bool releasedWithTheApplication = [] {
        // Shaped text holds font engines, which must go before the application's fonts do.
        qAddPostRoutine([] { kept.clear(); });
        return true;
    }();
    Q_UNUSED(releasedWithTheApplication);
    constexpr std::size_t kLinesKept = 16;
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& line) {
        return line.width == width && line.text == text && line.font == font;
    });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().layout;
    }
    const auto layOut = [&font](const QString& words) {
        auto layout = std::make_shared<QTextLayout>(words, font);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
        return layout;
    };
    std::shared_ptr<const QTextLayout> layout = layOut(text);
    if (layout->lineAt(0).naturalTextWidth() > width) layout = layOut(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    if (kept.size() == kLinesKept) kept.pop_back();
    kept.insert(kept.begin(), {text, font, width, layout});
    return layout;
}

// Where `line` goes to sit in `box` as drawText places it with `alignment`: centred on a whole
// pixel, at the start or the end.
QPointF shapedLineAt(const QTextLayout& line, const QRectF& box, Qt::Alignment alignment) {
    const QTextLine only = line.lineAt(0);
    const double x = alignment & Qt::AlignRight ? box.right() - only.horizontalAdvance() : box.left();
    return {x, box.top() + qRound((box.height() - only.height()) / 2)};
}

}  // namespace

const HomePreviewTile::Words& HomePreviewTile::wordsAt(double left, double end) {
    if (words_.size == size()) return words_;
    const double half = (end - left - 8) / 2;
    const QRectF title(int(left), 0, int(half), height());
    const QRectF subtitle(int(left + half + 8), 0, int(half), height());
    words_.size = size();
    words_.title = shapedLine(row_.title, titleFont_, int(title.width()));
    words_.titleAt = shapedLineAt(*words_.title, title, Qt::AlignLeft);
    words_.subtitle = shapedLine(row_.subtitle, subtitleFont_, int(subtitle.width()));
    words_.subtitleAt = shapedLineAt(*words_.subtitle, subtitle, Qt::AlignRight);
    return words_;
}

void HomePreviewTile::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    const QRectF bounds = rect();
    painter.setRenderHint(QPainter::Antialiasing);
    // Its corners copied and the rest filled: an antialiased rounded fill of the whole tile is
    // what repainting one after a save would cost most.
    paintFilledRoundedBox(painter, rect(), 12, scheme.surfaceContainerLow);
    paintHomeTapState(painter, *this, bounds, 12);

    const double middle = bounds.center().y();
    double x = 10;
    if (row_.avatar) {
        const QColor explicitColor = row_.avatar->color ? QColor::fromRgba(QRgb(*row_.avatar->color)) : QColor();
        const CompactCodeAvatar::Options avatar{row_.avatar->text, 22, 1.5,
                                                getConsistentColor(row_.avatar->colorSeed, explicitColor)};
        // Drawn once for its code and colours (its code is shaped twice to fit it), on the whole
        // pixel above it and at its offset within, as it would be drawn in place.
        const QPointF whole(std::floor(x), std::floor(middle - 11));
        const QPointF within = QPointF(x, middle - 11) - whole;
        const QChar apart(0x1f);
        const QString key = QStringLiteral("sk-home-preview-avatar:") % avatar.text % apart %
                            pictureColorKey(avatar.borderColor) % apart % pictureColorKey(scheme.onSurface) % apart %
                            fontKey_ % apart % QString::number(within.x()) % apart % QString::number(within.y());
        paintCachedPicture(painter, whole, QSizeF(std::ceil(22 + within.x()), std::ceil(22 + within.y())), key,
                           [&](QPainter& onPicture, const QRectF&) {
                               paintCompactCodeAvatar(onPicture, QRectF(within, QSizeF(22, 22)), avatar, font());
                           });
        x += 22;
    } else {
        paintCachedMaterialIcon(painter, row_.icon, QRectF(x, middle - 8, 16, 16), scheme.onSurfaceVariant);
        x += 16;
    }
    x += 8;
    // Shaping the words is what a repaint would cost: they are shaped when they or the width change.
    const Words& words = wordsAt(x, bounds.right() - 10 - 14 - 4);
    painter.setPen(scheme.onSurface);
    words.title->draw(&painter, words.titleAt);
    painter.setPen(scheme.onSurfaceVariant);
    words.subtitle->draw(&painter, words.subtitleAt);
    paintCachedMaterialIcon(painter, u"chevron_right", QRectF(bounds.right() - 10 - 14, middle - 7, 14, 14),
                            scheme.onSurfaceVariant);
}

void HomePreviewTile::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(*this, *event)) QAbstractButton::keyPressEvent(event);
}

HomePanelEmptyState::HomePanelEmptyState(QWidget* parent)
    : QWidget(parent), icon_(new QLabel), title_(new WrappedLabel), message_(new WrappedLabel) {
    title_->setFont(sizedFont(font(), 14, QFont::Bold));
    message_->setFont(sizedFont(font(), 12, QFont::Normal));
    message_->setForegroundRole(QPalette::PlaceholderText);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    column->addWidget(icon_);
    column->addSpacing(8);
    column->addWidget(title_);
    column->addSpacing(4);
    column->addWidget(message_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void HomePanelEmptyState::show(const QString& icon, const QString& title, const QString& message) {
    const ColorScheme scheme = installedColorScheme();
    // The home page shows its lists again on every change of what it shows; the same words in the
    // same colours are left as they are, without drawing the icon and relaying the block out again.
    Shown shown{icon, title, message, scheme.onSurfaceVariant, devicePixelRatioF()};
    if (shown == shown_) return;
    shown_ = std::move(shown);
    icon_->setPixmap(materialIcon(icon, scheme.onSurfaceVariant).pixmap(QSize(24, 24), devicePixelRatioF()));
    title_->setText(title);
    message_->setText(message);
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, scheme.onSurfaceVariant);
    message_->setPalette(palette);
    message_->setForegroundRole(QPalette::WindowText);
}

QString HomePanelEmptyState::title() const { return title_->text(); }

void HomePanelEmptyState::changeEvent(QEvent* event) {
    // Drawn again in the new theme's colours, which `show` tells apart from the ones shown.
    if (event->type() == QEvent::PaletteChange && !shown_.icon.isEmpty()) {
        const Shown was = shown_;
        show(was.icon, was.title, was.message);
    }
    QWidget::changeEvent(event);
}

QString HomePanelEmptyState::message() const { return message_->text(); }

void HomePanelEmptyState::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(installedColorScheme().surfaceContainerLow);
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
}

QLabel* homeCountChip() {
    auto* chip = new QLabel;
    chip->setContentsMargins(10, 4, 10, 4);
    styleHomeCountChip(*chip);
    return chip;
}

void styleHomeCountChip(QLabel& chip) {
    const ColorScheme scheme = installedColorScheme();
    setBoxLook(chip, {scheme.secondaryContainer, Qt::transparent, 12});
    setTextColour(chip, scheme.onSecondaryContainer);
}

QWidget* homeEmptyStatePage(HomePanelEmptyState* empty, QAbstractButton* action) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(empty);
    if (action) column->addWidget(action, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

}  // namespace sk
