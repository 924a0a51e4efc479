#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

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
    // Keeps what the host's work holds (a hold on a provider) for as long as the host lives.
    void keep(std::shared_ptr<void> held) { kept_.push_back(std::move(held)); }

private:
    QWidget* child_ = nullptr;
    std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace sk
