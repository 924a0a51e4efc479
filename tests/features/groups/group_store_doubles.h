/*
 * Wraps a real repository so that one chosen call can fail while the rest go through to the same
 * stored data. Each class forwards to the repository it was given and returns its own storageError
 * before that repository is reached, so a failure leaves the data as it was. One fails by id, with
 * the ids fixed when it is built; the other by a flag that can be switched between calls. Neither
 * owns the wrapped repository, which must outlive it.
 */
#pragma once

#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"

#include <QSet>

namespace sk::test {

// The groups as stored, except that deleting one of `refused` fails as the store failing would.
class RefusingGroupDeletions final : public GroupRepository {
public:
    // Takes the ids by value and keeps its own set, so later changes to the caller's set have no
    // effect.
    RefusingGroupDeletions(GroupRepository& stored, QSet<QString> refused)
        : stored_(stored), refused_(std::move(refused)) {}

    Result<Group, RepositoryError> create(const Group& group) override { return stored_.create(group); }
    Result<Group, RepositoryError> update(const Group& group) override { return stored_.update(group); }
    Result<Group, RepositoryError> getById(const QString& id) override { return stored_.getById(id); }
    Result<Group, RepositoryError> getByIdIncludingDeleted(const QString& id) override {
        return stored_.getByIdIncludingDeleted(id);
    }
    Result<std::vector<Group>, RepositoryError> getAll() override { return stored_.getAll(); }
    Result<std::vector<Group>, RepositoryError> getAllIncludingArchived() override {
        return stored_.getAllIncludingArchived();
    }
    Result<std::vector<Group>, RepositoryError> getAllIncludingDeleted() override {
        return stored_.getAllIncludingDeleted();
    }
    // With Second's id refused, deleting First and Third goes through and deleting Second fails
    // with its group still stored. Only the id is looked up, so an empty set refuses nothing and a
    // refused id fails even if no such group exists.
    Result<Unit, RepositoryError> deleteById(const QString& id) override {
        if (refused_.contains(id)) return Failure(RepositoryError(RepositoryError::storageError, "refused"));
        return stored_.deleteById(id);
    }
    Result<Group, RepositoryError> archive(const QString& id) override { return stored_.archive(id); }
    Result<Group, RepositoryError> unarchive(const QString& id) override { return stored_.unarchive(id); }
    // Watchers are served by the wrapped repository, so they hear nothing of a refused deletion.
    WatchStream<std::vector<Group>> watchAll() override { return stored_.watchAll(); }
    WatchStream<std::vector<Group>> watchAllIncludingArchived() override {
        return stored_.watchAllIncludingArchived();
    }
    WatchStream<std::optional<Group>> watchById(const QString& id) override { return stored_.watchById(id); }
    // The refused ids are not looked at here: clearing takes those groups too.
    Result<Unit, RepositoryError> clearAll() override { return stored_.clearAll(); }

private:
    GroupRepository& stored_;
    QSet<QString> refused_;
};

// The templates as stored, except that reading them all, archived ones included, fails while
// `failing` is set.
class FailingTemplateLookups final : public FormTemplateRepository {
public:
    explicit FailingTemplateLookups(FormTemplateRepository& stored) : stored_(stored) {}

    // Read at each lookup, so a test can let a screen load first, then set it, and clear it again
    // to let lookups recover.
    bool failing = false;

    Result<FormTemplate, RepositoryError> create(const FormTemplate& form) override {
        return stored_.create(form);
    }
    Result<FormTemplate, RepositoryError> update(const FormTemplate& form) override {
        return stored_.update(form);
    }
    Result<FormTemplate, RepositoryError> getById(const QString& id) override { return stored_.getById(id); }
    Result<FormTemplate, RepositoryError> getByIdIncludingDeleted(const QString& id) override {
        return stored_.getByIdIncludingDeleted(id);
    }
    // Still answers while `failing` is set, as do the streams below; only the one-time read with
    // archived templates is cut off.
    Result<Templates, RepositoryError> getAll() override { return stored_.getAll(); }
    Result<Templates, RepositoryError> getAllIncludingArchived() override {
        if (failing) return Failure(RepositoryError(RepositoryError::storageError, "unreadable"));
        return stored_.getAllIncludingArchived();
    }
    Result<Templates, RepositoryError> getAllIncludingDeleted() override {
        return stored_.getAllIncludingDeleted();
    }
    Result<Unit, RepositoryError> deleteById(const QString& id) override { return stored_.deleteById(id); }
    Result<FormTemplate, RepositoryError> archive(const QString& id) override { return stored_.archive(id); }
    Result<FormTemplate, RepositoryError> unarchive(const QString& id) override {
        return stored_.unarchive(id);
    }
    WatchStream<Templates> watchAll() override { return stored_.watchAll(); }
    WatchStream<Templates> watchAllIncludingArchived() override {
        return stored_.watchAllIncludingArchived();
    }
    WatchStream<std::optional<FormTemplate>> watchById(const QString& id) override {
        return stored_.watchById(id);
    }
    Result<Unit, RepositoryError> clearAll() override { return stored_.clearAll(); }

private:
    FormTemplateRepository& stored_;
};

}  // namespace sk::test
