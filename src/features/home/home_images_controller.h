#pragma once

#include "state/home/home_dashboard_sources.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QWidget;

namespace sk {

class FilePicker;

struct HomeImagesSeams {
    FilePicker& picker;
    std::function<void(const QString& message)> showSuccess;  // the success banner
    std::function<void(const QString& message)> showError;    // the error banner
};

// What the home images page does: uploads of picked pictures, file after file, each read in a
// background worker (a file above 50 MB is refused before it is read) and prepared by the
// dashboard's notifier; choosing the active image and deleting one. One upload at a time: while
// it runs `uploading()` holds, and both of the page's upload buttons stay disabled, so that two
// uploads never interleave their writes of the one dashboard document. Main thread only.
class HomeImagesController final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxPickedBytes = 50LL * 1024 * 1024;

    HomeImagesController(HomeDashboardSources& sources, HomeImagesSeams seams, QObject* parent = nullptr);

    bool uploading() const { return uploading_; }

    // Picks pictures over `window` and adds them; done at once while an upload runs.
    QCoro::Task<> upload(QWidget* window);
    void setActive(const QString& sha256);
    void remove(const QString& sha256);

signals:
    void uploadingChanged();

private:
    void setUploading(bool uploading);

    HomeDashboardSources& sources_;
    HomeImagesSeams seams_;
    bool uploading_ = false;
};

}  // namespace sk
