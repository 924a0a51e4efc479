#pragma once

#include "features/builder/builder_basic_info_card.h"
#include "features/builder/builder_layout_options.h"
#include "features/builder/builder_page.h"
#include "features/builder/form_builder_screen_fixture.h"
#include "features/builder/page_artwork_card.h"
#include "support/temp_dir.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace sk::test {

// The keys of an options map.
inline std::set<std::string> keysOf(const Json& options) {
    std::set<std::string> keys;
    for (const auto& [key, value] : options.items()) keys.insert(key);
    return keys;
}

// The teacher's hands on the custom header and footer editors of the builder: the type choices,
// the boxes and the count slider, by mouse or from the keyboard alone.
class BandEditorRoadFixture : public FormBuilderRoadFixture {
protected:
    BandEditorRoadFixture() {
        // A popup list takes a click at once (no double-click guard after it opens).
        doubleClick_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    }
    ~BandEditorRoadFixture() override { QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClick_); }

    // A new form named "Class Report" with one text field, the band switched on with its custom
    // blocks: the band's card, or null when it did not show.
    PageArtworkCard* startCustomBand(BuilderPage& page, PageBand band) {
        type(page.basicInfo()->nameField()->lineEdit(), "Class Report");
        addTextField(page);
        const bool header = band == PageBand::header;
        press(header ? page.layoutOptions()->headerButton() : page.layoutOptions()->footerButton());
        PageArtworkCard* card = header ? page.headerArtwork() : page.footerArtwork();
        if (!card->isVisible()) return nullptr;
        press(card->customButton());
        return card;
    }

    // The entry of `data`: the Down key until it is chosen, or the popup list and a click on it.
    void choose(QComboBox* choice, int data) {
        ASSERT_NE(choice, nullptr);
        const int wanted = choice->findData(data);
        ASSERT_GE(wanted, 0);
        if (byKeyboard()) {
            choice->setFocus(Qt::TabFocusReason);
            for (int press = 0; press < choice->count() && choice->currentIndex() != wanted; ++press) {
                QTest::keyClick(choice, Qt::Key_Down);
                step();
            }
        } else {
            QTest::mouseClick(choice, Qt::LeftButton);
            QAbstractItemView* list = choice->view();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
            step();
            const QPoint item = list->visualRect(choice->model()->index(wanted, 0)).center();
            QTest::mouseMove(list->viewport(), item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
        }
        step();
        EXPECT_EQ(choice->currentIndex(), wanted);
    }
    // Types into a box: clicked into first, or reached from the keyboard.
    void type(QWidget* box, const QString& text) {
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        if (byKeyboard()) {
            box->setFocus(Qt::TabFocusReason);
        } else {
            QTest::mouseClick(box, Qt::LeftButton);
        }
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, text);
        step();
    }
    void type(AppTextField* box, const QString& text) {
        ASSERT_NE(box, nullptr);
        type(box->lineEdit() ? static_cast<QWidget*>(box->lineEdit()) : box->plainTextEdit(), text);
    }
    // The count from 1 to `count`: the Right key, or clicks on the groove right of the handle.
    void showBlocks(QSlider* slider, int count) {
        ASSERT_EQ(slider->value(), 1);
        slider->setFocus(Qt::TabFocusReason);
        for (int more = 1; more < count; ++more) {
            if (byKeyboard()) {
                QTest::keyClick(slider, Qt::Key_Right);
            } else {
                QTest::mouseClick(slider, Qt::LeftButton, {}, grooveEnd(*slider));
            }
            step();
        }
        EXPECT_EQ(slider->value(), count);
    }
    // A point on the groove near its right end, where the ticks below leave it.
    static QPoint grooveEnd(const QSlider& slider) {
        QStyleOptionSlider option;
        option.initFrom(&slider);
        option.orientation = slider.orientation();
        option.minimum = slider.minimum();
        option.maximum = slider.maximum();
        option.sliderPosition = option.sliderValue = slider.value();
        option.tickPosition = slider.tickPosition();
        option.tickInterval = slider.tickInterval();
        option.pageStep = slider.pageStep();
        option.singleStep = slider.singleStep();
        option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        const QRect groove = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
        return {groove.right() - 2, groove.center().y()};
    }
    // A picture file of a crest in the test's folder.
    QString crestFile() {
        const QString path = QString::fromStdString((folder / "crest.png").string());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sunsetPng(600, 400));
        return path;
    }

    TempDir folder;

private:
    int doubleClick_ = 0;
};

}  // namespace sk::test
