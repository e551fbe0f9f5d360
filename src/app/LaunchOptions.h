#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of a run: the documents to open, or only an
// answer on the terminal (the usage, the version, a wrong option). Every
// argument that is no option names a document; "--" ends the options.
class LaunchOptions {
public:
    enum class Request { Run, Help, Version, Error };

    // Reads the program's arguments, the program's name first. Needs the
    // application object (the usage names the program by it).
    static LaunchOptions parse(const QStringList& arguments);
    // Whether the raw arguments ask for the usage or the version, whatever
    // else they hold; safe before any application object exists.
    static bool asksForUsageOrVersion(const QStringList& arguments);

    Request request() const { return mRequest; }
    // The documents named, in order (for Run).
    const QStringList& files() const { return mFiles; }
    // "--quit-after-first-paint": the run ends once the first document
    // window's canvas has been drawn (for measuring the start of the whole
    // program; not shown in the usage).
    bool quitsAfterFirstPaint() const { return mQuitAfterFirstPaint; }
    // Usage or version for the standard output; for Error the complaint
    // and a hint at --help for the standard error.
    const QString& terminalText() const { return mText; }
    // The program's exit status after the answer: 0 for Help and Version,
    // non-zero for Error.
    int exitStatus() const;
    // Writes the terminal text where it belongs and answers the exit
    // status.
    int answerOnTerminal() const;

private:
    Request mRequest = Request::Run;
    QStringList mFiles;
    QString mText;
    bool mQuitAfterFirstPaint = false;
};
