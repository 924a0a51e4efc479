/*
 * Forwards calls to another template repository but makes chosen ids fail on one path, the lookup
 * that includes deleted templates. A test fills unreadableIds and hands this object to code that
 * expects a FormTemplateRepository. Listings, watches, writes and the plain getById still reach
 * the wrapped store, so a template can appear in a list and yet fail when it is fetched.
 */
#pragma once

#include "data/repositories/form_template_repository.h"

#include <QSet>
#include <QString>

namespace sk::test {

// The templates of a store in which some templates cannot be read, as a damaged frame gives.
class UnreadableTemplates final : public FormTemplateRepository {
public:
    // Keeps a reference and owns nothing, so the wrapped repository must outlive this object.
    explicit UnreadableTemplates(FormTemplateRepository& stored) : stored_(stored) {}

    // May be changed between calls, since it is looked up anew at each fetch; while it is empty no
    // fetch is refused here.
    QSet<QString> unreadableIds;

    Result<FormTemplate, RepositoryError> create(const FormTemplate& form) override { return stored_.create(form); }
    Result<FormTemplate, RepositoryError> update(const FormTemplate& form) override { return stored_.update(form); }
    Result<FormTemplate, RepositoryError> getById(const QString& id) override { return stored_.getById(id); }
    Result<FormTemplate, RepositoryError> getByIdIncludingDeleted(const QString& id) override {
        // Answers before the wrapped store is asked, so a listed id gives storageError even if no
        // such template exists.
        if (unreadableIds.contains(id)) return Failure(RepositoryError(RepositoryError::storageError, "frame damaged"));
        return stored_.getByIdIncludingDeleted(id);
    }
    Result<Templates, RepositoryError> getAll() override { return stored_.getAll(); }
    Result<Templates, RepositoryError> getAllIncludingArchived() override { return stored_.getAllIncludingArchived(); }
    Result<Templates, RepositoryError> getAllIncludingDeleted() override { return stored_.getAllIncludingDeleted(); }
    Result<Unit, RepositoryError> deleteById(const QString& id) override { return stored_.deleteById(id); }
    Result<FormTemplate, RepositoryError> archive(const QString& id) override { return stored_.archive(id); }
    Result<FormTemplate, RepositoryError> unarchive(const QString& id) override { return stored_.unarchive(id); }
    WatchStream<Templates> watchAll() override { return stored_.watchAll(); }
    WatchStream<Templates> watchAllIncludingArchived() override { return stored_.watchAllIncludingArchived(); }
    WatchStream<std::optional<FormTemplate>> watchById(const QString& id) override { return stored_.watchById(id); }
    Result<Unit, RepositoryError> clearAll() override { return stored_.clearAll(); }

private:
    FormTemplateRepository& stored_;
};

}  // namespace sk::test
