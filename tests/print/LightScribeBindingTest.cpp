// The LightScribe host-library binding over the fake library: loading by
// the path setting, missing entry points, the handle holders, statuses
// raised as exceptions, the names, the opening of a drive, and the print
// sheet's probe and drive list.
#include "LightScribeTestSupport.h"
#include "support/TestSupport.h"

#include "print/DiscPrintMgr.h"
#include "print/LSException.h"
#include "print/LightScribeControllerDevice.h"

using namespace LightScribe;

namespace {

// The status the call raised, 1 when it raised none.
template <typename Call> LSError statusOf(Call call)
{
    // Only an LSException is turned into a status; another exception would pass through and fail
    // the test. What the call returns is dropped, so a test that needs the value assigns it inside
    // the lambda.
    try {
        call();
    } catch (const LSException& failure) {
        return failure.status();
    }
    return statusOk;
}

class LightScribeBindingTest : public LightScribeTest { };

} // namespace

TEST_F(LightScribeBindingTest, AMissingLibraryIsLoggedAndFindsNoDrive)
{
    // The folder is the test's own and holds no such file. As the path has slashes, the system
    // loader does not search its usual folders, so an installed library cannot be found instead.
    const QString missing = QDir(mDir.path()).filePath(QStringLiteral("liblightscribe.so.1"));
    TestSupport::LogCapture log;
    EXPECT_FALSE(load(missing));
    EXPECT_FALSE(LSLibrary::shared().isLoaded());
    bool logged = false;
    // One and the same line must have the prefix, the path and the loader's own reason; the three
    // spread over several lines would not do.
    for (const QString& line : log.lines())
        logged |= line.startsWith(QStringLiteral("Error Loading: ")) && line.contains(missing)
            && line.contains(QStringLiteral("cannot open shared object file"));
    EXPECT_TRUE(logged) << log.lines().join('\n').toStdString();
    EXPECT_EQ(LSLibrary::shared().DiscPrintMgr_Create_ptr, nullptr);
    LightScribeControllerDevice device;
    EXPECT_TRUE(device.driveNames().isEmpty());
    EXPECT_FALSE(device.isDevicePresent());
    // With the entry points left null, CreatePrinter() raises an internal error instead of calling
    // through a null pointer, and the fake library is never reached.
    EXPECT_EQ(statusOf([] { CreatePrinter(0); }), statusInternalError);
    EXPECT_TRUE(fake.calls().isEmpty());
}

TEST_F(LightScribeBindingTest, ASecondLoadOpensNothingAgain)
{
    ASSERT_TRUE(LSLibrary::shared().isLoaded());
    // The setting now names a path that cannot be loaded. Success with an empty log therefore
    // shows that the second call returned early without trying it.
    UserDefaults::setObject(PrintSettings::lightScribeLibraryPathKey, QStringLiteral("/nowhere/liblightscribe.so.1"));
    TestSupport::LogCapture log;
    EXPECT_TRUE(LSLibrary::shared().LoadLightScribeLibrary());
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_NE(LSLibrary::shared().DiscPrintSession_PrintDisc_ptr, nullptr);
    // Without a setting the loader looks for the library's Linux name.
    UserDefaults::removeObject(PrintSettings::lightScribeLibraryPathKey);
    EXPECT_EQ(PrintSettings::lightScribeLibraryPath(), QStringLiteral("liblightscribe.so.1"));
}

