#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <optional>

class QPainter;

namespace sk {

// One Link ID as a pill: bold small text in the tertiary container colours with a light shadow
// (or, for the overflow "+n" pill, the secondary container colours without one). Dense pills are
// a size smaller.
class LinkIdTag final : public QLabel {
    Q_OBJECT
public:
    enum class Kind { linkId, overflow };
    LinkIdTag(const QString& text, bool dense, Kind kind = Kind::linkId, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    bool dense_;
};

// The pill of a Link ID as views without a widget per pill draw it (the rows of a list): its font
// from the view's, its size (with room for the shadow below), and the pill filling `rect`.
QFont linkIdPillFont(const QFont& base, bool dense);
QSize linkIdPillSize(const QString& text, const QFont& pillFont, bool dense);
void paintLinkIdPill(QPainter& painter, const QRectF& rect, const QString& text, const QFont& pillFont, bool dense,
                     LinkIdTag::Kind kind);
// The dense pills of at most `maximum` Link IDs and a "+n" pill for the rest, 6 apart, from
// `left` in the row `top`..`top + rowHeight`, vertically centred, as many as fit before `right`.
// Answers the x just after the last pill painted (`left` for none).
int paintLinkIdPillRun(QPainter& painter, const QStringList& linkIds, int maximum, int left, int top, int rowHeight,
                       int right, const QFont& pillFont);

// The Link IDs of a form or group as pills that wrap, 6 apart both ways; past the maximum one
// more pill, "+n", counts the rest and names them in its tooltip ("2 more Link IDs"). Nothing
// shows without Link IDs.
class LinkIdTagList final : public QWidget {
    Q_OBJECT
public:
    LinkIdTagList(const QStringList& linkIds, std::optional<int> maximum, bool dense, QWidget* parent = nullptr);

    QList<LinkIdTag*> tags() const { return findChildren<LinkIdTag*>(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    qsizetype hiddenCount_ = 0;
    LinkIdTag* overflow_ = nullptr;
};

}  // namespace sk
