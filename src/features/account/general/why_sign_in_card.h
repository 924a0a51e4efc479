#pragma once

#include <QWidget>

class QLabel;

namespace sk {

class AdaptiveInfoPanel;

// "Why sign in?": what signing in gives (secure e-mail sign-in, Local Sync between devices of one
// account, by the Local Sync switch), that it stays optional, and where to get help.
class WhySignInCard final : public QWidget {
    Q_OBJECT
public:
    explicit WhySignInCard(bool localSyncEnabled, QWidget* parent = nullptr);

    QLabel* localSyncText() const { return localSyncText_; }
    QLabel* supportText() const { return supportText_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();

    bool localSyncEnabled_;
    QWidget* content_ = nullptr;
    QLabel* localSyncText_ = nullptr;
    QLabel* supportText_ = nullptr;
};

}  // namespace sk
