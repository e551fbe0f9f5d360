// The LightScribe drive diagnostic and its thread.
#include "print/CCDLightScribeDiagnosticController.h"

#include "platform/MainThread.h"
#include "print/DiscPrintMgr.h"
#include "print/LSException.h"
#include "print/LightScribeDiagnosticView.h"
#include "print/LightScribeStatusTexts.h"

#include <QString>

#include <functional>

using LightScribe::CreatePrinter;
using LightScribe::DiscPrinter;
using LightScribe::LSException;

namespace {

// Optimization level of the diagnostic's media reading.
constexpr LS_MediaOptimizationLevel diagnosticLevel = 0;

} // namespace

CCDLightScribeDiagnosticController& CCDLightScribeDiagnosticController::lightScribeDiagnostic()
{
    static CCDLightScribeDiagnosticController controller;
    return controller;
}

// Destroying a std::thread that is still joinable ends the program, so a diagnostic in progress is
// waited for.
CCDLightScribeDiagnosticController::~CCDLightScribeDiagnosticController()
{
    if (mThread.joinable())
        mThread.join();
}

void CCDLightScribeDiagnosticController::resetForTesting()
{
    if (mThread.joinable())
        mThread.join();
    mRunning = false;
    _deviceIndex = -1;
    mView = nullptr;
}

void CCDLightScribeDiagnosticController::detectingMedia(int driveIndex)
{
    _deviceIndex = driveIndex;
    startPrinting();
}

// Starts a run on the thread, which reports through the main thread and ends in finishPrinting.
// Nothing happens without a drive (index -1) or while a run is going on.
void CCDLightScribeDiagnosticController::startPrinting()
{
    if (_deviceIndex == -1 || mRunning)
        return;
    if (mThread.joinable())
        mThread.join();
    if (mView) {
        mView->setOkEnabled(false);
        // Empties the four fields, so results of an earlier drive do not stand beside those of the
        // new one.
        for (auto set : { &LightScribeDiagnosticView::setDrive, &LightScribeDiagnosticView::setManufacturer,
                 &LightScribeDiagnosticView::setModel, &LightScribeDiagnosticView::setMediaVersion })
            (mView->*set)(QString());
        mView->setProgressRunning(true);
    }
    mRunning = true;
    // The thread gets its own copy of the index, since the member belongs to the main thread and
    // is reset to -1 at the end.
    mThread = std::thread([this, index = _deviceIndex] { thread(index); });
}

void CCDLightScribeDiagnosticController::thread(int driveIndex)
{
    // What the thread shows, field by field, on the main thread.
    const auto show = [this](void (LightScribeDiagnosticView::*set)(const QString&), QString text) {
        // The setter and text are copied because the call may run after show has returned; mView
        // is tested when it runs, as the view may be gone by then.
        MainThread::run([this, set, text] {
            if (mView)
                (mView->*set)(text);
        }, false);
    };
    try {
        DiscPrinter printer = CreatePrinter(driveIndex);
        show(&LightScribeDiagnosticView::setDrive, printer.GetPrinterDisplayName());
        show(&LightScribeDiagnosticView::setManufacturer, printer.GetPrinterVendorName());
        show(&LightScribeDiagnosticView::setModel, printer.GetPrinterProductName());
        // The tray is closed before the media is read, since the reading needs the disc in the
        // drive.
        printer.CloseDriveTray();
        const LS_CurrentMedia media = printer.GetCurrentMedia(diagnosticLevel);
        show(&LightScribeDiagnosticView::setMediaVersion, QString::number(DiscPrinter::mediaVersion(media)));
    } catch (const LSException& failure) {
        // The error text takes the place of the media version; drive fields filled before the
        // failure keep their values.
        show(&LightScribeDiagnosticView::setMediaVersion, LightScribeStatusTexts::getMessage(failure.status()));
        try {
            // The first printer was destroyed when the exception left its block, so a new one is
            // made to unlock the tray and then open it.
            DiscPrinter printer = CreatePrinter(driveIndex);
            printer.UnlockDriveTray();
            printer.OpenDriveTray();
        } catch (const LSException&) {
        }
    }
    MainThread::run([this] { finishPrinting(); }, false);
}

void CCDLightScribeDiagnosticController::finishPrinting()
{
    // Waits for the thread's last steps before mRunning falls; the id check keeps a thread from
    // joining itself.
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id())
        mThread.join();
    mRunning = false;
    _deviceIndex = -1;
    if (mView) {
        mView->setOkEnabled(true);
        mView->setProgressRunning(false);
    }
}

void CCDLightScribeDiagnosticController::close()
{
    if (mView)
        mView->closeWindow();
}

void CCDLightScribeDiagnosticController::runModal(int driveIndex)
{
    // The run starts before the modal window, because detectingMedia returns at once and the
    // results arrive later through the main thread.
    detectingMedia(driveIndex);
    if (mView)
        mView->runModal();
}
