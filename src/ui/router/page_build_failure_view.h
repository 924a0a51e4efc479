#pragma once

#include <QWidget>

namespace sk {

// Stands where a page that failed to build would be: "Something went wrong." over "Please restart
// the app.", centred in dark grey on a light grey box, whatever the theme, so that the rest of the
// window keeps working. It tells nothing of the error itself.
class PageBuildFailureView final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kText = QStringLiteral("Something went wrong.\nPlease restart the app.");

    explicit PageBuildFailureView(QWidget* parent = nullptr);
};

}  // namespace sk
