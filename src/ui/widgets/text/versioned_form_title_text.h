#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace sk {

// The part of a text style the title view uses.
struct TitleTextStyle {
    std::optional<qreal> fontSize;  // points; none: the view's default size
    int weight = 400;               // CSS-like weight, 100..900
    QColor color;
};

// The style of the version run: 0.82 times the title's size (14 points when the title style has
// none), medium weight, in the on-surface-variant colour, else the on-surface colour.
TitleTextStyle versionRunStyle(const TitleTextStyle& titleStyle,
                               const std::optional<QColor>& onSurfaceVariant, const QColor& onSurface);

// A template's or group's name with its version after it, the version smaller and muted so
// the name stays what the eye reads first. Cut with an ellipsis after `maxLines` lines.
class VersionedFormTitleText : public QWidget {
public:
    VersionedFormTitleText(const QString& title, std::int64_t version, const TitleTextStyle& style,
                           const TitleTextStyle& versionStyle, int maxLines, QWidget* parent = nullptr);

    // The text as laid out: the title and " - v" with the version, ellipsis included when cut.
    QString shownText() const;
    const TitleTextStyle& versionStyle() const { return versionStyle_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Layout;
    Layout layoutFor(int width) const;

    QString title_;
    QString versionText_;
    TitleTextStyle style_;
    TitleTextStyle versionStyle_;
    int maxLines_;
};

}  // namespace sk
