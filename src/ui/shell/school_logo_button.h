#pragma once

#include "state/shell/school_logo_picture.h"

#include <QAbstractButton>
#include <QImage>

namespace sk {

// The school logo at the foot of the rail: a rounded square of 52, tooltip "School Logo". With a
// stored logo its picture fills the square; without one, the program's own logo is fitted inside
// with 8 of padding; while the stored picture is read, the program's logo is dimmed under a
// small progress ring. A click is the caller's: it opens the logo editor.
class SchoolLogoButton final : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QString kBuiltInLogo = QStringLiteral("assets/images/Quennet Sheets Keeper v4.svg");

    // `picture` must outlive the button.
    explicit SchoolLogoButton(const ValueNotifier<SchoolLogoPicture>& picture, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {52, 52}; }
    // Whether the button shows the stored picture now (not the program's own logo).
    bool showsStoredLogo() const { return !stored_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showPicture();
    void retranslate();
    void paintBuiltInLogo(QPainter& painter, double opacity) const;

    const ValueNotifier<SchoolLogoPicture>& picture_;
    QImage stored_;
};

}  // namespace sk
