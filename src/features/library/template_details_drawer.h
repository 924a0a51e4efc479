#pragma once

#include "domain/entities/form_template.h"

#include <QWidget>

class QPushButton;

namespace sk {

class FormInfoDrawerShell;
class FormInfoSummaryCard;

// The code a form shows: its stored code in upper case, else the one made from its title.
QString displayTemplateCode(const FormTemplate& formTemplate);

// The template page's "Form Info" drawer: "Basic Information" (name, code, version, author with
// the revision history, created, updated, fields), the seven actions (Export to the PDF preview,
// Edit, Export as a package, Pin or Unpin, Duplicate, Archive or Restore, Delete), the description
// with the template's Link IDs under it, and the form note. It shows the template it is given; every button goes out as a signal.
// Escape asks to close it.
class TemplateDetailsDrawer final : public QWidget {
    Q_OBJECT
public:
    enum class Action { openPreview, edit, exportPackage, togglePin, duplicate, toggleArchived, remove };

    explicit TemplateDetailsDrawer(QWidget* parent = nullptr);

    void showTemplate(const FormTemplate& formTemplate, bool previewActionsEnabled);
    void setLinkIds(const QStringList& linkIds);
    const QStringList& linkIds() const { return linkIds_; }

    FormInfoDrawerShell* shell() const { return shell_; }
    FormInfoSummaryCard* summary() const { return summary_; }
    QPushButton* button(Action action) const;
    QString descriptionText() const;

signals:
    void triggered(sk::TemplateDetailsDrawer::Action action);
    void revisionHistoryRequested();
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    FormInfoDrawerShell* shell_;
    FormInfoSummaryCard* summary_ = nullptr;
    QWidget* content_ = nullptr;
    QList<QPushButton*> buttons_;
    QString description_;
    FormTemplate template_;
    bool previewEnabled_ = false;
    QStringList linkIds_;
};

}  // namespace sk
