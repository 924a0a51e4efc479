#pragma once

#include <QLabel>

namespace sk {

// The "Required" pill of a required field: at least 32 px high, 10 px of room at the sides and 6
// above and below, the word on the theme's error container colour (the error colour where the
// theme has none). It only informs: it is announced as the static text "Required", not enabled,
// and a click on it goes to what lies under it. It keeps its colours though not enabled.
class RequiredBadge final : public QLabel {
    Q_OBJECT
public:
    explicit RequiredBadge(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
};

}  // namespace sk
