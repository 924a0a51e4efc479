/*
 * Finds the templates whose class selectors compile the records of a given source template, and
 * the uses that an update of that source would break. The collect queries work on a list handed to
 * them, while the get queries in the last test load the templates from the repository by way of an
 * id. The fixture's constructor builds one shared list with users by id, by title, archived,
 * deleted and self-referring. Expected texts and the count of four uses rest on that list and its
 * order, so a template added there can change several tests.
 */
#include "application/templates/form_template_dependency_service.h"

#include "application/connected_form_samples.h"
#include "application/data_layer_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_template_dependency_service_test {
namespace {

using test::recordsCompiler;
using test::templateWith;
using Templates = std::vector<FormTemplate>;

// A class selector in the current layout that takes answers itself, so its template can be a source.
FormField plainClassSelector(const QString& id = "selector") {
    FormField field;
    field.id = id;
    field.type = FormFieldType::classSelector;
    field.options = Json{{"version", 3}, {"fieldType", "attendance"}};
    return field;
}

// A class selector that compiles the records of the template of that title, named by title only.
FormField compilerByTitle(const QString& title) {
    FormField field = plainClassSelector("by-title");
    field.options["recordsCompiler"] = Json{{"enabled", true}, {"sourceTemplateTitle", title.toStdString()}};
    return field;
}

// Works on its own copy, so a test can pass a renamed source as the update while the shared list
// still holds the old title.
FormTemplate titled(FormTemplate formTemplate, const QString& title) {
    formTemplate.title = title;
    return formTemplate;
}

// Each use as "<template id>/<field id>/<label>", with "(archived)" for an archived user.
QStringList described(const FormTemplateDependencyService::Usages& uses) {
    // Keeps the order in which the uses were found, so comparing the texts also checks that they
    // follow the order of the template list.
    QStringList list;
    for (const FormTemplateDependencyUsage& use : uses)
        list << use.templateId + '/' + use.fieldId + '/' + use.fieldLabel + (use.templateArchived ? " (archived)" : "");
    return list;
}

class FormTemplateDependencyServiceTest : public test::DataLayerFixture {
protected:
    FormTemplateDependencyServiceTest() {
        // The padded label must come back trimmed, as "Attendance so far", and the blank one must
        // be replaced by "Class Selector".
        FormField labelled = recordsCompiler("source");
        labelled.label = "  Attendance so far ";
        FormField blank = recordsCompiler("source");
        blank.id = "blank-label";
        blank.label = "   ";
        // Not a valid template (two class selectors): lists from imports or peers are not checked.
        FormTemplate ownCompiler = templateWith("self", {plainClassSelector(), recordsCompiler("self")});
        FormTemplate archived = templateWith("archived", {recordsCompiler("source")});
        archived.archived = true;
        FormTemplate deleted = templateWith("deleted", {recordsCompiler("source")});
        // A deletion time at the epoch is still a deletion time: this template names the source by
        // id but must not appear among its uses.
        deleted.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(0).toUtc();
        // "unrelated" stays last because tests reach it through templates.back(). The title "
        // Source " has spaces around it to show that titles are matched after trimming.
        templates = {titled(templateWith("source", {plainClassSelector()}), "Source"),
                     templateWith("by-id", {labelled}),
                     templateWith("blank-label", {blank}),
                     templateWith("by-title", {compilerByTitle(" Source ")}),
                     archived,
                     deleted,
                     ownCompiler,
                     templateWith("unrelated", {plainClassSelector()})};
    }

    const FormTemplate& source() const { return named("source"); }
    // The id must be in the list, since the search result is dereferenced as it is. The reference
    // points into templates and holds only as long as that vector is not resized.
    const FormTemplate& named(const QString& id) const {
        return *std::find_if(templates.cbegin(), templates.cend(), [&](const FormTemplate& each) { return each.id == id; });
    }

