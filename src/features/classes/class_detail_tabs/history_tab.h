#pragma once

#include <QString>
#include <QWidget>

namespace sk {

// The "History" tab of a class page: the class's saved records and activity, newest first. It
// shows nothing yet; the class page makes it through the maker it is given, so the tab can come
// with its own sources without the page changing.
class HistoryTab final : public QWidget {
    Q_OBJECT
public:
    explicit HistoryTab(QString classId, QWidget* parent = nullptr);

    const QString& classId() const { return classId_; }

private:
    QString classId_;
};

}  // namespace sk
