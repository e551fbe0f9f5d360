#include "DiscLabellingQuitDecision.h"

#include "Prompter.h"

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
        return quitNow;
    case 2:
        return quitLater;
    default:
        return quitCancel;
    }
}
