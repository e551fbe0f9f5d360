/*
 * Checks the address field, a text that shows a grey label on screen while it is empty. The tests
 * follow it through typing in the shared editor, drawing for screen and for final output, storing
 * and loading, and taking over values offered for a side, category and address type. The frame's
 * width depends on whether the label or the text is showing, so many checks compare widths. For
 * loading, a real field is stored, keys of its archive are removed or replaced, and a second field
 * reads the result. The editor is one object shared by the fields, so an editing session that is
 * started is ended in the same test.
 */
#include "../foundation/PDFTools.h"
#include "ArchiveRoundTrip.h"
#include "SimpleTextTestObjects.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CAddressFormat.h"
#include "kernel/model/CFTAAddressText.h"
#include "kernel/model/CFTComponentFactory.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/FontManager.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace SimpleTextTestObjects;

namespace {

const CDDString kSimpleText(QStringLiteral("Simple text"));

// The defaults are only lent to the field; callers declare them first so that they are destroyed
// after it.
std::unique_ptr<CFTAAddressText> clickedField(const CFTComponent* defaults)
{
    return std::make_unique<CFTAAddressText>(30, 40, tcSimpleText, &kSimpleText, defaults);
}

// The archive of a field with some keys taken out and others put in.
CDDArchive fieldArchive(const std::vector<const char*>& removed, const std::function<void(CDDArchive&)>& add = {})
{
    CFTAAddressText field(0, 0, tcName, &kSimpleText, nullptr);
    CDDArchive archive = storedComponent(field);
    // Removal comes before adding, so a key can be taken out here and put back with another value,
    // as the tests do with the field mode and the category.
    for (const char* key : removed)
        archive.GetDictionary()->erase(QString::fromLatin1(key));
    // The default is an empty function, and calling that would throw.
    if (add)
        add(archive);
    return archive;
}

} // namespace

TEST(AddressText, AClickedFieldShowsItsGreyLabelAndIsAsWideAsIt)
{
    const auto defaults = newDefaults();
    const auto field = clickedField(defaults.get());
    EXPECT_EQ(field->getClassID(), ciAddressText);
    EXPECT_EQ(field->getType(), ctAddressText);
    EXPECT_EQ(field->GetTextCategory(), tcSimpleText);
    EXPECT_EQ(field->getLabel().getString(), QStringLiteral("Simple text"));
    ASSERT_NE(field->getLabel().getTextColor(), nullptr);
    EXPECT_EQ(*field->getLabel().getTextColor(), CDDColor(0.48f, 0.48f, 0.48f, 1.0f));
    EXPECT_TRUE(field->GetText()->isEmpty());
    // The label's widest line plus one point.
    const auto& lines = const_cast<CDDText&>(field->getLabel()).layoutManager().lineFragments();
    // With a single line the first fragment is also the widest; the assertion keeps front() from
    // being called on an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(field->GetSizeX(), lines.front().usedRect.width() + 1, 1e-4);
    EXPECT_EQ(field->getMode(), fdWhenFilled);
    EXPECT_TRUE(field->GetToFrom());
    EXPECT_TRUE(field->IsPreferredAddress());
    EXPECT_EQ(int(field->GetAddressType()), 1);
}

