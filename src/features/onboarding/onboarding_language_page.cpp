/*
 * Shows the two languages as tiles and keeps their radios in step with the controller. A click on
 * a radio calls pickLocale, and the controller's changed signal comes back to showState, which
 * checks the radio of the current locale. That check emits no clicked signal, so the round trip
 * ends there. The language names are fixed strings, each in its own language, while the title, the
 * prompt and the notes are set again by retranslate.
 */
#include "features/onboarding/onboarding_language_page.h"

#include "features/onboarding/onboarding_page_parts.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QButtonGroup>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace sk {
namespace {

// A radio drawn in the theme's colours (the platform's indicator hardly shows on a dark card):
// an outlined circle, filled in the primary colour with a dot when chosen, then the title.
class LanguageRadio final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int side = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) + 2;
        // The ring leaves room for its two-pixel pen. With an indicator width of 14, side is 16
        // and the ring spans x = 1.5 to 16.5, so the stroke reaches from 0.5 to 17.5.
        const QRectF ring(1.5, (height() - side) / 2.0 + 0.5, side - 1, side - 1);
        // Qt sets this attribute on the window when focus moves by keyboard, so the halo does not
        // appear merely because the radio was clicked with the mouse.
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(scheme.primary, 0.18));
            painter.drawEllipse(ring.adjusted(-3, -3, 3, 3));
        }
        painter.setPen(QPen(isChecked() ? scheme.primary : scheme.onSurfaceVariant, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(scheme.primary);
            painter.drawEllipse(ring.center(), side / 4.0, side / 4.0);
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        // The text starts after the enlarged indicator and the style's gap: a width of 14 and a
        // spacing of 6 give 16 + 6 + 2 = 24.
        const int textLeft = side + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this) + 2;
        painter.drawText(QRect(textLeft, 0, width() - textLeft, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

// One choice: the radio with its title and the line under it; a click anywhere on it chooses.
class LanguageChoiceTile final : public QWidget {
public:
    LanguageChoiceTile(QRadioButton* radio, QLabel* note, QWidget* parent) : QWidget(parent), radio_(radio) {
        radio->setFont(sizedFont(radio->font(), 16, QFont::Medium));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 6, 4, 6);
        layout->setSpacing(2);
        layout->addWidget(radio);
        // The line under the title starts where the title does.
        const QStyle* style = radio->style();
        // The 4 is the sum of the two extra 2s in LanguageRadio::paintEvent: 14 + 6 + 4 = 24
        // again. Change both places together, or the note and the title no longer line up.
        note->setContentsMargins(style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
                                     style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio) + 4,
                                 0, 0, 0);
        layout->addWidget(note);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Accepting the press makes this tile the receiver of the matching release. If the press were
    // ignored, Qt would pass it on to the parent and the release would not arrive here.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Letting go outside the tile cancels the choice, and a tile already chosen does nothing.
        // click() is used and not setChecked(), because only click() emits the clicked signal that
        // the page listens to.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !radio_->isChecked())
            radio_->click();
    }

private:
    QRadioButton* radio_;
};

}  // namespace

OnboardingLanguagePage::OnboardingLanguagePage(OnboardingController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    auto* content = new QWidget;
    title_ = onboardingPageTitle(content);
    prompt_ = onboardingPageText(14, QPalette::WindowText, content);
    english_ = new LanguageRadio(QStringLiteral("English"), content);
    english_->setObjectName(QStringLiteral("OnboardingEnglish"));
    malay_ = new LanguageRadio(QStringLiteral("Bahasa Melayu"), content);
    malay_->setObjectName(QStringLiteral("OnboardingMalay"));
    englishNote_ = onboardingPageText(13, QPalette::PlaceholderText, content);
    malayNote_ = onboardingPageText(13, QPalette::PlaceholderText, content);
    // Radios exclude each other by themselves only when they share a parent. Here each one becomes
    // the child of its own tile, so without the group both could be checked at once.
    auto* group = new QButtonGroup(this);
    group->addButton(english_);
    group->addButton(malay_);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addSpacing(6);
    layout->addWidget(prompt_);
    layout->addSpacing(12);
    layout->addWidget(new LanguageChoiceTile(english_, englishNote_, content));
    layout->addWidget(new LanguageChoiceTile(malay_, malayNote_, content));

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(onboardingPageFrame(content, QStringLiteral("language-step")));

    // The page listens to clicked and not to toggled: toggled would also fire when showState
    // checks a radio, and would send the controller's own state back to it as a new pick.
    connect(english_, &QRadioButton::clicked, this, [this] { controller_.pickLocale(AppLocale::english); });
    connect(malay_, &QRadioButton::clicked, this, [this] { controller_.pickLocale(AppLocale::bahasaMelayu); });
    connect(&controller_, &OnboardingController::changed, this, &OnboardingLanguagePage::showState);
    retranslate();
    // The signal reports only later changes, so the locale the controller already has must be
    // shown here.
    showState();
}

// Falls back to English while neither radio is checked.
QWidget* OnboardingLanguagePage::focusTarget() const { return malay_->isChecked() ? malay_ : english_; }

void OnboardingLanguagePage::showState() {
    // The group unchecks the other radio. Checking one that is already checked changes nothing, so
    // this may run at any change of the controller, including those that leave the locale alone.
    choice(controller_.locale())->setChecked(true);
}

void OnboardingLanguagePage::retranslate() {
    title_->setText(tr("Language"));
    prompt_->setText(tr("Choose your preferred language"));
    englishNote_->setText(tr("Use English throughout the app"));
    malayNote_->setText(tr("Use Bahasa Melayu throughout the app"));
}

void OnboardingLanguagePage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
