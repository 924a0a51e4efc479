#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace sk {

enum class ArchiveNoticeTone { neutral, error };

// A full-width rounded box with an 18-px icon and a message in the small body text: in the error
// container's colours for `error`, muted on the highest surface-container colour for `neutral`.
class ArchiveInlineNotice final : public QWidget {
    Q_OBJECT
public:
    ArchiveInlineNotice(const QString& materialIconName, ArchiveNoticeTone tone, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;
    ArchiveNoticeTone tone() const { return tone_; }

private:
    ArchiveNoticeTone tone_;
    QLabel* message_;
};

}  // namespace sk
