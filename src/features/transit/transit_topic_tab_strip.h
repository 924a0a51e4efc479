#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;
class QScrollBar;

namespace sk {

class PlannedCall;
class SmoothScrollAxis;
class TimerSource;

// The strip of topic page tabs above the transit grid, 40 high with a divider under it: the
// page tabs (the selected one filled in the primary colour, its label bold, with a close mark
// when there are more pages), then the 56-wide add tab. When the tabs do not fit (their estimate,
// 56 and 24 more than the width), they scroll sideways, the wheel gliding them. A tab is dragged
// to another place after a long press. The strip only shows and reports; the editor decides.
//
// Keyboard, with the strip focused: Left and Right open the tab before or after, F2 renames the
// selected tab, Delete asks to delete it, Insert adds a tab; the editor adds its page shortcuts.
class TransitTopicTabStrip final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    static constexpr int kAddTabWidth = 56;
    static constexpr int kEditorWidth = 120;
    static constexpr int kLongPressMs = 500;

    struct Tab {
        QString id;
        QString label;
        QString title;  // the stored title, which the title editor starts with
        bool operator==(const Tab&) const = default;
    };

    TransitTopicTabStrip(TimerSource& timers, const AnimationSeams& animation, QWidget* parent = nullptr);
    ~TransitTopicTabStrip() override;

    // What the strip shows; `editingId` opens the title editor in that tab.
    void setTabs(const QList<Tab>& tabs, const QString& selectedId, const std::optional<QString>& editingId);

    const QList<Tab>& tabs() const { return tabs_; }
    QLineEdit* titleEditor() const { return editor_; }
    QRect tabRect(int index) const;
    QRect addTabRect() const;
    // The selected tab's close mark; empty when it shows none.
    QRect closeMarkRect() const;
    bool scrolls() const;
    int scrollOffset() const;

signals:
    void tabActivated(const QString& pageId);
    void renameRequested(const QString& pageId);
    void titleCommitted(const QString& pageId, const QString& text);
    void titleEditCancelled();
    void addRequested();
    void deleteRequested(const QString& pageId);
    // As a list reports a move: `newIndex` counts the places before the tab is taken out.
    void moveRequested(int oldIndex, int newIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFont labelFont(bool selected) const;
    int tabWidth(int index) const;
    int estimatedWidth() const;
    int tabsAreaWidth() const;
    int indexAt(const QPoint& point) const;
    int dropIndexAt(int x) const;
    void layOut();
    void commitEditor();

    QList<Tab> tabs_;
    QString selectedId_;
    std::optional<QString> editingId_;
    TimerSource& timers_;
    QScrollBar* offset_;
    SmoothScrollAxis* wheel_;
    QLineEdit* editor_;
    std::unique_ptr<PlannedCall> longPress_;
    int pressedIndex_ = -1;
    bool dragging_ = false;
    int dragX_ = 0;
};

}  // namespace sk
