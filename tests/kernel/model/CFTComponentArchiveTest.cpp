#include "ModelTestObjects.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTComponentFactory.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Writes one component into a fresh storing archive; the archive's dictionary is what the tests
// inspect or load from.
CDDArchive stored(CFTComponent& c)
{
    CDDArchive archive(true, ptOrdinary);
    c.Serialize(archive, nullptr);
    return archive;
}

CDDArchive reader(const CDDArchive& storedArchive)
{
    CDDArchive archive(false, ptOrdinary);
    archive.Attach(storedArchive.GetDictionary());
    return archive;
}

// Builds the smallest entry that can be loaded: a class name and nothing else, so that every other
// value has to come from the loading defaults.
CDDArchive withClass(const char* name)
{
    CDDArchive archive(true, ptOrdinary);
    archive.SetValue("Class ID", ArchiveValue::string(QString::fromLatin1(name)));
    return archive;
}

// SerializeFromArchive returns an object the caller owns, or null when none could be made. The
// null list means the object is not appended anywhere, so the unique_ptr is its only owner.
std::unique_ptr<CFTComponent> load(const CDDArchive& storedArchive, CFTComponent* defaults = nullptr)
{
    return std::unique_ptr<CFTComponent>(CFTComponent::SerializeFromArchive(reader(storedArchive), nullptr, defaults));
}

// The member is built before each test body and destroyed after it, so the creators are in place
// for as long as a test loads anything.
class ComponentArchive : public ::testing::Test {
protected:
    FactoryStandIns standIns;
};

} // namespace

TEST_F(ComponentArchive, CommonKeysSurviveARoundTrip)
{
    ModelComponent original(20, 12.5, 7.25, 40, 30);
    original.SetAngle(0.5);
    original.setFlipX(true);
    const CDDColor red(1, 0, 0, 1), blue(0, 0, 1, 0.5f), green(0, 1, 0, 1);
    original.SetFillColor(&red);
    original.SetHasShadow(true);
    original.SetShadowOffset(3, -4);
    original.SetShadowBlurRadius(6);
    original.SetShadowColor(&blue);
    original.SetStroked(true);
    original.SetStrokeColor(&green);
    original.SetLineWidth(2.5);
    original.SetLineStyle(lineStyle(3));
    original.SetWrapType(twRight);
    original.SetInset(4);
    original.SetGradientAngle(1.25);
    original.SetGradientOffset(0.25);
    original.SetGradientRadialAngle(0.75);
    original.SetGradientRadialOffset(0.125);
    original.SetGradientRadius(0.3);
    original.SetGradientWidth(8);
    // The values above are chosen to differ from a new component's, so that a key lost on the way
    // shows up as a difference.
    original.SetFillingType(fiRadialGradient);

    const CDDArchive first = stored(original);
    EXPECT_EQ(first.GetValue("Class ID").toString(), "Filled Square Field");
    std::unique_ptr<CFTComponent> copy = load(first);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetOriginX(), 12.5);
    EXPECT_EQ(copy->GetSizeY(), 30);
    EXPECT_TRUE(copy->HasShadow());
    EXPECT_DOUBLE_EQ(copy->GetShadowOffsetY(), -4);
    EXPECT_EQ(copy->GetWrapType(), twRight);
    EXPECT_EQ(copy->GetFillingType(), fiRadialGradient);
    const CDDArchive second = stored(*copy);
    // Storing the copy again and comparing whole dictionaries also covers the keys that have no
    // check of their own above.
    EXPECT_EQ(*first.GetDictionary(), *second.GetDictionary());
}

TEST_F(ComponentArchive, ShadowKeysFollowTheShadowFlag)
{
    ModelComponent plain;
    const CDDArchive archive = stored(plain);
    for (const char* key :
        { "Shadow Horizontal Offset", "Shadow Vertical Offset", "Shadow Blur Radius", "Shadow Color" })
        EXPECT_TRUE(archive.GetValue(key).isNone()) << key;

    ModelComponent shadowed;
    // The shadow is on beforehand, so loading an archive without shadow keys has to remove it, not
    // merely leave it unset.
    shadowed.SetHasShadow(true);
    shadowed.Serialize(reader(archive), nullptr);
    EXPECT_FALSE(shadowed.hasShadowField());

    // Only the horizontal offset: the rest starts from a new shadow's values
    // and the colour default.
    CDDArchive partial = stored(plain);
    partial.SetData("Shadow Horizontal Offset", 2.0);
    ModelComponent target;
    target.Serialize(reader(partial), nullptr);
    // An untouched shadow supplies the expected values, so the test does not repeat its numbers.
    const CDDShadow fresh;
    EXPECT_TRUE(target.HasShadow());
    EXPECT_DOUBLE_EQ(target.GetShadowOffsetX(), 2.0);
    EXPECT_DOUBLE_EQ(target.GetShadowOffsetY(), fresh.getShadowOffsetY());
    EXPECT_DOUBLE_EQ(target.GetShadowBlurRadius(), fresh.getShadowBlurRadius());
    EXPECT_EQ(*target.GetShadowColor(), CDDColor());
}

