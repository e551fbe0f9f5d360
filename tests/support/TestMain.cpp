#include "TestSupport.h"
#include "platform/Localization.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

// A test program whose tests drive widgets defines this to make a
// QApplication; all others run on a QGuiApplication.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv) __attribute__((weak));

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestSupport::preparePrivateRuntimeDir();
    TestSupport::preparePrivateUserFolders();
    std::unique_ptr<QGuiApplication> app(
        tlMakeTestApplication ? tlMakeTestApplication(argc, argv) : new QGuiApplication(argc, argv));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    Localization::install();
    TestSupport::installTestFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
