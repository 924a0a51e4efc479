#pragma once

#include "ui/fields/field_input.h"

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace sk {

// A row of stars, the first `rating` filled, and the text "<rating>/<maximum>" after it. The
// rating is not clamped: 7 of 5 fills every star and reads "7/5". Without `onRate` the stars only
// show; with it, pressing star i (from 0) reports i + 1.
class RatingPreview final : public QWidget {
    Q_OBJECT
public:
    RatingPreview(int rating, int maximum, std::function<void(int)> onRate, QWidget* parent = nullptr);

    void setRating(int rating, int maximum);
    const QList<QToolButton*>& stars() const { return stars_; }
    QString text() const;

private:
    void rebuildStars(int maximum);
    void paintStars();

    std::function<void(int)> onRate_;
    int rating_ = 0;
    QList<QToolButton*> stars_;
    QWidget* starRow_;
    QLabel* label_;
};

// The input of a rating field: "maxRating" (else "maxStars", else 5, within 2..10) stars, the
// value's whole part filled. Every mode but readOnly and locked reports each star pressed.
class FieldRating final : public FieldInput {
    Q_OBJECT
public:
    FieldRating(FieldInputArgs args, const QString& key, QWidget* parent = nullptr);

    RatingPreview* preview() const { return preview_; }

protected:
    void argsUpdated(const FieldInputArgs& previous) override;

private:
    RatingPreview* preview_;
};

}  // namespace sk
