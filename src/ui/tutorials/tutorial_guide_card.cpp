/*
 * Shows one guide as a foldable card: a header with title and arrow over a body of numbered steps.
 * The header is a plain widget, so eventFilter handles its mouse, key and focus events and calls
 * setExpanded, which shows or hides the body. Rows are built once; after that showLanguage
 * rewrites their texts when the language notifier signals, and applyColours recolours them when
 * the palette changes. points_ and guide_.points share one order, which showLanguage relies on to
 * pair each label with its text.
 */
#include "ui/tutorials/tutorial_guide_card.h"

#include "ui/theme/box_look.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {
namespace {

const TutorialDrawerText kFullGuideText{QStringLiteral("Full guide"), QStringLiteral("Panduan penuh")};

// The card's fold arrow: a chevron pointing down while folded, up while open.
class GuideFoldArrow final : public QWidget {
public:
    GuideFoldArrow(const bool& expanded, QWidget* parent) : QWidget(parent), expanded_(expanded) {
        setFixedSize(24, 24);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(12, 12);
        // Positive angles turn clockwise because Qt's y axis points down, so 90 aims the
        // right-hand chevron down and -90 up. The origin was moved to the middle first so that it
        // turns in place.
        painter.rotate(expanded_ ? -90 : 90);
        paintLineGlyph(painter, LineGlyph::chevronRight, QRectF(-12, -12, 24, 24),
                       expanded_ ? scheme.primary : scheme.onSurfaceVariant);
    }

private:
    // Refers to the card's own expanded_, so the arrow has no state to keep in step; the card must
    // call update() on it after a change.
    const bool& expanded_;
};

void setTextColour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    // A QLabel draws its text in WindowText, so one role is enough here.
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

// A step's text at the body size with a line height of 1.45, as rich text of the escaped words.
QString pointRichText(const QString& text) {
    // The line height needs markup, and escaping keeps a text such as "a < b" from being read as
    // tags.
    return QStringLiteral("<p style=\"line-height:145%\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace

TutorialGuideCard::TutorialGuideCard(TutorialDrawerItem guide, TutorialDrawerLanguageNotifier& language,
                                     QWidget* parent)
    : QWidget(parent), guide_(std::move(guide)), language_(language) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 4);
    column->setSpacing(0);

    header_ = new QWidget(this);
    header_->setFocusPolicy(Qt::StrongFocus);
    header_->setCursor(Qt::PointingHandCursor);
    header_->installEventFilter(this);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(0, 12, 0, 12);
    headerRow->setSpacing(12);
    title_ = new QLabel(header_);
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    title_->setFont(sizedFont(font(), 16, QFont::Bold));
    headerRow->addWidget(title_, 1);
    arrow_ = new GuideFoldArrow(expanded_, header_);
    headerRow->addWidget(arrow_, 0, Qt::AlignVCenter);
    column->addWidget(header_);

    body_ = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body_);
    bodyColumn->setContentsMargins(0, 0, 0, 16);
    bodyColumn->setSpacing(0);
    fullGuide_ = new QLabel(body_);
    fullGuide_->setFont(sizedFont(font(), 12, QFont::Bold));
    bodyColumn->addWidget(fullGuide_, 0, Qt::AlignLeft);
    bodyColumn->addSpacing(12);
    for (int number = 1; number <= static_cast<int>(guide_.points.size()); ++number) {
        // The gap goes between rows and not before the first, so three steps get two gaps.
        if (number > 1) bodyColumn->addSpacing(10);
        bodyColumn->addWidget(buildPointRow(number));
    }
    // Folded at first. setExpanded ignores a call that repeats the current state, so body_ and
    // expanded_ have to agree from here on.
    body_->setVisible(false);
    column->addWidget(body_);

    // Both calls walk the lists that buildPointRow fills, so they must follow the loop above.
    applyColours();
    showLanguage();
    connect(&language_, &TutorialDrawerLanguageNotifier::changed, this, &TutorialGuideCard::showLanguage);
}

QWidget* TutorialGuideCard::buildPointRow(int number) {
    auto* row = new QWidget(body_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* badge = new QLabel(QString::number(number), row);
    badge->setObjectName(QStringLiteral("tutorialPointBadge"));
    badge->setFixedSize(28, 28);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFont(sizedFont(font(), 13, QFont::Bold));
    layout->addWidget(badge, 0, Qt::AlignTop);
    auto* text = new QLabel(row);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setFont(sizedFont(font(), 14, QFont::Normal));
    layout->addWidget(text, 1);
    badges_.append(badge);
    points_.append(text);
    return row;
}

void TutorialGuideCard::setExpanded(bool expanded) {
    if (expanded == expanded_) return;
    expanded_ = expanded;
    body_->setVisible(expanded);
    arrow_->update();
}

QString TutorialGuideCard::titleText() const { return title_->text(); }

QStringList TutorialGuideCard::pointTexts() const {
    QStringList texts;
    // Taken from guide_, because the labels hold the text wrapped in markup.
    for (std::size_t i = 0; i < guide_.points.size(); ++i) texts.append(guide_.points[i].in(language_.language()));
    return texts;
}

QStringList TutorialGuideCard::pointNumbers() const {
    QStringList numbers;
    for (const QLabel* badge : badges_) numbers.append(badge->text());
    return numbers;
}

void TutorialGuideCard::showLanguage() {
    const TutorialDrawerLanguage language = language_.language();
    title_->setText(guide_.title.in(language));
    // The header takes the focus but has no text of its own, so screen readers are given the title
    // as its name.
    header_->setAccessibleName(title_->text());
    fullGuide_->setText(kFullGuideText.in(language));
    for (qsizetype i = 0; i < points_.size(); ++i)
        points_[i]->setText(pointRichText(guide_.points[static_cast<std::size_t>(i)].in(language)));
}

void TutorialGuideCard::applyColours() {
    const ColorScheme scheme = installedColorScheme();
    setTextColour(*title_, scheme.onSurface);
    setTextColour(*fullGuide_, scheme.primary);
    for (QLabel* point : points_) setTextColour(*point, scheme.onSurface);
    for (QLabel* badge : badges_) {
        setBoxLook(*badge, {scheme.primaryContainer, Qt::transparent, 10});
        setTextColour(*badge, scheme.onPrimaryContainer);
    }
}

void TutorialGuideCard::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme.surfaceContainerLow);
    painter.drawRoundedRect(rect(), 16, 16);
    if (header_->hasFocus()) {
        // The pen is 2 wide and centred on its path, so the path is moved 1 inward to keep the
        // ring inside the card; the radius shrinks with it, from 16 to 15.
        painter.setPen(QPen(scheme.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 15, 15);
    }
}

bool TutorialGuideCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != header_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease: setExpanded(!expanded_); return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Other keys go on to the header, which does not use them, so Escape can climb to the
        // drawer.
        if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) break;
        setExpanded(!expanded_);
        return true;
    }
    // The card paints the focus ring, so the card is repainted; the event still reaches the
    // header.
    case QEvent::FocusIn:
    case QEvent::FocusOut: update(); break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void TutorialGuideCard::changeEvent(QEvent* event) {
    // The labels carry palettes of their own, so a new theme's colours have to be set on them
    // again.
    if (event->type() == QEvent::PaletteChange) applyColours();
    QWidget::changeEvent(event);
}

}  // namespace sk
