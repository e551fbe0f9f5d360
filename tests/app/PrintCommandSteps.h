#pragma once

// File > Print… as the menu sends it, for the tests of the print sheet
// reached from a document window.

#include "platform/CommandRouter.h"
#include "print/ui/CCDPrintViewController.h"
#include "print/ui/PrintFlow.h"

#include <QAction>
#include <gtest/gtest.h>

namespace PrintCommandSteps {

// The print command, checked enabled and sent; the sheet it opened.
inline CCDPrintViewController* sendPrintCommand(QAction* command)
{
    EXPECT_TRUE(command);
    if (!command)
        return nullptr;
    CommandRouter::shared().validateAction(command);
    EXPECT_TRUE(command->isEnabled());
    command->trigger();
    return PrintFlow::currentSheet();
}

inline QAction* printCommand() { return CommandRouter::shared().action(QStringLiteral("printDocument:")); }

} // namespace PrintCommandSteps
