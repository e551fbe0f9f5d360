#include "kernel/text/CDDVariant.h"

#include <gtest/gtest.h>

TEST(Variant, ConstructionAndValues)
{
    const QDateTime before = QDateTime::currentDateTime();
    CDDVariant v;
    EXPECT_EQ(v.getKind(), CDDVariant::None);
    EXPECT_EQ(v.getIntValue1(), 0);
    EXPECT_FALSE(v.isPlaceholder());
    EXPECT_TRUE(v.getStringValue1().isEmpty());
    EXPECT_GE(v.getDate(), before);
    EXPECT_LE(v.getDate(), QDateTime::currentDateTime());

    v.SetIntValues(2, 5);
    EXPECT_EQ(v.getKind(), CDDVariant::Integers);
    EXPECT_EQ(v.getIntValue1(), 2);
    EXPECT_EQ(v.getIntValue2(), 5);
    v.SetIntValues(3, 6, 9);
    EXPECT_EQ(v.getIntValue3(), 9);

    v.SetStringValue1(CDDString(QStringLiteral("Ann")));
    v.SetStringValue2(CDDString(QStringLiteral("Songs")));
    v.setPlaceholder(true);
    const CDDVariant copy(v);
    EXPECT_EQ(copy.getStringValue1().getData(), QStringLiteral("Ann"));
    EXPECT_EQ(copy.getStringValue2().getData(), QStringLiteral("Songs"));
    EXPECT_TRUE(copy.isPlaceholder());
    EXPECT_EQ(copy.getIntValue1(), 3);

    const CDDVariant page(4);
    EXPECT_EQ(page.getKind(), CDDVariant::Integers);
    EXPECT_EQ(page.getIntValue1(), 4);
    EXPECT_FALSE(page.getDate().isValid());

    const QDateTime when(QDate(2020, 1, 2), QTime(3, 4));
    const CDDVariant date(when);
    EXPECT_EQ(date.getKind(), CDDVariant::Date);
    EXPECT_EQ(date.getDate(), when);
}