TEST_F(ComponentArchive, StoredGradientRadiusIsReadAsStored)
{
    CDDArchive archive = withClass("Filled Square Field");
    // The stored number is a percentage and the getter answers a fraction: 50 is read as 0.5.
    // Scaling it again while loading would spoil existing archives.
    archive.SetData("Gradient Radius", 50.0);
    std::unique_ptr<CFTComponent> c = load(archive);
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->GetGradientRadius(), 0.5);
}

TEST_F(ComponentArchive, MissingBoundsGiveAnEmptyFrameAtTheConstructorsOrigin)
{
    // The size of 70 × 80 must not survive: without stored bounds the extent becomes 0, and only
    // the origin (5, 6) is kept.
    ModelComponent c(20, 5, 6, 70, 80);
    c.Serialize(reader(withClass("Filled Square Field")), nullptr);
    EXPECT_EQ(c.GetOriginX(), 5);
    EXPECT_EQ(c.GetOriginY(), 6);
    EXPECT_EQ(c.GetSizeX(), 0);
    EXPECT_EQ(c.GetSizeY(), 0);
}

TEST_F(ComponentArchive, OldKindsUpgradeOnLoad)
{
    ModelComponent defaults;
    std::unique_ptr<CFTComponent> shape = load(withClass("Square Field"), &defaults);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->getClassID(), 20);
    EXPECT_EQ(static_cast<ModelComponent*>(shape.get())->defaultsGiven, &defaults);
    EXPECT_EQ(stored(*shape).GetValue("Class ID").toString(), "Filled Square Field");

    std::unique_ptr<CFTComponent> titled = load(withClass("Titled Text"), &defaults);
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->getClassID(), 3);
    // "Titled Text" and "Text" both become number 3, but only the latter is given the defaults, so
    // the decision hangs on the stored kind and not on the resulting one.
    EXPECT_EQ(static_cast<ModelComponent*>(titled.get())->defaultsGiven, nullptr);
    std::unique_ptr<CFTComponent> text = load(withClass("Text"), &defaults);
    EXPECT_EQ(static_cast<ModelComponent*>(text.get())->defaultsGiven, &defaults);

    std::unique_ptr<CFTComponent> background = load(withClass("Background Picture"));
    ASSERT_TRUE(background);
    EXPECT_STREQ(FactoryStandIns::lastPictureClass(), "CFTExtPicture");
    const CDDArchive written = stored(*background);
    EXPECT_EQ(written.GetValue("Class ID").toString(), "Picture");
    // The upgrade goes one way: the background was made as CFTExtPicture but written as "Picture",
    // so the next load makes a plain CFTPicture.
    std::unique_ptr<CFTComponent> reloaded = load(written);
    EXPECT_STREQ(FactoryStandIns::lastPictureClass(), "CFTPicture");
}

