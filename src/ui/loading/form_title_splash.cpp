/*
 * Fills a page with one background colour and stacks a title, an animated loader and a quote in
 * its middle. The pick given at construction selects both the loader and the quote; quote() looks
 * the text up again from the stored pick, so the two agree. nextPick() advances the caller's
 * sequence and belongs before construction, as its result is a constructor argument.
 */
#include "ui/loading/form_title_splash.h"

#include "core/time/clock.h"
#include "ui/loading/form_title_splash_loader_view.h"
#include "ui/loading/form_title_splash_loaders.h"
#include "ui/loading/form_title_splash_quotes.h"
#include "ui/loading/form_title_splash_text.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cstdint>
#include <memory>

namespace sk {
namespace {

constexpr int kSideInset = 24;
constexpr int kMaxContentWidth = 560;

QFont splashTitleFont(const QFont& base) {
    QFont font = sizedFont(base, 28, QFont::Bold);
    // Absolute spacing counts in pixels, so a negative value draws the letters 0.3 closer
    // together.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    return font;
}

}  // namespace

// The title widget is made in the initializer list without a parent; content becomes its owner
// when the column takes it. font() is usable there because the QWidget base is built first.
FormTitleSplash::FormTitleSplash(const QString& title, const QColor& background, FormTitleSplashPick pick,
                                 QWidget* parent, const AnimationSeams& seams)
    : QWidget(parent), title_(title), background_(background), pick_(pick),
      titleText_(new FormTitleSplashText(title, splashTitleFont(font()), 1.08, kTitleMaxLines, QPalette::WindowText)) {
    setObjectName(QStringLiteral("FormTitleSplash"));
    setAccessibleName(title);
    auto* content = new QWidget;
    content->setMaximumWidth(kMaxContentWidth);
    content->setAccessibleName(title);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleText_);
    column->addSpacing(22);
    column->addWidget(new FormTitleSplashLoaderView(pick.loaderIndex, kFormTitleSplashLoaderSize, seams, content), 0, Qt::AlignHCenter);
    column->addSpacing(18);
    column->addWidget(new FormTitleSplashText(quote(), sizedFont(font(), 14, QFont::Normal), 1.5, 0,
                                              QPalette::PlaceholderText));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kSideInset, 0, kSideInset, 0);
    outer->addStretch(1);
    // Equal stretches above and below hold the content in the vertical middle. A page 1000 wide
    // leaves 952 between the insets, of which the content takes at most 560.
    outer->addWidget(content, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}

FormTitleSplash::~FormTitleSplash() = default;

FormTitleSplashPick FormTitleSplash::nextPick(FormTitleSplashSequence& sequence) {
    // Quote and loader counts come from the catalogues themselves, so a catalogue that grows needs
    // no change here.
    return sequence.next(kFormTitleSplashQuoteCount, kFormTitleSplashLoaderCount);
}

QString FormTitleSplash::loadingTitle() { return tr("Loading..."); }

QString FormTitleSplash::preparingToEditTitle() { return tr("Preparing to edit!"); }

// value() gives an empty string for an index outside the list instead of failing.
QString FormTitleSplash::quote() const { return formTitleSplashQuotes().value(pick_.quoteIndex); }

// Worked out at the title widget's present width, so the answer can change after a resize.
QStringList FormTitleSplash::titleLines() const { return titleText_->linesAt(titleText_->width()); }

void FormTitleSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
}

}  // namespace sk
