#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace sk {

// A centred block of text for the form title splash, in the palette role's colour, with its own
// line height (a factor of the font's pixel size) and an optional line limit, cut with an ellipsis.
class FormTitleSplashText final : public QWidget {
public:
    // `maxLines` 0: no limit.
    FormTitleSplashText(const QString& text, const QFont& font, double lineHeight, int maxLines, QPalette::ColorRole role,
                        QWidget* parent = nullptr);

    QStringList linesAt(int width) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double linePitch() const;

    QString text_;
    double lineHeight_;
    int maxLines_;
    QPalette::ColorRole role_;
};

}  // namespace sk
