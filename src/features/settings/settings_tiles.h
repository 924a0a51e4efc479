#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QLabel;

namespace sk {

// A settings row the teacher opens: the list icon, a title over the current value (the title
// alone, centred, when there is none), a chevron; other rows name their own two icons. Space,
// Enter or a click presses it.
class SettingsTileButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit SettingsTileButton(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    const QString& title() const { return title_; }
    const QString& subtitle() const { return subtitle_; }
    // The Material names of the icons before the texts and at the far end ("view_list" and
    // "chevron_right" unless set).
    void setIcons(QString leading, QString trailing);
    // Title and icon in the error colour, for an action that destroys data.
    void setDanger(bool danger);
    // The subtitle wraps onto as many lines as it needs (the tile grows) instead of being cut.
    void setSubtitleWraps(bool wraps);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return subtitleWraps_; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect subtitleBox(int width, int top) const;
    void forgetWrappedSubtitle();

    QString title_;
    QString subtitle_;
    QString leadingIcon_ = QStringLiteral("view_list");
    QString trailingIcon_ = QStringLiteral("chevron_right");
    bool danger_ = false;
    bool subtitleWraps_ = false;
    // The wrapped subtitle's height at the text widths it was last measured at: a layout asks
    // both the size hint's width and its own, in turn, many times.
    mutable std::vector<std::pair<int, int>> wrappedHeights_;
};

// A row that only informs: an icon, a title over a line of text; no side margin, no action.
class SettingsInfoTile final : public QWidget {
    Q_OBJECT
public:
    SettingsInfoTile(const QString& icon, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& text);
    QLabel* titleLabel() const { return title_; }
    QLabel* textLabel() const { return text_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QString iconName_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* text_;
};

}  // namespace sk
