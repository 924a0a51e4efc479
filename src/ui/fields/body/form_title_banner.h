#pragma once

#include <QWidget>

namespace sk {

class ElidedTextLabel;

// The title strip above a form body: the trimmed title in at most 3 lines, semi-bold, on a
// full-width rounded strip of the low surface-container colour. A blank title shows nothing
// (no size at all).
class FormTitleBanner final : public QWidget {
    Q_OBJECT
public:
    explicit FormTitleBanner(const QString& title, QWidget* parent = nullptr);

    // Null for a blank title.
    ElidedTextLabel* title() const { return title_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ElidedTextLabel* title_ = nullptr;
};

}  // namespace sk
