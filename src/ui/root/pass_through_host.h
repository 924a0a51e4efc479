#pragma once

#include <QString>
#include <QWidget>

namespace sk {

// An application-wide host in the root view's chain: it holds one child and shows it, filling
// itself. Each host of the chain stays this until it takes on its own work (a dialog, an overlay,
// scheduling); its object name is the host's name.
class PassThroughHost : public QWidget {
    Q_OBJECT
public:
    PassThroughHost(const QString& name, QWidget* parent = nullptr);

    // Takes the child in and shows it in place of the one before, which is deleted.
    void setChild(QWidget* child);
    QWidget* child() const { return child_; }

private:
    QWidget* child_ = nullptr;
};

}  // namespace sk