TEST(AddressText, TypingReplacesTheLabelAndEmptyingBringsItBack)
{
    const auto defaults = newDefaults();
    const auto field = clickedField(defaults.get());
    // Taken before editing starts, as the reference for the width during typing and after the text
    // is emptied.
    const double labelWidth = field->GetSizeX();
    EditingDriver canvas(field.get());
    field->startEditText(nullptr, &canvas);
    EXPECT_TRUE(field->isTouched());
    EXPECT_TRUE(CDDText::sharedEditor().isAddressFieldEditor());
    // An untouched empty field in the same mode answers false to this, as PresenceByFieldMode
    // shows; being edited is enough to make it present.
    EXPECT_TRUE(field->isEnabled(false));

    CDDText::sharedEditor().insertText(QStringLiteral("A"));
    // The first character keeps the label's width.
    EXPECT_DOUBLE_EQ(field->GetSizeX(), labelWidth);
    CDDText::sharedEditor().insertText(QStringLiteral(" much longer line than the label"));
    // Once the text is wider than the label, the frame follows the text's container instead.
    EXPECT_NEAR(field->GetSizeX(), field->GetText()->getContSizeX(), 1e-4);
    EXPECT_GT(field->GetSizeX(), labelWidth);

    CDDText::sharedEditor().selectAll();
    CDDText::sharedEditor().deleteSelection();
    field->endEditText();
    EXPECT_TRUE(field->GetText()->isEmpty());
    // Emptying the field only marks the frame as needing a new width; the fitting is left to the
    // next drawing.
    EXPECT_TRUE(field->needsAutoExpand());
    // The next drawing fits the frame to the label again.
    const QByteArray screen = pdfOf(*field, false);
    // Drawing is not free of side effects here: it has set the frame back to the label's width and
    // cleared the mark.
    EXPECT_FALSE(field->needsAutoExpand());
    EXPECT_NEAR(field->GetSizeX(), labelWidth, 1e-4);
    // The width checks above need no tools, so only the reading of the PDF depends on them instead
    // of skipping the whole test.
    if (PDFTools::available())
        EXPECT_EQ(PDFTools::text(screen).simplified(), QStringLiteral("Simple text"));
}

TEST(AddressText, AnEmptyFieldDrawsNothingInFinalOutput)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils missing";
    const auto defaults = newDefaults();
    const auto field = clickedField(defaults.get());
    EXPECT_EQ(PDFTools::text(pdfOf(*field, true)).simplified(), QString());
    // The second argument of pdfOf separates final output from the screen, and the label belongs
    // to the screen alone. simplified() removes the line and page breaks that text extraction
    // adds.
    EXPECT_EQ(PDFTools::text(pdfOf(*field, false)).simplified(), QStringLiteral("Simple text"));
    field->SetString(CDDString(QStringLiteral("Filled in")));
    EXPECT_EQ(PDFTools::text(pdfOf(*field, true)).simplified(), QStringLiteral("Filled in"));
}

TEST(AddressText, LoadingReadsTheFieldModeFromTheOlderKeyFirst)
{
    struct Case {
        const char* name;
        bool withEnabled;
        // An empty optional stands for a missing "Field Mode" key, which is not the same as a
        // stored 0.
        std::optional<int> mode;
        fieldMode expected;
    };
    // A stored mode of 0 has two outcomes: alone it means fdNever, but with "Enabled" false beside
    // it the older key decides and the result is fdWhenFilled. With neither key the field also
    // ends as fdWhenFilled.
    const Case cases[] = {
        { "Enabled false and mode 0", true, 0, fdWhenFilled },
        { "only mode 1", false, 1, fdAlways },
        { "only mode 0", false, 0, fdNever },
        { "neither", false, std::nullopt, fdWhenFilled },
    };
    for (const Case& c : cases) {
        // The stored field writes its own mode, which has to go first so that each row alone
        // decides which keys are there.
        const CDDArchive archive = fieldArchive({ "Field Mode" }, [&](CDDArchive& a) {
            if (c.withEnabled)
                a.SetData("Enabled", false);
            if (c.mode)
                a.SetData("Field Mode", *c.mode);
        });
        CFTAAddressText loaded(nullptr);
        // Starting from fdAlways means that fdWhenFilled or fdNever can only come from loading,
        // not from a value left untouched.
        loaded.setMode(fdAlways);
        loaded.Serialize(readerOver(archive), nullptr);
        EXPECT_EQ(loaded.getMode(), c.expected) << c.name;
    }
}

