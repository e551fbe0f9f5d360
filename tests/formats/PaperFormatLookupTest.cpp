/*
 * Runs the layout lookup against the application's real layouts, both directly and through
 * CAEnvironment. The fixture installs the shared lookup before a test and takes it out afterwards,
 * because the environment holds it as static state. The recent list reaches the lookup through
 * UserDefaults, so a test stores the list first and then queries it.
 */
#include "formats/CCDPaperFormatLookup.h"
#include "formats/CCDPaperFormats.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"

#include <gtest/gtest.h>

// The environment's layout choice runs over the real registry and the
// shipped layouts once the lookup is installed, as the application does.
class PaperFormatLookupTest : public ::testing::Test {
protected:
    void SetUp() override { CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared()); }
    void TearDown() override
    {
        CAEnvironment::setPaperFormatLookup(nullptr);
        // The stored list would outlive the test, so it is removed here even for tests that never
        // wrote it.
        UserDefaults::removeObject(QStringLiteral("PapperSelectionRecentList"));
    }
};

TEST_F(PaperFormatLookupTest, AnswersShippedLayoutsByKindAndId)
{
    const auto lookup = CCDPaperFormatLookup::getShared();
    const auto disc = lookup->paperFormatByDesignElementType(3);
    ASSERT_TRUE(disc.has_value());
    EXPECT_TRUE(disc->hasLabelOfType(3));
    EXPECT_FALSE(disc->custom);

    const auto lightScribe = lookup->paperFormatById(QStringLiteral("LightScribe Full Label"));
    ASSERT_TRUE(lightScribe.has_value());
    EXPECT_EQ(lightScribe->idString, QStringLiteral("LightScribe Full Label"));
    EXPECT_TRUE(lightScribe->hasLabelOfType(25));

    // A null ID and an unknown ID both give an empty optional, so callers must check before
    // dereferencing.
    EXPECT_FALSE(lookup->paperFormatById(QString()).has_value());
    EXPECT_FALSE(lookup->customFormatByID(QStringLiteral("No such layout")).has_value());
    EXPECT_FALSE(lookup->mailDescriptionOfPaperFormat(*lightScribe).isEmpty());
}

TEST_F(PaperFormatLookupTest, RecentLayoutsAreFilteredByMediaTypeAndExistence)
{
    // One entry names no layout and must drop out of the answers. The other two belong to
    // different media types, so each query returns a single ID.
    UserDefaults::setObject(QStringLiteral("PapperSelectionRecentList"),
        QStringList{QStringLiteral("LightScribe Full Label"), QStringLiteral("Gone layout"),
            QStringLiteral("Epson Tray Type 1 (CD Tray)")});
    const auto lookup = CCDPaperFormatLookup::getShared();
    EXPECT_EQ(lookup->recentArrayWithMediaType(2), QStringList{QStringLiteral("LightScribe Full Label")});
    EXPECT_EQ(lookup->recentArrayWithMediaType(1), QStringList{QStringLiteral("Epson Tray Type 1 (CD Tray)")});
    // Media types 0 and 7 match neither stored layout and give an empty list, not the unfiltered
    // one.
    EXPECT_TRUE(lookup->recentArrayWithMediaType(0).isEmpty());
    EXPECT_TRUE(lookup->recentArrayWithMediaType(7).isEmpty());
}

TEST_F(PaperFormatLookupTest, EnvironmentChoosesARealLayoutForADiscLabel)
{
    // Only the presence of a type 3 label is checked, not a particular ID, so the test does not
    // depend on which layout is picked.
    const auto chosen = CAEnvironment::paperFormatWithDesignElementType(3, QString(), {}, QString(), 0);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(chosen->hasLabelOfType(3));
}