TEST(ComponentFactory, TableNamesWhatEachStoredNumberBecomes)
{
    // One row of the factory table as expected: the stored name, the class made from it (null when
    // none is), the number written back and whether defaults are passed on.
    struct Case {
        const char* stored;
        const char* made;
        int written;
        bool defaults;
    };
    const Case cases[] = {
        { "Square Field", "CFTFilledBasicShape", 20, true },
        { "Filled Square Field", "CFTFilledBasicShape", 20, true },
        { "Titled Text", "CFTAText", 3, false },
        { "Text", "CFTAText", 3, true },
        { "Background Picture", "CFTExtPicture", 6, false },
        { "Picture", "CFTPicture", 6, false },
        { "Separator", "CFTSeparator", 2, true },
        { "Extended Text", "CFTTextExt", 16, false },
        { "Group", "CFTGroup", 26, false },
        { "Table", nullptr, 21, false },
        { "Address Panel", nullptr, 8, false },
        { "Layout Guideline", nullptr, 18, false },
    };
    for (const Case& c : cases) {
        // Stays -1 when the name is not among the keys; entryFor then answers null and the
        // assertion below names the missing kind.
        int number = -1;
        for (int i = 0; i < classStringKeyCount; ++i)
            if (std::strcmp(classStringKeys[size_t(i)], c.stored) == 0)
                number = i;
        const CFTComponentFactory::Entry* entry = CFTComponentFactory::entryFor(number);
        ASSERT_TRUE(entry) << c.stored;
        if (c.made)
            EXPECT_STREQ(entry->madeClass, c.made) << c.stored;
        else
            EXPECT_EQ(entry->madeClass, nullptr) << c.stored;
        EXPECT_EQ(entry->writtenClassID, c.written) << c.stored;
        EXPECT_STREQ(classStringKeys[size_t(entry->writtenClassID)], classStringKeys[size_t(c.written)]);
        EXPECT_EQ(entry->takesDefaults, c.defaults) << c.stored;
    }
    // Valid numbers run from 0 to 26, and both neighbours of that range answer null instead of
    // reading outside the table.
    EXPECT_EQ(CFTComponentFactory::entryFor(-1), nullptr);
    EXPECT_EQ(CFTComponentFactory::entryFor(27), nullptr);
}

TEST_F(ComponentArchive, UnmakeableEntriesAreLoggedAndSkipped)
{
    TestSupport::LogCapture log;
    // "Table" does have an entry, but one without a class to make, so the load answers null and
    // logs the number.
    EXPECT_EQ(load(withClass("Table")), nullptr);
    EXPECT_TRUE(log.contains("Unknown nClassID (=21)"));
    // A class the table never recreates cannot be registered.
    CFTComponentFactory::registerCreator("CFTTable", [](CFTComponent*) -> CFTComponent* { return nullptr; });
    EXPECT_EQ(load(withClass("Address Panel")), nullptr);
    EXPECT_TRUE(log.contains("Unknown nClassID (=8)"));

    // No class name, an unknown name, a storing archive: no object, nothing
    // appended.
    std::vector<CFTComponent*> list;
    // The same list goes through three failing loads, so that a stray null or a half-made object
    // from one of them would show in the final check.
    CDDArchive none(true, ptOrdinary);
    EXPECT_EQ(CFTComponent::SerializeFromArchive(reader(none), &list, nullptr), nullptr);
    EXPECT_EQ(CFTComponent::SerializeFromArchive(reader(withClass("Hologram")), &list, nullptr), nullptr);
    EXPECT_EQ(CFTComponent::SerializeFromArchive(withClass("Text"), &list, nullptr), nullptr);
    EXPECT_TRUE(list.empty());

    // In a list the other entries still load; the answer reports the gap.
    ModelComponent a(20, 1, 1, 5, 5), b(3, 2, 2, 5, 5);
    CDDArchive listArchive(true, ptOrdinary);
    // Elements are added with a null key between the begin and end calls, and the list gets its
    // name only when it is closed.
    listArchive.BeginArrayData();
    listArchive.SetData(nullptr, stored(a));
    listArchive.SetData(nullptr, withClass("Table"));
    listArchive.SetData(nullptr, stored(b));
    listArchive.EndArrayData("Components");
    CDDArchive listReader = reader(listArchive);
    // False reports that one entry was lost, although the two around it were loaded. A caller must
    // not read it as an empty list.
    EXPECT_FALSE(CFTACoreDoc::SerializeComponents(listReader, list, false));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->getClassID(), 20);
    EXPECT_EQ(list[1]->getClassID(), 3);
    // The loaded objects belong to the caller; the vector holds bare pointers.
    for (CFTComponent* c : list)
        delete c;
}

TEST_F(ComponentArchive, EmptyListsWriteNothingAndLoadNothing)
{
    std::vector<CFTComponent*> list;
    CDDArchive archive(true, ptOrdinary);
    // An empty list counts as success in both directions: no key is written, and the missing key
    // is no error on loading.
    EXPECT_TRUE(CFTACoreDoc::SerializeComponents(archive, list, false));
    EXPECT_TRUE(archive.GetValue("Components").isNone());
    CDDArchive loading = reader(archive);
    EXPECT_TRUE(CFTACoreDoc::SerializeComponents(loading, list, false));
    EXPECT_TRUE(list.empty());
}
