// The document's script commands: a picture as the background, merge
// texts from a line of a delimited file, the active element exported as
// an image file, and the print on a disc publisher with fixed settings.
#include "document/CCBitmapImageRep.h"
#include "document/CCDDocument.h"
#include "kernel/model/CFTCDDocument.h"
#include "platform/ScriptArguments.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>
#include <limits>

using Reply = ScriptingBridge::Reply;

namespace {

const QString kFilename = QStringLiteral("filename");
const QString kLineNumber = QStringLiteral("lineNumber");
const QString kResolution = QStringLiteral("resolution");
const QString kFiletype = QStringLiteral("filetype");
constexpr int kDefaultResolution = 600;

// Looks the message up at each call under the context "CCDDocument"; a message without a
// translation comes back as its source text. Translations have to keep the %1, %2 and %3 marks,
// since the callers fill them with arg() afterwards.
QString text(const char* source)
{
    return QCoreApplication::translate("CCDDocument", source);
}

// One hook shared by all documents. As a function-local static it is built on the first call, so
// it can be installed at any point of start-up; until then it is empty.
CCDDocument::DefaultPrintHook& defaultPrintHook()
{
    static CCDDocument::DefaultPrintHook hook;
    return hook;
}

// The existing file the command names under "filename"; an error when the
// key, the text or the file is missing.
std::optional<QString> existingFile(const ScriptArguments& arguments, Reply* error)
{
    const std::optional<QString> path = arguments.string(kFilename);
    // Asked before the test for a missing path, so that a value of the wrong type is answered with
    // its own reason and not as an absent "filename".
    if (arguments.failed()) {
        *error = Reply::error(arguments.error());
        return std::nullopt;
    }
    if (!path || path->isEmpty()) {
        *error = Reply::error(text("The command needs a “filename”."));
        return std::nullopt;
    }
    const QFileInfo info(*path);
    // A folder fails this test just as a missing path does, so both get the same answer.
    if (!info.isFile()) {
        *error = Reply::error(text("There is no file “%1”.").arg(*path));
        return std::nullopt;
    }
    if (!info.isReadable()) {
        *error = Reply::error(text("“%1” cannot be read.").arg(*path));
        return std::nullopt;
    }
    return info.filePath();
}

// The extension the file type is written with; empty for a type that is
// not exported.
QString extensionOfType(const QString& fileType)
{
    // The comparison is exact and case-sensitive: "tif" and "tiff" both give "tiff", while "JPG"
    // or "jpeg" falls through to the empty string, which the export command answers with an error.
    if (fileType == QLatin1String("tif") || fileType == QLatin1String("tiff"))
        return QStringLiteral("tiff");
    if (fileType == QLatin1String("pdf") || fileType == QLatin1String("jpg"))
        return fileType;
    return {};
}

} // namespace

// Replaces the hook for every document; an empty function uninstalls printing again.
void CCDDocument::setDefaultPrintHook(DefaultPrintHook hook)
{
    defaultPrintHook() = std::move(hook);
}

bool CCDDocument::printCurrentDocumentWithDefaults(bool showPanels)
{
    // Calling an empty std::function throws, hence the test first. The caller gets the same false
    // as for a failed print; only the log tells the two apart.
    if (!defaultPrintHook()) {
        qWarning().noquote() << "No printing is installed: the document is not printed";
        return false;
    }
    return defaultPrintHook()(*this, showPanels);
}

ScriptingBridge::Handlers CCDDocument::scriptCommands()
{
    // The keys are plain strings, independent of the C++ names: renaming a method leaves the
    // command name that callers send as it was.
    return {
        { QStringLiteral("setImageAsBackgroundScriptCommand"),
            ScriptingBridge::method(this, &CCDDocument::setImageAsBackgroundScriptCommand) },
        { QStringLiteral("setMergeFieldsFromFileScriptCommand"),
            ScriptingBridge::method(this, &CCDDocument::setMergeFieldsFromFileScriptCommand) },
        { QStringLiteral("exportDocumentToScriptCommand"),
            ScriptingBridge::method(this, &CCDDocument::exportDocumentToScriptCommand) },
        { QStringLiteral("printDocumentScriptCommand"),
            ScriptingBridge::method(this, &CCDDocument::printDocumentScriptCommand) },
    };
}