    Templates templates;
    const ClassSelectorRecordsCompilerService compilers{};
    FormTemplateDependencyService dependencies{layer->formTemplates(), compilers};
};

TEST_F(FormTemplateDependencyServiceTest, UsesByIdAndByTitleAreFoundButNeverOnTheTemplateItself) {
    // Four of the eight templates use the source. The source itself, the deleted one, the one
    // compiling itself and the unrelated one are left out, while the archived one counts and is
    // marked as such.
    EXPECT_EQ(described(dependencies.collectRecordsCompilerSourceUsage(templates, source())),
              (QStringList{"by-id/compiler-source/Attendance so far",
                           "blank-label/blank-label/Class Selector", "by-title/by-title/Class Selector",
                           "archived/compiler-source/Class Selector (archived)"}));
    EXPECT_TRUE(dependencies.collectRecordsCompilerSourceUsage(templates, named("self")).empty())
        << "a template's own compiler is no use of it";
    EXPECT_TRUE(dependencies.collectRecordsCompilerSourceUsage(templates, templates.back()).empty());
}

TEST_F(FormTemplateDependencyServiceTest, ASourceNamedByTitleIsTheFirstAvailableTemplateOfThatTitle) {
    const FormTemplate earlier = titled(templateWith("earlier", {plainClassSelector()}), "Source");
    const FormTemplate notASource = titled(templateWith("not-a-source", {}), "Source");
    // Three templates share the title. The first has no class selector and is passed over, so the
    // title leads to "earlier", and the use is credited to that one alone although the real source
    // stands in the same list.
    const Templates withTwins = {notASource, earlier, source(), named("by-title")};
    EXPECT_EQ(described(dependencies.collectRecordsCompilerSourceUsage(withTwins, earlier)),
              QStringList{"by-title/by-title/Class Selector"});
    EXPECT_TRUE(dependencies.collectRecordsCompilerSourceUsage(withTwins, source()).empty());
    EXPECT_TRUE(dependencies.collectRecordsCompilerSourceUsage(withTwins, notASource).empty());

    FormField idAndOtherTitle = recordsCompiler("source");
    idAndOtherTitle.options["recordsCompiler"]["sourceTemplateTitle"] = "Old name";
    const Templates byId = {source(), templateWith("user", {idAndOtherTitle})};
    EXPECT_EQ(dependencies.collectRecordsCompilerSourceUsage(byId, source()).size(), 1u)
        << "a configured id counts whatever title is stored beside it";
}

TEST_F(FormTemplateDependencyServiceTest, ARenameBreaksTheUsesByTitleOnlyAndKeepsThoseById) {
    const FormTemplate renamed = titled(source(), "Source, term 2");
    // The list still holds the source under its old title, and the update is passed beside it.
    // After the rename nothing answers to " Source ", so the use by title breaks, while the three
    // uses by id still find their template.
    EXPECT_EQ(described(dependencies.collectBrokenRecordsCompilerSourceUsageForUpdate(templates, renamed,
                                                                                      source())),
              QStringList{"by-title/by-title/Class Selector"});
    EXPECT_TRUE(
        dependencies.collectBrokenRecordsCompilerSourceUsageForUpdate(templates, source(), source()).empty());
}

TEST_F(FormTemplateDependencyServiceTest, AnUpdateThatStopsTheTemplateBeingASourceBreaksEveryUse) {
    // Two ways to stop being a source: a selector that compiles another template's records itself,
    // and no class selector at all.
    FormTemplate compiling = source();
    compiling.fields = {recordsCompiler("unrelated")};
    FormTemplate withoutSelector = source();
    withoutSelector.fields.clear();
    for (const FormTemplate& updated : {compiling, withoutSelector}) {
        // Both the three uses by id and the one by title break, as the id still matches but leads
        // to a template that cannot supply records.
        EXPECT_EQ(dependencies.collectBrokenRecordsCompilerSourceUsageForUpdate(templates, updated, source())
                      .size(),
                  4u);
    }
}

TEST_F(FormTemplateDependencyServiceTest, TheStoredQueriesReadTheLiveTemplatesArchivedOnesIncluded) {
    for (const FormTemplate& formTemplate : templates) {
        // "self" is left out because its two class selectors make it no valid template to store.
        // The deleted template is stored too, and the notFound check at the end relies on it.
        if (formTemplate.id != "self") {
            ASSERT_TRUE(layer->formTemplates().create(formTemplate).isSuccess());
        }
    }
    FormTemplateDependencyService service(layer->formTemplates(), compilers);

    const auto uses = service.getRecordsCompilerSourceUsage("source");
    ASSERT_TRUE(uses.isSuccess());
    EXPECT_EQ(uses.value().size(), 4u);
    const auto archivedUse = std::find_if(uses.value().cbegin(), uses.value().cend(),
                                          [](const auto& use) { return use.templateId == "archived"; });
    // Stops the test before the end iterator could be dereferenced below.
    ASSERT_NE(archivedUse, uses.value().cend());
    // Compares the whole usage, including parts that described() drops, such as the text "Form
    // archived".
    EXPECT_EQ(*archivedUse, (FormTemplateDependencyUsage{"archived", "Form archived", 1, true, "compiler-source",
                                                          "Class Selector"}));

    // The renamed template is only passed in and never saved. The id leads to the stored one,
    // whose old title shows what the update would break.
    const auto broken = service.getBrokenRecordsCompilerSourceUsageForUpdate(titled(source(), "Renamed"), "source");
    EXPECT_EQ(described(broken.value()), QStringList{"by-title/by-title/Class Selector"});
    EXPECT_TRUE(service.getRecordsCompilerSourceUsage("unrelated").value().empty());
    EXPECT_TRUE(service.getBrokenRecordsCompilerSourceUsageForUpdate(templates.back(), "unrelated").value().empty());
    // A deleted source counts as missing even though its row was stored, whereas a live source
    // without users, as above, gives an empty list and no error.
    EXPECT_EQ(service.getRecordsCompilerSourceUsage("deleted").error(), RepositoryError::notFound);
    EXPECT_EQ(service.getRecordsCompilerSourceUsage("missing").error(), RepositoryError::notFound);
}

}  // namespace
}  // namespace form_template_dependency_service_test
}  // namespace sk
