// The program's command line: options, document names and the answers given
// on the terminal.
#include "app/LaunchOptions.h"

#include "kernel/foundation/CAEnvironment.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

// The program's options and document arguments, set up on the parser.
struct Options {
    QCommandLineOption help { { QStringLiteral("h"), QStringLiteral("help") },
        QCoreApplication::translate("LaunchOptions", "Shows this help.") };
    QCommandLineOption version { { QStringLiteral("v"), QStringLiteral("version") },
        QCoreApplication::translate("LaunchOptions", "Shows the version.") };
    // A measuring option of the program's own, left out of the usage.
    QCommandLineOption quitAfterFirstPaint { QStringLiteral("quit-after-first-paint"),
        QStringLiteral("Quits once the first window has been drawn.") };

    explicit Options(QCommandLineParser& parser)
    {
        parser.setApplicationDescription(
            QCoreApplication::translate("LaunchOptions", "Designs and prints disc labels, covers and inserts."));
        parser.addOption(help);
        parser.addOption(version);
        quitAfterFirstPaint.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(quitAfterFirstPaint);
        parser.addPositionalArgument(QStringLiteral("documents"),
            QCoreApplication::translate("LaunchOptions", "Documents to open."), QStringLiteral("[documents...]"));
    }
};

} // namespace

bool LaunchOptions::asksForUsageOrVersion(const QStringList& arguments)
{
    QCommandLineParser parser;
    const Options known(parser);
    // Unknown options are no answer yet: they may be the application's own.
    parser.parse(arguments);
    return parser.isSet(known.help) || parser.isSet(known.version);
}

LaunchOptions LaunchOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const Options known(parser);
    LaunchOptions options;
    const bool parsed = parser.parse(arguments);
    const QString program = arguments.isEmpty() ? QStringLiteral("tessaline") : QFileInfo(arguments.first()).fileName();
    if (parsed && parser.isSet(known.help)) {
        options.mRequest = Request::Help;
        // The parser names the program by the path it was started with.
        options.mText = parser.helpText();
    } else if (parsed && parser.isSet(known.version)) {
        options.mRequest = Request::Version;
        options.mText = QStringLiteral("Tessaline %1\n").arg(CAEnvironment::bundleVersion());
    } else if (!parsed) {
        options.mRequest = Request::Error;
        options.mText = QStringLiteral("%1: %2\n").arg(program, parser.errorText())
            + QCoreApplication::translate("LaunchOptions", "Try '%1 --help' for more information.\n").arg(program);
    } else {
        options.mFiles = parser.positionalArguments();
        options.mQuitAfterFirstPaint = parser.isSet(known.quitAfterFirstPaint);
    }
    return options;
}

int LaunchOptions::exitStatus() const
{
    return mRequest == Request::Error ? EXIT_FAILURE : EXIT_SUCCESS;
}

int LaunchOptions::answerOnTerminal() const
{
    std::FILE* stream = mRequest == Request::Error ? stderr : stdout;
    std::fputs(mText.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return exitStatus();
}
