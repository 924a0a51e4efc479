#include "app/started_program_fixture.h"
#include "features/builder/form_builder_screen.h"
#include "features/classes/class_detail_screen.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/template_service_providers.h"
#include "support/form_field_fixture.h"
#include "ui/lists/modular_list_entry.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QScrollArea>

#include <algorithm>

namespace sk {
namespace accessible_names_road_test {
namespace {

// What a screen reader says for the widget: the name of its accessible interface.
QString accessibleNameOf(QWidget& widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// A name that is an internal id rather than words: the widget's object name, or an id of
// underscored parts ("shell_appbar_title:Home").
bool readsAsAnId(const QString& name, const QWidget& widget) {
    static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9]+(_[A-Za-z0-9]+)+(:.*)?$"));
    return (!widget.objectName().isEmpty() && name == widget.objectName()) || id.match(name).hasMatch();
}

// Every Tab stop of the window, in the order Tab walks them (the focus chain: shown, enabled,
// taking the focus by Tab, not handing it to a proxy), with what a screen reader would read
// for it where that is nothing or an id.
QStringList tabStopsWithoutAName(QWidget& window) {
    QStringList unnamed;
    int stops = 0;
    for (QWidget* at = window.nextInFocusChain(); at && at != &window; at = at->nextInFocusChain()) {
        if (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible() || !at->isEnabled() || at->focusProxy()) continue;
        ++stops;
        const QString name = accessibleNameOf(*at);
        if (!name.isEmpty() && !readsAsAnId(name, *at)) continue;
        QString what = QString::fromLatin1(at->metaObject()->className());
        if (!at->objectName().isEmpty()) what += u'#' + at->objectName();
        // Where it stands: its nearest named ancestors.
        int named = 0;
        for (const QWidget* up = at->parentWidget(); up && named < 2; up = up->parentWidget()) {
            if (up->objectName().isEmpty()) continue;
            what += QStringLiteral(" in ") + QString::fromLatin1(up->metaObject()->className()) + u'#' + up->objectName();
            ++named;
        }
        unnamed << what + QStringLiteral(": \"") + name + u'"';
    }
    if (stops == 0) unnamed << QStringLiteral("no Tab stop at all");
    return unnamed;
}

// The program's shell, a class page, the form builder and a form's fill page, walked Tab stop by
// Tab stop: each control a teacher reaches by Tab has a name a screen reader can read. The class
// has students named in Latin, Chinese and Tamil script; with SK_ROAD_SHOTS naming a folder each
// screen is saved there, to see that the names draw in fonts that have their letters.
class AccessibleNamesRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    AccessibleNamesRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    QString storeClass() {
        const auto created = container().read(classGroupServiceProvider).createClassGroup({.name = "3 Cemerlang"});
        EXPECT_TRUE(created.isSuccess());
        for (const char* name : {"Aina binti Hassan", "陈伟明", "முருகன் செல்வம்", "Lim 林美玲"})
            EXPECT_TRUE(container()
                            .read(studentServiceProvider)
                            .createStudent({.classGroupId = created.value().id, .displayName = QString::fromUtf8(name)})
                            .isSuccess());
        return created.value().id;
    }
    QString storeForm() {
        FormField present = test::fieldWithOptions(FormFieldType::classSelector, R"({"version":3,"fieldType":"attendance"})");
        present.id = "present";
        present.label = "Attendance";
        FormField remark = test::fieldWithOptions(FormFieldType::textInput, "{}");
        remark.id = "remark";
        remark.label = "Remark";
        remark.order = 1;
        const auto stored = container().read(formTemplateServiceProvider)
                                .createFormTemplate({.title = "Morning Register", .fields = {present, remark}});
        EXPECT_TRUE(stored.isSuccess());
        return stored.value().id;
    }
    void settle() {
        for (int turn = 0; turn < 20; ++turn) {
            timers.advanceMilliseconds(100);
            QCoreApplication::processEvents();
        }
    }
    // The screen at `path` once `ready`, walked; what it lacks is named under `path`.
    template <class Ready>
    void walk(ProgramWindow& shown, const QString& path, Ready ready, QStringList& unnamed) {
        if (shown.router.state().location.path != path) shown.router.go(path);
        EXPECT_TRUE(spinUntil([&] { return shown.router.state().location.path == path && ready(); })) << path.toStdString();
        settle();
        // Lists come in one row after another on the desktop's clock; the picture is of them in place.
        spinUntil([&] {
            const auto entries = shown.window.findChildren<ModularListEntry*>();
            return std::none_of(entries.begin(), entries.end(), [](const ModularListEntry* each) { return each->isRunning(); });
        });
        QString step = QStringLiteral("names") + path;
        step.replace(QLatin1Char('/'), QLatin1Char('_'));
        shoot(shown.window, step.toUtf8().constData());
        for (const QString& stop : tabStopsWithoutAName(shown.window)) unnamed << path + QStringLiteral(": ") + stop;
    }
};

TEST_F(AccessibleNamesRoadTest, EveryTabStopOfTheShellAClassPageTheBuilderAndTheFillHasAName) {
    const QString classId = storeClass();
    const QString formId = storeForm();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        QStringList unnamed;
        walk(program, QStringLiteral("/home"), [] { return true; }, unnamed);
        walk(program, "/classes/" + classId, [&] { return shown<ClassDetailScreen>(program) != nullptr; }, unnamed);
        walk(program, "/forms/templates/" + formId + "/edit", [&] { return shown<FormBuilderScreen>(program) != nullptr; },
             unnamed);
        ClassSelectorBlock* block = openForm(program, formId, timers);
        ASSERT_NE(block, nullptr);
        pickTheClass(*block, 4);
        walk(program, "/forms/templates/" + formId, [&] { return block->isVisible(); }, unnamed);
        // The fill page itself reached by the keyboard: its ring shows.
        for (QWidget* at = block->parentWidget(); at; at = at->parentWidget())
            if (auto* page = qobject_cast<QScrollArea*>(at)) {
                page->setFocus(Qt::TabFocusReason);
                shoot(program.window, "names_fill_page_with_the_keyboard");
                break;
            }
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
    });
}

}  // namespace
}  // namespace accessible_names_road_test
}  // namespace sk
