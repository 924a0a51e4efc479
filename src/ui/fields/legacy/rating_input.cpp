/*
 * Shows a rating as a row of star buttons above a "rating/maximum" text and passes presses on to
 * the form. A press only calls the callback with the star's number; the stars and the text change
 * when setRating runs, which FieldRating does from argsUpdated. RatingPreview holds the widgets,
 * while FieldRating turns the field's value, maximum and mode into its arguments.
 */
#include "ui/fields/legacy/rating_input.h"

#include "domain/common/option_readers.h"
#include "domain/schema/field_option_values.h"
#include "ui/widgets/icons/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace sk {
namespace {

constexpr int kStarSize = 32;
const QColor kAmber(0xFF, 0xC1, 0x07);

// Cuts towards zero instead of rounding: 3.9 gives 3. A missing value, or one asDouble cannot
// read, gives 0.
int wholeRating(const std::optional<Json>& value) {
    if (!value) return 0;
    const std::optional<double> number = asDouble(*value);
    return number ? static_cast<int>(std::trunc(*number)) : 0;
}

bool takesRatings(FieldDisplayMode mode) { return mode != FieldDisplayMode::readOnly && mode != FieldDisplayMode::locked; }

}  // namespace

RatingPreview::RatingPreview(int rating, int maximum, std::function<void(int)> onRate, QWidget* parent)
    : QWidget(parent), onRate_(std::move(onRate)), starRow_(new QWidget(this)), label_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(15);
    auto* stars = new QHBoxLayout(starRow_);
    stars->setContentsMargins(0, 0, 0, 0);
    stars->setSpacing(4);
    layout->addWidget(starRow_, 0, Qt::AlignHCenter);
    layout->addWidget(label_, 0, Qt::AlignHCenter);
    label_->setTextFormat(Qt::PlainText);
    QFont bold = label_->font();
    bold.setBold(true);
    label_->setFont(bold);
    label_->setForegroundRole(QPalette::PlaceholderText);
    // Builds the first stars, so it needs onRate_ and starRow_ set and the row's layout in place.
    setRating(rating, maximum);
}

void RatingPreview::setRating(int rating, int maximum) {
    rating_ = rating;
    // Buttons are made anew only when their number changes; otherwise they stay, and so does the
    // keyboard focus on one of them.
    if (stars_.size() != maximum) rebuildStars(maximum);
    paintStars();
    label_->setText(QStringLiteral("%1/%2").arg(rating).arg(maximum));
}

QString RatingPreview::text() const { return label_->text(); }

// Deleting a button also removes it from the row's layout, so only the list needs clearing.
// Pointers taken from stars() earlier are dead after this.
void RatingPreview::rebuildStars(int maximum) {
    qDeleteAll(stars_);
    stars_.clear();
    for (int i = 0; i < maximum; ++i) {
        auto* star = new QToolButton(starRow_);
        star->setObjectName(QStringLiteral("rating-star-%1").arg(i + 1));
        star->setAutoRaise(true);
        star->setIconSize(QSize(kStarSize, kStarSize));
        star->setAccessibleName(QString::number(i + 1));
        // Without a callback the stars are disabled, so they take neither clicks nor focus.
        star->setEnabled(static_cast<bool>(onRate_));
        connect(star, &QToolButton::clicked, this, [this, i] {
            if (onRate_) onRate_(i + 1);
        });
        starRow_->layout()->addWidget(star);
        stars_.append(star);
    }
}

void RatingPreview::paintStars() {
    const QColor muted = palette().color(QPalette::PlaceholderText);
    for (qsizetype i = 0; i < stars_.size(); ++i) {
        // With a rating of 3, indexes 0, 1 and 2 are filled. A rating of 0 or less fills none, and
        // one above the count fills them all.
        const bool filled = i < rating_;
        stars_[i]->setIcon(materialIcon(filled ? u"star" : u"star_outline", filled ? kAmber : muted));
        stars_[i]->setProperty("filled", filled);
    }
}

// Reads this->args() because the parameter of the same name has already been moved into the base.
// The mode decides here whether a callback exists; an empty one makes a display-only preview.
FieldRating::FieldRating(FieldInputArgs args, const QString& key, QWidget* parent)
    : FieldInput(std::move(args), key, parent),
      preview_(new RatingPreview(wholeRating(this->args().value), ratingMax(this->args().field),
                                 takesRatings(this->args().mode)
                                     ? std::function<void(int)>([this](int rating) { reportChange(Json(rating)); })
                                     : std::function<void(int)>(),
                                 this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview_);
}

void FieldRating::argsUpdated(const FieldInputArgs&) {
    preview_->setRating(wholeRating(args().value), ratingMax(args().field));
}

}  // namespace sk
