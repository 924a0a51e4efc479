/*
 * Builds the block that stands in for a list without rows, and swaps such blocks inside a stack.
 * The constructor lets buildColumn stack icon, texts and buttons in a column, has framed wrap it
 * as the variant asks, and places the result in its own layout. Icon and text colours are read
 * once, while the column is built, so a change of theme needs a newly built state.
 * searchMissOptions and showSearchMiss form a pair: the first leaves the message empty, the second
 * fills it in on the finished state.
 */
#include "ui/lists/empty_state.h"

#include "ui/cards/content_card.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kInset = 24;

QLabel* centredText(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Left to guess, a label could take a text with tags in it, such as a search for "<b>", for
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    if (bold) font.setWeight(QFont::Medium);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// A plain rounded frame in the card colour, with room around it.
class CardFrame final : public QWidget {
public:
    using QWidget::QWidget;
    // Set by framed after construction and read at each paint; when true the layout keeps its
    // place but nothing is drawn.
    bool transparent = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (transparent) return;
        const AppTheme* theme = installedAppTheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // With no theme installed there is no card colour to read, so the scheme's surface colour
        // stands in.
        painter.setBrush(theme ? theme->card.color : installedColorScheme().surface);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// Sets the inner margin on `column`, which must already have a layout, and returns the widget to
// place. For `centered` that is the column itself; otherwise a card made under `parent` takes it
// in. A modular contentCard becomes a CardFrame that paints nothing, so the 24 of room stays
// without a second card.
QWidget* framed(QWidget* column, EmptyStateVariant variant, bool modular, QWidget* parent) {
    if (variant == EmptyStateVariant::centered) {
        column->layout()->setContentsMargins(kInset, kInset, kInset, kInset);
        return column;
    }
    column->layout()->setContentsMargins(kInset, kInset, kInset, kInset);
    if (variant == EmptyStateVariant::contentCard && !modular) return new ContentCard(column, {}, parent);
    auto* card = new CardFrame(parent);
    card->transparent = modular;
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(column);
    return card;
}

}  // namespace

bool EmptyState::showsAction(const Options& options) {
    return options.action.isComplete() && (options.modular || options.variant != EmptyStateVariant::contentCard);
}

bool EmptyState::showsSecondaryAction(const Options& options) {
    return options.modular && options.secondaryAction.isComplete();
}

EmptyState::EmptyState(Options options, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    const bool around = options.variant == EmptyStateVariant::card;
    // A modular `card` that fills the viewport gets 9 + 24 = 33 at the sides and 24 above and
    // below; a `centered` one gets 9 at the sides alone.
    const int side = options.fillsViewport && options.modular ? 9 : 0;
    outer->setContentsMargins(side + (around ? kInset : 0), around ? kInset : 0, side + (around ? kInset : 0),
                              around ? kInset : 0);
    QWidget* block = framed(buildColumn(options), options.variant, options.modular, this);
    if (options.fillsViewport && options.modular) {
        outer->addStretch(1);
        outer->addWidget(block, 0, Qt::AlignHCenter);
        outer->addStretch(1);
    } else {
        outer->addWidget(block, 0, Qt::AlignCenter);
        // Maximum makes the size hint the upper limit of the height, so a layout around the state
        // gives spare height to other widgets.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    }
}

QWidget* EmptyState::buildColumn(const Options& options) {
    const ColorScheme scheme = installedColorScheme();
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(0);
    auto* icon = new QLabel(column);
    const QColor faded = withOpacity(scheme.onSurfaceVariant, 0.5);
    icon->setPixmap((options.materialIcon.isEmpty() ? lineGlyphIcon(options.icon, 64, faded)
                                                    : materialIcon(options.materialIcon, faded))
                        .pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    // A message that wraps onto more lines than the layout first reckoned never squeezes the icon.
    icon->setMinimumHeight(64);
    layout->addWidget(icon);
    layout->addSpacing(16);
    layout->addWidget(centredText(options.title, 16, true, scheme.onSurfaceVariant, column));
    layout->addSpacing(8);
    // Made even for an empty message, so message() and setMessage can rely on the label once the
    // constructor is done.
    message_ = centredText(options.message, 14, false, withOpacity(scheme.onSurfaceVariant, 0.7), column);
    layout->addWidget(message_);
    if (showsAction(options)) {
        layout->addSpacing(24);
        action_ = new QPushButton(lineGlyphIcon(options.actionIcon, 18, scheme.onPrimary), options.action.label, column);
        applyButtonRole(*action_, ButtonRole::filled);
        // `run` is copied because `options` ends with the constructor. showsAction has checked
        // that it is set; calling an empty function would throw.
        connect(action_, &QPushButton::clicked, this, [run = options.action.run] { run(); });
        layout->addWidget(action_, 0, Qt::AlignHCenter);
    }
    if (showsSecondaryAction(options)) {
        layout->addSpacing(12);
        secondary_ = new QPushButton(lineGlyphIcon(LineGlyph::upload, 18, scheme.primary), options.secondaryAction.label,
                                     column);
        applyButtonRole(*secondary_, ButtonRole::outlined);
        connect(secondary_, &QPushButton::clicked, this, [run = options.secondaryAction.run] { run(); });
        layout->addWidget(secondary_, 0, Qt::AlignHCenter);
    }
    return column;
}

QString EmptyState::message() const { return message_->text(); }

void EmptyState::setMessage(const QString& message) { message_->setText(message); }

EmptyState::Options searchMissOptions(QString title, std::function<void()> clearSearch) {
    return {.icon = LineGlyph::searchOff,
            .title = std::move(title),
            .action = {EmptyState::tr("Clear Search"), std::move(clearSearch)},
            .modular = true,
            .fillsViewport = true,
            .actionIcon = LineGlyph::close};
}

void showSearchMiss(EmptyState& state, const QString& search) {
    state.setMessage(EmptyState::tr("Nothing here matches \"%1\".").arg(search.trimmed()));
}

// `made` must be a widget other than `slot`, which is deleted. It is added at the end of the
// stack, so pages have to be found by pointer, not by index.
void replaceEmptyState(QStackedWidget& stack, EmptyState*& slot, EmptyState* made) {
    // Asked before the removal, since a stack that loses its current page moves to another one by
    // itself.
    const bool current = slot && stack.currentWidget() == slot;
    if (slot) {
        stack.removeWidget(slot);
        // removeWidget does not delete the page, and deleting it later lets a handler of the old
        // state that led here finish first.
        slot->deleteLater();
    }
    slot = made;
    stack.addWidget(made);
    if (current) stack.setCurrentWidget(made);
}

}  // namespace sk