TEST(AddressText, LoadingIgnoresCategoryMinusOneAndSuppliesTheDefaultLabel)
{
    const auto defaults = newDefaults();
    const CDDArchive archive = fieldArchive({ "Label", "Text Category" }, [](CDDArchive& a) {
        a.SetData("Text Category", -1);
    });
    CFTAAddressText loaded(defaults.get());
    // Set before loading, so that the stored -1 has a category to leave alone; the archived field
    // itself was made with tcName.
    loaded.SetTextCategory(tcCompany, nullptr);
    loaded.Serialize(readerOver(archive), nullptr);
    EXPECT_EQ(loaded.GetTextCategory(), tcCompany);
    EXPECT_EQ(loaded.getLabel().getString(), QStringLiteral("TextLabel"));
    EXPECT_EQ(*loaded.getLabel().getTextColor(), CDDColor(0.48f, 0.48f, 0.48f, 1.0f));
    // The loaded field has no text, so its frame takes the width of the label that was supplied.
    EXPECT_NEAR(loaded.GetSizeX(), const_cast<CDDText&>(loaded.getLabel()).getContSizeX(), 1e-4);
}

TEST(AddressText, StoresEveryKeyAndReopensWhole)
{
    const auto defaults = newDefaults();
    // The values here and below differ from those of a freshly clicked field, which has type 1,
    // mode fdWhenFilled and both flags true, so a key that was not stored or not read would show
    // up as its default.
    CFTAAddressText field(true, tcCompany, addressType(3), &kSimpleText, defaults.get());
    field.SetString(CDDString(QStringLiteral("Quorvane")));
    field.setMode(fdAlways);
    field.SetToFrom(false);
    field.SetPreferredAddress(false);
    CDDArchive archive = storedComponent(field);
    // The component returned belongs to the caller, hence the unique_ptr; the cast below proves
    // that the archive alone was enough to choose the right class.
    std::unique_ptr<CFTComponent> loaded(
        CFTComponent::SerializeFromArchive(readerOver(archive), nullptr, defaults.get()));
    auto* copy = dynamic_cast<CFTAAddressText*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText()->getString(), QStringLiteral("Quorvane"));
    EXPECT_EQ(copy->GetTextCategory(), tcCompany);
    EXPECT_EQ(int(copy->GetAddressType()), 3);
    EXPECT_EQ(copy->getMode(), fdAlways);
    EXPECT_FALSE(copy->GetToFrom());
    EXPECT_FALSE(copy->IsPreferredAddress());
    EXPECT_EQ(copy->getLabel().getString(), QStringLiteral("Simple text"));
}

TEST(AddressText, ALegacyLinkedTextIsReadButKeptNowhere)
{
    CFTAAddressText linked(0, 0, tcName, &kSimpleText, nullptr);
    // The linked text is a whole stored component nested under a single key of the outer field's
    // archive.
    CDDArchive archive = fieldArchive({}, [&](CDDArchive& a) { a.SetData("Linked Text", storedComponent(linked)); });
    std::vector<CFTComponent*> list;
    CFTAAddressText loaded(nullptr);
    loaded.Serialize(readerOver(archive), &list);
    // Nothing joins the page; the leak checker sees the text deleted.
    EXPECT_TRUE(list.empty());
}

TEST(AddressText, PresenceByFieldMode)
{
    CFTAAddressText field(0, 0, tcName, &kSimpleText, nullptr);
    // In the starting mode, fdWhenFilled, the argument decides for an empty field: false counts it
    // as absent, true as present. Text makes it present either way.
    EXPECT_FALSE(field.isEnabled(false));
    EXPECT_TRUE(field.isEnabled(true));
    field.SetString(CDDString(QStringLiteral("x")));
    EXPECT_TRUE(field.isEnabled(false));
    field.setMode(fdNever);
    // The other two modes override both content and argument: fdNever refuses a filled field even
    // with true, and fdAlways accepts an empty one even with false.
    EXPECT_FALSE(field.isEnabled(true));
    field.setMode(fdAlways);
    field.SetString(CDDString());
    EXPECT_TRUE(field.isEnabled(false));
}

