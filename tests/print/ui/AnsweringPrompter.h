#pragma once

// The prompter of the disc-labelling window programs on the virtual
// display: every alert is written to standard output, as the script reads
// it, and answered with its first button; no file is ever chosen.

#include "platform/Prompter.h"

#include <QStringList>

#include <cstdio>

class AnsweringPrompter : public Prompter {
public:
    int alert(const QString& title, const QString& message, const QStringList& buttons) override
    {
        std::printf("alert: %s / %s / %s\n", qPrintable(title), qPrintable(message), qPrintable(buttons.join('|')));
        std::fflush(stdout);
        return 0;
    }
    QString savePath(const QString&, const QString&, const QString&) override { return {}; }
    QStringList openPaths(const QString&, const QString&) override { return {}; }
};
