// Clock texts of playing times and size texts.
#include "import/ImportTimeTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(ImportTimeTextsTest, SecondsAndMilliseconds)
{
    // Only the seconds are padded to two digits, so 3725 s, which is 1 h 2 min 5 s, reads
    // "1:2:05". From 86400 s on a day part leads: 90061 is 1 d 1 h 1 min 1 s.
    const std::pair<qint64, const char*> seconds[]
        = { { 0, "" }, { 5, "0:05" }, { 65, "1:05" }, { 3725, "1:2:05" }, { 90061, "1:1:1:01" } };
    for (const auto& [s, t] : seconds)
        EXPECT_EQ(getSecondsString(s), QString::fromUtf8(t)) << s;
    // The input is in milliseconds and the fraction is cut, not rounded: 61500 gives "1:01". 999
    // is not zero, so it reads "0:00" and not the empty text.
    const std::pair<qint64, const char*> milliseconds[]
        = { { 0, "" }, { 999, "0:00" }, { 61500, "1:01" }, { 90061000, "1:1:1:01" } };
    for (const auto& [ms, t] : milliseconds)
        EXPECT_EQ(getSecondsStringMicroseconds(ms), QString::fromUtf8(t)) << ms;
}

TEST(ImportTimeTextsTest, ClockTextBackToSeconds)
{
    const std::pair<const char*, int> cases[]
        = { { "1:02:03", 3723 }, { "5:07", 307 }, { "42", 42 }, { "1:1:1:1", 90061 }, { "", 0 }, { "x", 0 } };
    for (const auto& [t, s] : cases)
        EXPECT_EQ(getSecondsFromString(QString::fromUtf8(t)), s) << t;
    EXPECT_EQ(getSecondsFromString(QString()), 0);
    for (qint64 s : { 5, 65, 3725, 90061 })
        EXPECT_EQ(getSecondsFromString(getSecondsString(s)), s);
}

TEST(ImportTimeTextsTest, SizeTexts)
{
    EXPECT_EQ(getSizeString(0), QStringLiteral("Zero b"));
    EXPECT_EQ(getSizeString(0, "nothing"), QStringLiteral("nothing"));
    // One decimal after a comma, cut and not rounded: 1048575 / 1024 is 1023.999 and reads "1023,9
    // Kb". Above Gb no larger unit takes over.
    const std::pair<qint64, const char*> cases[]
        = { { 500, "500 b" }, { 1023, "1023 b" }, { 1024, "1,0 Kb" }, { 1536, "1,5 Kb" }, { 1048575, "1023,9 Kb" },
              { 1048576, "1,0 Mb" }, { 3LL << 30, "3,0 Gb" }, { 5000LL << 30, "5000,0 Gb" } };
    for (const auto& [bytes, t] : cases)
        EXPECT_EQ(getSizeString(bytes), QString::fromUtf8(t)) << bytes;
}

} // namespace