TEST(AddressText, OnlyTheMatchingFieldTakesAnOfferedValue)
{
    const CDDString value(QStringLiteral("Jane Roe"));
    struct Case {
        bool toFrom;
        textCategory category;
        int type;
        bool takes;
    };
    // The field is on side true, with tcName and type 1. Each refused row differs from that in
    // exactly one value, so each of the three conditions is tested by itself.
    const Case cases[] = {
        { true, tcName, 1, true },
        { true, tcCompany, 1, false },
        { false, tcName, 1, false },
        { true, tcName, 2, false },
    };
    for (const Case& c : cases) {
        CFTAAddressText field(true, tcName, addressType(1), nullptr, nullptr);
        field.SetString(c.toFrom, c.category, addressType(c.type), value, tcNone, false);
        EXPECT_EQ(field.GetText()->getString() == value.getData(), c.takes) << c.category << c.type << c.toFrom;
    }
}

TEST(AddressText, TheGapAfterAFieldFollowsTheFormatsSpacingStyle)
{
    const auto defaults = newDefaults();
    CFTAAddressText field(true, textCategory(14), addressType(1), nullptr, defaults.get());
    const QFontMetricsF metrics(*field.GetFont(nullptr));
    // The container's inset counts twice, for its left and right side, and is subtracted from the
    // width of the space characters to give the expected gap.
    const double padding = 2 * field.GetText()->getContOffsetX();
    struct Case {
        const char* code;
        int style;
        const char* gap;
    };
    const Case cases[] = { { "ca", 2, "  " }, { "de", 1, " " }, { nullptr, 1, " " } };
    for (const Case& c : cases) {
        // A row without a code uses a format made without a country, which is expected to give
        // style 1 with a single space, like "de".
        const CAddressFormat format = c.code ? CAddressFormat(CDDString(QString::fromLatin1(c.code))) : CAddressFormat();
        field.setFormat(&format, 0);
        EXPECT_EQ(field.addressStyle(), c.style) << (c.code ? c.code : "none");
        EXPECT_NEAR(field.GetPaddedRightSizeX(), field.GetText()->getSpaceXSpacing(c.gap) - padding, 1e-9);
    }
    // Two spaces are wider than one.
    const CAddressFormat canada(CDDString(QStringLiteral("ca")));
    field.setFormat(&canada, 0);
    const double two = field.GetPaddedRightSizeX();
    // The format is still the Canadian one, so the gap narrows through the category alone: 14 is
    // given two spaces and tcName fewer.
    field.SetTextCategory(tcName, nullptr);
    EXPECT_GT(two, field.GetPaddedRightSizeX());
    // A field of the other side always takes style 1.
    field.SetToFrom(false);
    field.setFormat(&canada, 0);
    EXPECT_EQ(field.addressStyle(), 1);
}

TEST(AddressText, FontSizeChangesTheLabelAndTheTextAlike)
{
    const auto defaults = newDefaults();
    const auto field = clickedField(defaults.get());
    const double before = field->GetSizeX();
    const double labelSize = field->getLabel().GetFont(nullptr)->pointSizeF();
    // The two calls together must add 6 and not 12: the one without a font manager is expected to
    // change nothing.
    field->ChangeFontSize(nullptr, 6);
    field->ChangeFontSize(&FontManager::sharedFontManager(), 6);
    EXPECT_DOUBLE_EQ(field->getLabel().GetFont(nullptr)->pointSizeF(), labelSize + 6);
    // The text is compared with the label's old size, so this also requires that both started out
    // equal.
    EXPECT_DOUBLE_EQ(field->GetFont(nullptr)->pointSizeF(), labelSize + 6);
    // The field is empty, so its frame has grown with the larger label.
    EXPECT_GT(field->GetSizeX(), before);
}

TEST(AddressText, TheFactoryMakesIt)
{
    const auto defaults = newDefaults();
    std::unique_ptr<CFTComponent> made(CFTComponentFactory::create(ciAddressText, defaults.get()));
    ASSERT_NE(dynamic_cast<CFTAAddressText*>(made.get()), nullptr);
    EXPECT_EQ(made->getClassID(), ciAddressText);
}
