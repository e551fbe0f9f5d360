/*
 * Checks that a smart field builds its visible text by putting a value into a format string, and
 * that the default text settings can be reset. The field's category picks the first format,
 * SetDataFormat replaces it, and a value set afterwards is shown through it. A design element can
 * supply that value to the fields it holds. The category and the format, not the shown text, are
 * what the archive test follows through storing and loading.
 */
#include "ArchiveRoundTrip.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CFTDefComponentText.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTComponentFactory.h"
#include "kernel/model/CFTSmartField.h"

#include <gtest/gtest.h>

TEST(SmartField, TheCategoryGivesTheDefaultFormat)
{
    struct Case {
        int category;
        const char* format;
    };
    // Only 131 and 132 bring a format of their own. The other categories, even the arbitrary 7,
    // start with an empty one but are still kept as given.
    const Case cases[] = { { 131, "#P" }, { 132, "#c" }, { 129, "" }, { 133, "" }, { 7, "" } };
    for (const Case& c : cases) {
        CFTSmartField field(0, 0, nullptr, textCategory(c.category));
        EXPECT_EQ(field.GetDataFormat().getData(), QString::fromLatin1(c.format)) << c.category;
        EXPECT_EQ(int(field.GetTextCategory()), c.category);
    }
    CFTSmartField empty(nullptr);
    EXPECT_EQ(int(empty.GetTextCategory()), -1);
    EXPECT_EQ(empty.getClassID(), ciSmartField);
    EXPECT_EQ(empty.getType(), ctSmartField);
}

TEST(SmartField, ShowsItsValueThroughItsFormat)
{
    CFTSmartField field(10, 10, nullptr, tcPageNumber);
    CDDVariant value(2);
    value.SetIntValues(2, 3);
    field.SetValue(value);
    EXPECT_EQ(field.GetText()->getString(), QStringLiteral("2"));
    field.SetDataFormat(CDDString(QStringLiteral("#P of #C")));
    // The value is set again after the format changed. #P takes the first integer and #C the
    // second, so 2 and 3 give "2 of 3".
    field.SetValue(value, true);
    EXPECT_EQ(field.GetText()->getString(), QStringLiteral("2 of 3"));
    EXPECT_EQ(field.getValue().getIntValue2(), 3);
    // The field is not edited in place.
    field.startEditText(nullptr, nullptr);
    EXPECT_FALSE(field.isEditing());
}

TEST(SmartField, TheDesignElementGivesItsFieldsTheirPage)
{
    CFTCDDocument element;
    auto* page = new CFTSmartField(10, 10, nullptr, tcPageNumber);
    auto* count = new CFTSmartField(10, 40, nullptr, tcPageCount);
    element.AddObject(page, 0, false, false, 0, nullptr);
    element.AddObject(count, 0, true, false, 0, nullptr);
    count->SetDataFormat(CDDString(QStringLiteral("of #c")));
    // With false the fields get real numbers: "#P" becomes "1" and "of #c" becomes "of 1". With
    // true the page field shows the placeholder "<P>" instead.
    element.validateObjectsValue(false);
    EXPECT_EQ(page->GetText()->getString(), QStringLiteral("1"));
    EXPECT_EQ(count->GetText()->getString(), QStringLiteral("of 1"));
    element.validateObjectsValue(true);
    EXPECT_EQ(page->GetText()->getString(), QStringLiteral("<P>"));
}

TEST(SmartField, ArchiveKeepsCategoryAndFormat)
{
    CFTSmartField field(10, 10, nullptr, tcDateTime);
    field.SetDataFormat(CDDString(QStringLiteral("%x")));
    CDDArchive archive = storedComponent(field);
    EXPECT_EQ(archive.GetValue("Class ID").toString(), QStringLiteral("Smart Field"));
    // Loading goes through the base class, so the stored class ID has to lead to the right type;
    // the cast below confirms it.
    std::unique_ptr<CFTComponent> loaded(CFTComponent::SerializeFromArchive(readerOver(archive), nullptr, nullptr));
    auto* copy = dynamic_cast<CFTSmartField*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTextCategory(), tcDateTime);
    EXPECT_EQ(copy->GetDataFormat().getData(), QStringLiteral("%x"));
}

TEST(DefaultTextSettings, InitStartsFromAFreshText)
{
    CFTDefComponentText defaults;
    defaults.Init();
    defaults.setKerning(3);
    defaults.raiseBaseline();
    defaults.GetText()->setString(QStringLiteral("typed before"));
    defaults.Init();
    const CDDText* text = defaults.GetText();
    EXPECT_TRUE(text->isEmpty());
    EXPECT_FLOAT_EQ(text->getKerning(), 0.0f);
    EXPECT_FLOAT_EQ(text->getBaseline(), 0.0f);
    ASSERT_NE(text->GetFont(nullptr), nullptr);
    EXPECT_EQ(*text->GetFont(nullptr), CAEnvironment::defaultFont());
    // Two design elements never share a text storage.
    CFTDefComponentText other;
    other.Init();
    other.GetText()->setString(QStringLiteral("other"));
    EXPECT_TRUE(defaults.GetText()->isEmpty());
}
