#pragma once

#include "state/home/home_lists.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QListView>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace sk {

// One painted row of a home list, worded and ready to draw.
struct HomeListRow {
    QString icon;      // Material name
    QString title;
    QString subtitle;
    QString trailing;  // the timeline's relative time; empty elsewhere
    std::optional<HomeCodeAvatar> avatar;
    QString route;

    bool operator==(const HomeListRow&) const = default;
};

// The rows of one home list section.
class HomeRowListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, TrailingRole, RouteRole };

    using QAbstractListModel::QAbstractListModel;

    // Resets the model when other items come; rows of the same items in the same order are
    // changed in place.
    void setRows(std::vector<HomeListRow> rows);
    const std::vector<HomeListRow>& rows() const { return rows_; }
    const HomeListRow& rowAt(int row) const { return rows_[std::size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<HomeListRow> rows_;
};

// The home lists' view settings: smooth scrolling, no frame or selection, Tab from row to row,
// rows of their own heights on a transparent background.
void prepareHomeListView(QListView& view, const AnimationSeams& seams);

// What a row's kept picture is drawn with besides the row: a font and the theme's colours, as a
// part of the picture's key, made again only when one of them changed rather than for every row
// at every paint.
class HomeRowLook {
public:
    const QString& keyFor(const QFont& font);

private:
    QFont font_;
    std::array<QColor, 3> colours_;
    QString key_;
};
// What a row shows (its icon or avatar and its words) after `look` (HomeRowLook::keyFor), as the
// key of its kept picture.
QString homeRowPictureKey(const HomeListRow& row, const QString& look);
// Enter, Return or Space: the keys that open a home list's current row.
bool opensHomeRow(const QKeyEvent& event);

// A home list section: its rows painted in one smooth-scrolling view, as list tiles or as the
// connected timeline. Tab moves from row to row (and on past the last), a click, Enter or Space
// opens a row's route.
class HomeRowList final : public QListView {
    Q_OBJECT
public:
    enum class Look { tiles, timeline };

    HomeRowList(Look look, const AnimationSeams& seams, QWidget* parent = nullptr);

    void setLook(Look look);
    Look look() const { return look_; }
    void setRows(std::vector<HomeListRow> rows);
    HomeRowListModel& rowModel() { return model_; }
    const HomeRowListModel& rowModel() const { return model_; }
    // Where row `row` is drawn, in the viewport.
    QRect rowRect(int row) const;

signals:
    void opened(const QString& route);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook();
    void open(const QModelIndex& index);

    HomeRowListModel model_;
    Look look_;
};

}  // namespace sk