TEST_F(LightScribeBindingTest, MissingEntryPointsAreSkippedSilently)
{
    ASSERT_TRUE(load(FakeHostLibrary::pathWithoutCreate()));
    // The table is one shared object, so this reference also shows the pointers of the later
    // loads.
    LSLibrary& table = LSLibrary::shared();
    EXPECT_EQ(table.DiscPrintMgr_Create_ptr, nullptr);
    EXPECT_NE(table.DiscPrintMgr_EnumDiscPrinters_ptr, nullptr);
    EXPECT_NE(table.EnumDiscPrinters_Destroy_ptr, nullptr);
    // A drive is there to be found, so the failures below come from the missing entry point and
    // not from an empty list.
    fake.addDrive("Drive");
    DiscPrintMgr manager;
    EXPECT_EQ(manager.Create(), statusInternalError);
    EXPECT_EQ(statusOf([] { CreatePrinter(0); }), statusInternalError);
    LightScribeControllerDevice device;
    EXPECT_FALSE(device.isDevicePresent());
    EXPECT_EQ(device.listDrives(), std::nullopt);

    // Other entry points taken out of the table: each call does nothing.
    ASSERT_TRUE(load(FakeHostLibrary::path()));
    // The printer is made while the table is complete, so it holds a real handle when the entry
    // points are taken away.
    DiscPrinter printer = CreatePrinter(0);
    table.EnumDiscPrinters_Count_ptr = nullptr;
    table.DiscPrinter_GetPrinterDisplayName_ptr = nullptr;
    table.DiscPrinter_OpenPrintSession_ptr = nullptr;
    table.DiscPrinter_Validate_ptr = nullptr;
    table.DiscPrinter_Destroy_ptr = nullptr;
    EXPECT_EQ(EnumDiscPrinters(nullptr).Count(), 0);
    EXPECT_EQ(printer.GetPrinterDisplayName(), QString());
    EXPECT_EQ(printer.OpenPrintSession().handle(), nullptr);
    // Unlike a missing Create, which gives an internal error, a missing Validate raises nothing
    // and so counts as success.
    EXPECT_EQ(statusOf([&] { printer.Validate(); }), statusOk);
    // Destroyed through the table reloaded, so that the fake's handle goes.
    ASSERT_TRUE(load(FakeHostLibrary::path()));
}

TEST_F(LightScribeBindingTest, AHolderCountsItsCopiesAndTheLastReleaseDestroys)
{
    void* handle = fake.newDriveHandle(0);
    {
        // The printer takes over the raw handle: the count starts at 1, and the fake library sees
        // no call.
        DiscPrinter printer(handle);
        ASSERT_TRUE(printer.holder());
        EXPECT_EQ(printer.holder()->count(), 1);
        EXPECT_EQ(printer.holder()->handle(), handle);
        DiscPrinter copy = printer;
        EXPECT_EQ(copy.holder(), printer.holder());
        EXPECT_EQ(printer.holder()->count(), 2);
        // Release() gives up the copy's share at once, and the copy's destructor must not count
        // down again. The single "DestroyPrinter" below proves it.
        copy.Release();
        EXPECT_EQ(printer.holder()->count(), 1);
        EXPECT_EQ(fake.lastDestroyed(), nullptr);
        EXPECT_EQ(fake.liveHandles(), 1);
    }
    EXPECT_EQ(fake.lastDestroyed(), handle);
    EXPECT_EQ(fake.liveHandles(), 0);
    EXPECT_EQ(fake.calls(), QStringList { QStringLiteral("DestroyPrinter") });
}

TEST_F(LightScribeBindingTest, AStatusOtherThanOneRaisesIt)
{
    fake.addDrive("Good");
    // The last argument is the status the drive gives when it is validated.
    fake.addDrive("Bad", "Vendor", "Product", 520);
    EXPECT_EQ(statusOf([] { CreatePrinter(0).Validate(); }), statusOk);
    EXPECT_EQ(statusOf([] { CreatePrinter(1).Validate(); }), 520);
    fake.pushStatus("CloseTray", 4224);
    EXPECT_EQ(statusOf([] { CreatePrinter(0).CloseDriveTray(); }), 4224);
    // A pushed status serves one call, so the Media call after this one succeeds again.
    fake.pushStatus("Media", 4114);
    EXPECT_EQ(statusOf([] { CreatePrinter(0).GetCurrentMedia(0); }), 4114);
    fake.setMediaVersion(0x0102);
    // The version is the plain 16-bit number: 0x0102 is 1 * 256 + 2 = 258.
    EXPECT_EQ(DiscPrinter::mediaVersion(CreatePrinter(0).GetCurrentMedia(0)), 258);
}

