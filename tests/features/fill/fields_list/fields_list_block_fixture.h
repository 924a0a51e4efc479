/*
 * Hosts a fields list block on a visible, active page so that tests can drive it with real key
 * presses. The function show parses the options, creates the block with callbacks that record each
 * change, and places it in a scroll area; the helpers then move the focus and read what the table
 * displays. Values and options are recorded in separate lists, which lets a test check that one
 * kind of change was sent and the other was not. The helpers need show to have run first.
 */
#pragma once

#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/focused_keys.h"
#include "features/fill/fields_list/fields_list_block.h"
#include "ui/fields/field_input_test_environment.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace sk::test {

// A fields list block of field "fl" in a scrolling page of its own, its values and options kept
// as a host would keep them: every value it sends is handed back to it.
class FieldsListBlockFixture : public FocusedKeys {
protected:
    FieldsListBlock& show(const char* options, FieldDisplayMode mode, std::optional<Json> value = std::nullopt,
                          int width = 560) {
        field.id = QStringLiteral("fl");
        field.type = FormFieldType::fieldsList;
        field.label = QStringLiteral("Checklist");
        field.options = Json::parse(options);
        FieldsListBlockCallbacks callbacks;
        callbacks.onChanged = [this](const Json& next) {
            changes.push_back(next);
            // Starts from the block's current inputs, so handing back the new value keeps options
            // that were changed meanwhile.
            FieldsListBlockInputs inputs = block->controller().inputs();
            inputs.value = next;
            block->setInputs(std::move(inputs));
        };
        callbacks.onOptionsChanged = [this](const Json& next) {
            optionChanges.push_back(next);
            FieldsListBlockInputs inputs = block->controller().inputs();
            // Only the block's copy of the field changes; the fixture's own field keeps the
            // options that were passed to show.
            inputs.field.options = next;
            block->setInputs(std::move(inputs));
        };
        block = new FieldsListBlock(FieldsListBlockInputs{field, std::move(value), mode, record, 2}, std::move(callbacks),
                                    env.environment);
        // On a second call this destroys the old page together with its block, while block already
        // points to the new one. The recorded changes are not cleared.
        page = std::make_unique<QScrollArea>();
        page->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* column = new QVBoxLayout(inner);
        column->addWidget(block);
        column->addStretch(1);
        page->setWidget(inner);
        page->resize(width, 640);
        page->show();
        // Qt gives keyboard focus only within the active window, and press and type fail without a
        // focused widget.
        QApplication::setActiveWindow(page.get());
        QCoreApplication::processEvents();
        return *block;
    }

    ClassSelectorStudentTableView& table() { return *block->table(); }
    ClassSelectorStudentTableModel& model() { return block->tableModel(); }
    // The focus on a row's label in the table.
    void focusLabel(int row) {
        table().setFocus(Qt::TabFocusReason);
        // The current index is set after the focus, so the row asked for is the current one
        // whatever the table does on receiving focus.
        table().setCurrentIndex(model().index(row, ClassSelectorStudentTableModel::nameColumn));
        QCoreApplication::processEvents();
    }
    QString numberShown(int row) { return model().index(row, 0).data().toString(); }
    QString labelShown(int row) { return model().index(row, 1).data().toString(); }
    // Needs at least one recorded change, as back() on an empty vector is undefined.
    const Json& lastChange() const { return changes.back(); }

    FieldInputTestEnvironment env;
    FormField field;
    // Stays empty unless a test sets it before show, and the block then has no record.
    std::optional<QString> record;
    std::unique_ptr<QScrollArea> page;
    FieldsListBlock* block = nullptr;
    std::vector<Json> changes;
    std::vector<Json> optionChanges;
};

}  // namespace sk::test