Reply CCDDocument::setImageAsBackgroundScriptCommand(const QVariantMap& arguments)
{
    Reply error;
    const std::optional<QString> path = existingFile(ScriptArguments(arguments), &error);
    if (!path)
        return error;
    if (!makeNewBackgroundFromContentsOfFile(*path))
        return Reply::error(text("“%1” is no picture that can be read.").arg(*path));
    return Reply::none();
}

Reply CCDDocument::setMergeFieldsFromFileScriptCommand(const QVariantMap& arguments)
{
    // Kept as a local because it is read twice: existingFile takes the path first, so a missing
    // file is reported before a bad "lineNumber".
    const ScriptArguments read(arguments);
    Reply error;
    const std::optional<QString> path = existingFile(read, &error);
    if (!path)
        return error;
    const std::optional<qint64> line = read.integer(kLineNumber);
    if (read.failed())
        return Reply::error(read.error());
    // Before the first line is the first, past the last the last.
    const qint64 number = std::clamp<qint64>(line.value_or(0), 0, std::numeric_limits<int>::max());
    // The clamp makes the narrowing lossless: -5 arrives as 0, and 5000000000 as 2147483647.
    fillTextMergeFieldsWithFile(*path, int(number));
    return Reply::none();
}

// Here "filename" only names the output, so it need not exist and existingFile is not used. Every
// argument is checked before anything is written.
Reply CCDDocument::exportDocumentToScriptCommand(const QVariantMap& arguments)
{
    const ScriptArguments read(arguments);
    const std::optional<QString> path = read.string(kFilename);
    const std::optional<qint64> resolution = read.integer(kResolution);
    const std::optional<QString> fileType = read.string(kFiletype);
    // One test covers all three reads above.
    if (read.failed())
        return Reply::error(read.error());
    if (!path || path->isEmpty())
        return Reply::error(text("The command needs a “filename”."));
    const QString type = fileType.value_or(QStringLiteral("jpg"));
    const QString extension = extensionOfType(type);
    if (extension.isEmpty())
        return Reply::error(text("The file type “%1” is none of jpg, pdf, tif and tiff.").arg(type));
    // Stays 64 bits wide until the range test below, so an oversized value is refused instead of
    // being cut down to some other int.
    const qint64 dpi = resolution.value_or(kDefaultResolution);
    if (dpi <= 0)
        return Reply::error(text("The resolution must be a positive whole number of dots per inch, not %1.").arg(dpi));
    const CFTCDDocument* element = ftDocument();
    if (!element)
        return Reply::error(text("The document has no design element to export."));
    // Sizes are in points, 72 to the inch: at 600 dpi the scale is 8.33, and a side of 340 points
    // becomes 2833 pixels after rounding down. The products stay doubles, so a huge resolution
    // cannot overflow an integer here.
    const double scale = double(dpi) / 72.0;
    const double wide = std::floor(element->getDocumentSizeX() * scale);
    const double high = std::floor(element->getDocumentSizeY() * scale);
    // The pixel limit holds for every file type, "pdf" included.
    if (dpi > std::numeric_limits<int>::max() || !CCBitmapImageRep::fitsDrawingImage(wide, high))
        return Reply::error(text("At %1 dots per inch the picture would be %2 × %3 pixels: too large to make.")
                                .arg(dpi)
                                .arg(wide, 0, 'f', 0)
                                .arg(high, 0, 'f', 0));
    // The export gets the path and type as they were sent; the extension found above serves only
    // the message, which names the file actually meant, such as "label.tiff" for "label.png" with
    // "tif".
    if (!exportDocumentToImageFile(*path, type, int(dpi)))
        return Reply::error(text("“%1” could not be written.").arg(exportFilePath(*path, extension)));
    return Reply::none();
}

// The arguments are ignored, so no key can make this command fail or bring up the panels.
Reply CCDDocument::printDocumentScriptCommand(const QVariantMap&)
{
    if (!printCurrentDocumentWithDefaults(false))
        return Reply::error(text("The document could not be printed."));
    return Reply::none();
}
