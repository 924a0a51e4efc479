#pragma once

#include "domain/entities/class_group.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace sk {

class ProviderContainer;

// What the create table form page follows while it lives: the classes, and the template names
// of every transit table (archived ones included). Made by the program's wiring over the provider
// container, so that the page never sees the container. Main thread only; the container must
// outlive this object.
class CreateTableFormSources final : public QObject {
    Q_OBJECT
public:
    explicit CreateTableFormSources(ProviderContainer& providers, QObject* parent = nullptr);
    ~CreateTableFormSources() override;

    // None while the classes load or failed.
    std::optional<std::vector<ClassGroup>> classes() const;
    // None until the tables stream has data.
    std::optional<QStringList> tableNames() const;

signals:
    void changed();

private:
    struct Followed;
    std::unique_ptr<Followed> followed_;
};

}  // namespace sk
