#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace sk {

// The square in which a custom header's image shows, with 14 px corners: the picture scaled to
// cover it, a small progress ring over "Processing..." while it loads, or the placeholder. The placeholder is an 18 px image icon with the text (at most two
// lines, cut with an ellipsis) under it, or, when the square is less than 72 px wide or high, a
// 16 px icon alone.
class HeaderImageSquare final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCompactBelow = 72;

    explicit HeaderImageSquare(int side, QWidget* parent = nullptr);

    // A null picture shows the placeholder.
    void showPicture(const QImage& picture);
    // The ring with `text` (the ring alone where the placeholder is compact) until a picture is
    // shown.
    void showLoading(const QString& text);
    bool isLoading() const { return loading_; }
    void setPlaceholderText(const QString& text);
    bool showsPicture() const { return !picture_.isNull(); }
    bool showsCompactPlaceholder() const;
    const QString& placeholderText() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QString text_;
    QString loadingText_;
    bool loading_ = false;
};

}  // namespace sk
