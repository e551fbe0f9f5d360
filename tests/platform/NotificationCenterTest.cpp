/*
 * Checks which observers a posted notification reaches, and in what order. An observer may filter
 * by name, by object or by neither, and delivery follows the order of registration. The list of
 * observers may also change while a notification is being delivered.
 */
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

TEST(NotificationCenter, DeliversByNameAndObjectFilter)
{
    NotificationCenter center;
    QStringList seen;
    center.observe("MeasurememtUnitsChangedNotify", {}, [&](const Notification& n) {
        seen << QString("any:%1").arg(n.object.toInt());
    });
    center.observe("MeasurememtUnitsChangedNotify", QVariant(1), [&](const Notification& n) {
        seen << QString("one:%1").arg(n.object.toInt());
    });
    center.observe({}, {}, [&](const Notification& n) { seen << "all:" + n.name; });

    center.post("MeasurememtUnitsChangedNotify", 0);
    center.post("MeasurememtUnitsChangedNotify", 1, {{"k", 2}});
    center.post("Other");
    // Object 0 fails the filter QVariant(1), so the first post gives two entries and the second
    // three. "Other" reaches only the observer without a name.
    EXPECT_EQ(seen, (QStringList{"any:0", "all:MeasurememtUnitsChangedNotify", "any:1", "one:1",
                                 "all:MeasurememtUnitsChangedNotify", "all:Other"}));
}

TEST(NotificationCenter, ObserverMayRemoveItselfAndOthersWhilePosted)
{
    NotificationCenter center;
    int first = 0, second = 0;
    NotificationCenter::Token t2 = 0;
    NotificationCenter::Token t1 = center.observe("n", {}, [&](const Notification&) {
        ++first;
        center.remove(t1);
        // The second observer is removed before its turn in the same post, so it is not called
        // even once.
        center.remove(t2);
    });
    t2 = center.observe("n", {}, [&](const Notification&) { ++second; });
    center.post("n");
    center.post("n");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}
