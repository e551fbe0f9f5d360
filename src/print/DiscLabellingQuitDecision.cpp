#include "print/DiscLabellingQuitDecision.h"

#include "platform/Prompter.h"
#include "platform/QuitDeciders.h"
#include "print/CCDLabelFlashPrinting.h"
#include "print/CCDLightScribePrinting.h"

#include <QCoreApplication>

int askQuitWhileLabelling(const char* kind)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("DiscLabelling", text); };
    const int answer = Prompter::shared().alert(tr("A disc is being labelled."),
        tr("%1 labelling is still running. Stop it and quit, keep it running, or quit when it has ended?")
            .arg(QString::fromLatin1(kind)),
        { tr("Stop and Quit"), tr("Keep Labelling"), tr("Quit When Done") });
    switch (answer) {
    case 0:
        return QuitDeciders::quitNow;
    case 2:
        return QuitDeciders::quitLater;
    default:
        return QuitDeciders::quitCancel;
    }
}

void registerDiscLabellingQuitDeciders()
{
    QuitDeciders::shared().add({ QStringLiteral("LightScribe"),
        [] { return CCDLightScribePrinting::sharedLightScribeController().isProgressLaunching(); },
        [] { return CCDLightScribePrinting::sharedLightScribeController().isLightScribeActivated(); } });
    QuitDeciders::shared().add({ QStringLiteral("Labelflash"),
        [] { return CCDLabelFlashPrinting::sharedLableFlashController().isProgressLaunching(); },
        [] { return CCDLabelFlashPrinting::sharedLableFlashController().isLabelFlashActivated(); } });
}
