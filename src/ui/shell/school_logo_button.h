#pragma once

#include <QAbstractButton>

namespace sk {

// The school logo at the foot of the rail: a rounded square of 52 with the built-in logo fitted
// inside (a plain mark while the picture is not shipped), tooltip "School Logo". A click is the
// caller's: it opens the logo editor.
class SchoolLogoButton final : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QString kBuiltInLogo = QStringLiteral("assets/images/Quennet Sheets Keeper v4.png");

    explicit SchoolLogoButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {52, 52}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
};

}  // namespace sk
