#include "ui/fields/body/shared_form_field_card.h"

#include "support/form_field_fixture.h"
#include "ui/fields/body/shared_common_field_card.h"
#include "ui/fields/body/shared_non_data_field_card.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "ui/fields/form_field_ordinal.h"

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace shared_form_field_card_test {
namespace {

struct MovedField {
    const char* name;
    FormFieldType type;
    const char* options;
};

// A card of a shown form body, laid out, as the builder and the fill keep them.
struct ShownCard {
    explicit ShownCard(const MovedField& row) {
        env.setGroups({});
        args.field = test::fieldWithOptions(row.type, row.options);
        args.field.label = QStringLiteral("Question");
        args.field.order = 2;
        args.ordinal = 3;
        args.mode = FieldDisplayMode::builderPreview;
        card = new SharedFormFieldCard(args, host, env.environment, {}, &window);
        (new QVBoxLayout(&window))->addWidget(card);
        window.resize(480, 400);
        window.show();
        settle();
    }
    static void settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString shownNumber() const {
        const FormFieldCardMetaRow* row = card->commonCard() ? card->commonCard()->metaRow()
                                                             : card->nonDataCard()->metaRow();
        return row->ordinalBadge()->text();
    }
    // Every widget the card is made of, in order.
    QList<QPointer<QWidget>> parts() const {
        QList<QPointer<QWidget>> found;
        for (QWidget* part : card->findChildren<QWidget*>()) found << part;
        return found;
    }

    test::FieldInputTestEnvironment env;
    SharedFormFieldHostViews host;
    QWidget window;
    SharedFormFieldCardArgs args;
    SharedFormFieldCard* card;
};

class SharedFormFieldCardRenumbering : public testing::TestWithParam<MovedField> {};

// Fields added or removed above a card only move it: it shows its new number and keeps every
// widget it is made of (the choices of a group would otherwise be made anew).
TEST_P(SharedFormFieldCardRenumbering, AFieldThatOnlyMovedKeepsEveryWidgetAndShowsItsNewNumber) {
    ShownCard shown(GetParam());
    const auto before = shown.parts();
    ASSERT_FALSE(before.isEmpty());

    shown.args.field.order = 5;
    shown.args.ordinal = 6;
    shown.card->setArgs(shown.args);
    ShownCard::settle();
    EXPECT_EQ(shown.parts(), before);
    EXPECT_EQ(shown.shownNumber(), "06");

    shown.args.ordinal = 12;
    shown.card->setOrdinal(12);
    ShownCard::settle();
    EXPECT_EQ(shown.parts(), before);
    EXPECT_EQ(shown.shownNumber(), "12");

    // A changed field is shown anew where it must be.
    shown.args.field.label = QStringLiteral("Another question");
    shown.args.field.options = Json::parse(R"({"choices": ["Yes", "No", "Maybe"]})");
    shown.card->setArgs(shown.args);
    ShownCard::settle();
    EXPECT_NE(shown.parts(), before);
    EXPECT_EQ(shown.shownNumber(), "12") << "the number the host gave";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SharedFormFieldCardRenumbering,
    testing::Values(MovedField{"RadioGroup", FormFieldType::radioGroup, R"({"choices": ["Yes", "No"]})"},
                    MovedField{"CheckboxGroup", FormFieldType::checkboxGroup, R"({"choices": ["Yes", "No"]})"},
                    MovedField{"Dropdown", FormFieldType::dropdown, R"({"choices": ["Yes", "No"]})"},
                    MovedField{"SectionHeader", FormFieldType::sectionHeader, "{}"},
                    MovedField{"Divider", FormFieldType::divider, R"({"thickness": 1.0})"}),
    [](const testing::TestParamInfo<MovedField>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace shared_form_field_card_test
}  // namespace sk