TEST_F(LightScribeBindingTest, ANameEndsAtItsFirstZeroAndNeverPastTheBuffer)
{
    fake.addDrive("Drive", "Vendor", "Product");
    struct Case {
        QByteArray bytes;
        unsigned reportedSize;
        int fetchStatus;
        QString name;
        LSError raised;
    };
    // The explicit lengths keep the zeros inside the literals. The UTF-8 literal is split because
    // the "e" would otherwise be read as part of the hex escape before it; its bytes are 2 + 2 + 2
    // + 1 + 1 = 8. A reported size of 0 or of one byte over 64 KiB gives an empty name without
    // raising.
    const Case cases[] = {
        { QByteArray("Drive One\0junk", 14), 14, 1, QStringLiteral("Drive One"), statusOk },
        { QByteArray("ABCDEFGH"), 8, 1, QStringLiteral("ABCDEFGH"), statusOk }, // no zero ends it
        { QByteArray("ignored"), 0, 1, QString(), statusOk },
        { QByteArray("too long"), 64 * 1024 + 1, 1, QString(), statusOk },
        { QByteArray("Gr\xc3\xbc\xc3\x9f" "e\0", 8), 8, 1, QString::fromUtf8("Grüße"), statusOk },
        { QByteArray("Failing\0", 8), 8, 530, QString(), 530 },
    };
    for (const Case& c : cases) {
        fake.setName(0, 0, c.bytes, c.reportedSize, c.fetchStatus);
        // Declared outside the lambda, the name stays empty when the call raises, which is what
        // the last case expects.
        QString name;
        EXPECT_EQ(statusOf([&] { name = CreatePrinter(0).GetPrinterDisplayName(); }), c.raised) << c.bytes.constData();
        EXPECT_EQ(name, c.name) << c.bytes.constData();
    }
    DiscPrinter printer = CreatePrinter(0);
    // The display name was left failing with 530 by the last case, yet the vendor and product
    // names are still read, so each name is fetched on its own.
    EXPECT_EQ(printer.GetPrinterVendorName(), QStringLiteral("Vendor"));
    EXPECT_EQ(printer.GetPrinterProductName(), QStringLiteral("Product"));
}

TEST_F(LightScribeBindingTest, CreatePrinterOpensOneDriveAndLetsTheManagerGo)
{
    fake.addDrive("A");
    fake.addDrive("B");
    fake.addDrive("C");
    {
        DiscPrinter printer = CreatePrinter(2);
        // Just the drive asked for is opened, and the enumeration goes before the manager it came
        // from. Both are gone when CreatePrinter() returns.
        EXPECT_EQ(fake.calls(),
            QStringList({ "Create", "Enumerate", "Item 2", "DestroyEnumeration", "DestroyManager" }));
        EXPECT_EQ(printer.GetPrinterDisplayName(), QStringLiteral("C")); // usable after its manager went
    }
    EXPECT_EQ(fake.calls().last(), QStringLiteral("DestroyPrinter"));

    // A manager that cannot be made raises its status; a failed
    // enumeration raises its own and destroys the manager.
    fake.pushStatus("Create", 550);
    EXPECT_EQ(statusOf([] { CreatePrinter(0); }), 550);
    // The reset also empties the recorded calls, so the list below holds this attempt alone.
    fake.reset();
    fake.pushStatus("Enumerate", 541);
    EXPECT_EQ(statusOf([] { CreatePrinter(0); }), 541);
    // There is no "DestroyEnumeration", because the enumeration was never made.
    EXPECT_EQ(fake.calls(), QStringList({ "Create", "Enumerate", "DestroyManager" }));
}

TEST_F(LightScribeBindingTest, TheProbeAndTheDriveList)
{
    LightScribeControllerDevice device;
    // Two drives, of which the second validates.
    fake.addDrive("First Drive", "V", "P", 520);
    fake.addDrive("Second Drive");
    EXPECT_TRUE(device.isDevicePresent());
    // Checked before driveNames(), which does read names and would leave its calls in the record.
    EXPECT_FALSE(fake.calls().join(' ').contains(QStringLiteral("DisplayName"))); // the probe reads no names
    EXPECT_EQ(device.driveNames(), QStringList { QStringLiteral("Second Drive") });

    // One drive raising is skipped.
    fake.pushStatus("Item", 563);
    EXPECT_TRUE(device.isDevicePresent());
    // Pushed again because the probe above has used up the first one.
    fake.pushStatus("Item", 563);
    EXPECT_EQ(device.driveNames(), QStringList { QStringLiteral("Second Drive") });
    // A failing manager: absent, and no list at all (the sheet says nothing).
    fake.setStatus("Create", 550);
    EXPECT_FALSE(device.isDevicePresent());
    // No value means the manager failed, while an empty list means it worked but no drive can be
    // offered. driveNames() gives an empty list for both.
    EXPECT_EQ(device.listDrives(), std::nullopt);
    EXPECT_TRUE(device.driveNames().isEmpty());
    fake.setStatus("Create", 1);
    // Counting raising: absent, an empty list.
    fake.setStatus("Count", 4224);
    EXPECT_FALSE(device.isDevicePresent());
    EXPECT_EQ(device.listDrives(), QStringList());
    fake.setStatus("Count", 1);
    // No drive validating: absent.
    fake.reset();
    fake.addDrive("Only", "V", "P", 521);
    EXPECT_FALSE(device.isDevicePresent());
    EXPECT_EQ(device.listDrives(), QStringList());
}
