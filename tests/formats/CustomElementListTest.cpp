/*
 * Checks custom design elements and the list that holds them. An element keeps its values in a
 * dictionary whose keys depend on its shape, and the list stores its elements in the preferences
 * and loads them back. Tests that touch stored settings hold a CleanUserSettings for their whole
 * run, and the loading test also writes the user settings file, because its contents decide
 * whether the stored list is read.
 */
#include "FormatsTestResources.h"
#include "formats/CCDCustomElementList.h"
#include "formats/FormatsEnvironment.h"
#include "kernel/foundation/PropertyList.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using TestSupport::LogCapture;

// Follows one element through both shapes: each shape has its own diameter keys, so a value set
// for one is not seen by the other.
TEST(CustomElement, ReadsByItsKind)
{
    const auto element = CCDCustomElement::elementWithName("Round");
    EXPECT_EQ(element->dictionary().size(), 1);
    EXPECT_FALSE(element->isRectangular());
    for (double v : {element->width(), element->height(), element->outerDiameter(), element->innerDiameter(),
                     element->holeDiameter(), element->cornerRadius()})
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(element->units(), 0);
    EXPECT_FALSE(element->isEllipse());

    element->setRectangular(true);
    EXPECT_EQ(element->dictionary().value("Rectangular").toString(), "1");
    element->setOuterDiameter(80);
    element->setHoleDiameter(20);
    element->setCornerRadius(4);
    EXPECT_EQ(element->dictionary().value("RectOuterDiameter").toDouble(), 80.0);
    EXPECT_EQ(element->dictionary().value("RectHoleDiameter").toDouble(), 20.0);
    EXPECT_EQ(element->cornerRadius(), 4.0);

    // Turning the flag off removes the key instead of storing a zero. The radius of 4 set above
    // then reads as 0, since a circle has no corners.
    element->setRectangular(false);
    EXPECT_FALSE(element->dictionary().contains("Rectangular"));
    EXPECT_EQ(element->outerDiameter(), 0.0);   // now read from "CircOuterDiameter"
    EXPECT_EQ(element->cornerRadius(), 0.0);
    element->setOuterDiameter(117);
    // A circle takes both its width and height from the outer diameter.
    EXPECT_EQ(element->width(), 117.0);
    EXPECT_EQ(element->height(), 117.0);
    EXPECT_EQ(element->dictionary().value("CircOuterDiameter").toDouble(), 117.0);

    element->setEllipse(true);
    EXPECT_TRUE(element->isEllipse());
    element->setUnits(1);
    EXPECT_EQ(element->units(), 1);
}

TEST(CustomElement, ValidOuterDiameter)
{
    auto card = CCDCustomElement::elementWithName("Card");
    card->setRectangular(true);
    card->setWidth(85);
    card->setHeight(55);
    // The outer diameter must lie strictly between the sides: with 85 by 55, 80 passes, while 50
    // and 90 fall outside and the limits 55 and 85 themselves fail.
    const struct {
        double outer;
        bool valid;
    } cases[] = {{80, true}, {50, false}, {90, false}, {55, false}, {85, false}};
    for (const auto& c : cases) {
        card->setOuterDiameter(c.outer);
        EXPECT_EQ(card->hasValidOuterDiameter(), c.valid) << c.outer;
    }
    auto disc = CCDCustomElement::elementWithName("Disc");
    disc->setOuterDiameter(40);
    // For a circle the hole must be smaller than the disc, so 40 in 40 fails and 15 in 40 passes.
    disc->setHoleDiameter(40);
    EXPECT_FALSE(disc->hasValidOuterDiameter());
    disc->setHoleDiameter(15);
    EXPECT_TRUE(disc->hasValidOuterDiameter());
}

TEST(CustomElementList, IndexChecksLogAndChangeNothing)
{
    CleanUserSettings clean;
    CCDCustomElementList list;
    list.insertElement(CCDCustomElement::elementWithName("A"), 0);
    list.insertElement(CCDCustomElement::elementWithName("C"), 1);   // equal to the count: appends
    // Inserting at 1 moves C to index 2, giving A, B, C.
    list.insertElement(CCDCustomElement::elementWithName("B"), 1);
    {
        LogCapture log;
        list.insertElement(CCDCustomElement::elementWithName("X"), 5);
        list.removeElementAtIndex(3);
        list.replaceElement(CCDCustomElement::elementWithName("X"), 3);
        list.insertElement(CCDCustomElement::elementWithName("X"), -1);
        EXPECT_TRUE(log.contains("CCDCustomElementList(insertElement:atIndex:): Invalid index=5; (count=3)"));
        EXPECT_TRUE(log.contains("CCDCustomElementList(removeElementAtIndex:): Invalid index=3; (count=3)"));
        EXPECT_TRUE(log.contains("CCDCustomElementList(replaceElement:atIndex:): Invalid index=3; (count=3)"));
    }
    // A count of 3 also shows that the insertion at -1, whose message is not checked, added
    // nothing.
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.elementAtIndex(1)->name(), "B");
    EXPECT_FALSE(list.elementAtIndex(3));
    EXPECT_FALSE(list.elementAtIndex(-1));
    EXPECT_EQ(list.elementWithName("C"), list.elementAtIndex(2));
    // Names match by case.
    EXPECT_FALSE(list.elementWithName("c"));
    list.replaceElement(CCDCustomElement::elementWithName("D"), 2);
    // Replacing C gives A, B, D; removing A then moves D down to index 1.
    list.removeElementAtIndex(0);
    EXPECT_EQ(list.elementAtIndex(1)->name(), "D");
}

TEST(CustomElementList, StoreLoadAndTheMoveToSizePresets)
{
    CleanUserSettings clean;
    CCDCustomElementList list;
    auto card = CCDCustomElement::elementWithName("Card");
    card->setRectangular(true);
    card->setWidth(85);
    card->setEllipse(true);
    list.insertElement(card, 0);
    list.insertElement(CCDCustomElement::elementWithName("Disc"), 1);
    list.store();

    CCDCustomElementList loaded;
    loaded.load();
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_EQ(loaded.elementAtIndex(0)->width(), 85.0);
    EXPECT_TRUE(loaded.elementAtIndex(0)->isRectangular());
    EXPECT_TRUE(loaded.elementAtIndex(0)->isEllipse());
    EXPECT_EQ(loaded.elementAtIndex(1)->name(), "Disc");

    // Once the user's size presets exist, the list no longer reads its store.
    const QString path = formatsUserSettingsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The key's presence is enough, even with an empty list as its value.
    ASSERT_TRUE(writePropertyListFile(path, {{"UserSizePresets", QVariantList()}}));
    loaded.load();
    EXPECT_EQ(loaded.count(), 0);
    ASSERT_TRUE(writePropertyListFile(path, {{"Other", 1}}));
    loaded.load();
    // Both elements return once the key is gone, so the load that came up empty left the stored
    // list in place.
    EXPECT_EQ(loaded.count(), 2);

    loaded.remove();
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_FALSE(formatsPreference("CustomDesignElementList").isValid());
    // The first list still holds its two elements here; loading from the removed store empties it.
    list.load();
    EXPECT_EQ(list.count(), 0);
}
