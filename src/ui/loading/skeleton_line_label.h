#pragma once

#include <QLabel>
#include <QSize>
#include <QString>

namespace sk {

// One plain line of a skeleton's sample text. A skeleton repeats the same few sample words in many
// tiles (the home page's has each of its nine twice or four times), and Qt's label lays its text
// out three times for its size hints. Lines of the same words in the same font, margins and
// bounds take the hints the first of them measured; they are Qt's own, so each line is sized and
// drawn as a plain label would be.
class SkeletonLineLabel final : public QLabel {
    Q_OBJECT
public:
    explicit SkeletonLineLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    struct Hints {
        QSize size;
        QSize minimum;
    };
    Hints hints() const;
};

}  // namespace sk
