/*
 * Checks how a key becomes text: a known key gives its English wording, an unknown one comes back
 * unchanged, and a translator keeps its strings when a later file cannot be read.
 */
#include "platform/Localization.h"
#include "platform/StringsTranslator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Localization, UpperCaseKeysGiveTheirEnglishTextAndMissingKeysThemselves)
{
    EXPECT_EQ(Localization::text("MOVE_OBJECT"), "Move Object");
    EXPECT_EQ(Localization::text("No such key here"), "No such key here");
}

TEST(StringsTranslator, RejectsMalformedFilesAndKeepsWhatItHad)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.json");
    const QString bad = dir.filePath("bad.json");
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(R"({"A": "Alpha", "n": 3})");
    // Closing flushes the text to disk, where loadStrings opens it by name.
    g.close();
    QFile b(bad);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("{ not json");
    b.close();

    StringsTranslator t;
    ASSERT_TRUE(t.loadStrings(good));
    // Only "A" has a text value; the number under "n" is not counted.
    EXPECT_EQ(t.count(), 1);
    EXPECT_FALSE(t.loadStrings(bad));
    EXPECT_FALSE(t.loadStrings(dir.filePath("missing.json")));
    EXPECT_EQ(t.translate("ctx", "A"), "Alpha");
    EXPECT_TRUE(t.translate("ctx", "B").isNull());
}
