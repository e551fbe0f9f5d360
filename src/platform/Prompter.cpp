/*
 * Decides which prompter answers the program's questions and fits a chosen save path to a file
 * type. Calls go through shared(), which looks up the installed pointer anew, so setShared takes
 * effect from the next call. savePathOfType and exportSavePath both build on the virtual savePath:
 * they add an extension to the proposed name, then work out the format from the path that comes
 * back.
 */
#include "platform/Prompter.h"

#include <QDebug>

namespace {

class LoggingPrompter : public Prompter {
public:
    int alert(const QString& title, const QString& message, const QStringList& buttons) override
    {
        qInfo().noquote() << "Alert:" << title << "-" << message;
        // With no buttons there is no default to press, so the answer is -1.
        return buttons.isEmpty() ? -1 : 0;
    }
    QString savePath(const QString& title, const QString&, const QString&) override
    {
        qInfo().noquote() << "Save panel:" << title;
        return {};
    }
    QStringList openPaths(const QString& title, const QString&) override
    {
        qInfo().noquote() << "Open panel:" << title;
        return {};
    }
};

// Returns a reference to the pointer itself, so setShared can assign through it while shared()
// reads it.
Prompter*& installed()
{
    static Prompter* prompter = nullptr;
    return prompter;
}

} // namespace

Prompter::~Prompter() = default;
SavePanelAccessory::~SavePanelAccessory() = default;

QString Prompter::folderPath(const QString& title, const QString&)
{
    qInfo().noquote() << "Folder panel:" << title;
    return {};
}

Prompter& Prompter::shared()
{
    static LoggingPrompter fallback;
    return installed() ? *installed() : fallback;
}

void Prompter::setShared(Prompter* prompter)
{
    installed() = prompter;
}

namespace {

// The extensions of a type named "PDF (*.pdf *.PDF)".
QStringList extensionsOfType(const QString& type)
{
    QStringList extensions;
    const int open = int(type.indexOf(QLatin1Char('(')));
    const int close = int(type.lastIndexOf(QLatin1Char(')')));
    if (open < 0 || close < open)
        return extensions;
    const QStringList patterns = type.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // “PDF (*.pdf *.PDF)” gives pdf twice, since case is folded; a bare * gives no extension.
    for (const QString& pattern : patterns)
        if (pattern.startsWith(QLatin1String("*.")))
            extensions << pattern.mid(2).toLower();
    return extensions;
}

} // namespace

QString Prompter::savePathOfType(
    const QString& title, const QString& folder, const QString& proposedBaseName, const QStringList& types, int* type)
{
    const QStringList first = types.isEmpty() ? QStringList() : extensionsOfType(types.first());
    const QString proposed = first.isEmpty() ? proposedBaseName : proposedBaseName + QLatin1Char('.') + first.first();
    const QString path = savePath(title, folder, proposed);
    // Index 0 stands when the panel was cancelled; “poster.SVG” against “PDF (*.pdf)” and “SVG
    // (*.svg)” gives 1.
    int chosen = 0;
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    const QString suffix = dot < 0 ? QString() : path.mid(dot + 1).toLower();
    for (int i = 0; i < types.size(); ++i)
        if (extensionsOfType(types[i]).contains(suffix)) {
            chosen = i;
            break;
        }
    if (type)
        *type = chosen;
    return path;
}

QString Prompter::exportSavePath(
    const QString& title, const QString& folder, const QString& proposedBaseName, SavePanelAccessory& accessory)
{
    return pathOfAccessoryType(savePath(title, folder, proposedBaseName + QLatin1Char('.') + accessory.requiredFileType()),
        accessory);
}

QString Prompter::pathOfAccessoryType(const QString& path, SavePanelAccessory& accessory)
{
    if (path.isEmpty())
        return path;
    // A dot counts only after the last slash: in “/home/a.b/poster” the dot is at 7 and the slash
    // at 9, so the name has no extension.
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    const QString suffix = dot > slash ? path.mid(dot + 1).toLower() : QString();
    // While pdf is chosen, “poster.v2” becomes “poster.v2.pdf” unless a format writes v2.
    if (suffix.isEmpty() || !accessory.selectFileType(suffix))
        return path + QLatin1Char('.') + accessory.requiredFileType();
    return path;
}
