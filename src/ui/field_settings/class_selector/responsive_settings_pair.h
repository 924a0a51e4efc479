#pragma once

#include <QPointer>
#include <QWidget>

class QBoxLayout;

namespace sk {

// Two settings controls side by side in equal halves, 8 apart, while the window is at least 640
// wide, and one above the other at full width, 8 apart, in a narrower window.
class ResponsiveSettingsPair final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideBySideWidth = 640;

    ResponsiveSettingsPair(QWidget* first, QWidget* second, QWidget* parent = nullptr);

    bool sideBySide() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void follow();

    QBoxLayout* layout_;
    QPointer<QWidget> window_;
};

}  // namespace sk
