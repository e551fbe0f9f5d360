// The application's script commands.
#include "app/AppleScriptAdditional.h"

#include "document/CCDAssistantController.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "import/CCDLaunchScriptController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "platform/Localization.h"
#include "platform/ScriptArguments.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

#include <limits>

using Reply = ScriptingBridge::Reply;

namespace {

const QString kCategoryName = QStringLiteral("catName");
const QString kDesignElementID = QStringLiteral("designElementID");
// The disc label, chosen when a script opens the assistant on a category.
const QString kDiscLabelID = QStringLiteral("11");

// Strings are looked up under the class name as their translation context, so a translation filed
// under another context is not found.
QString text(const char* source)
{
    return QCoreApplication::translate("AppleScriptAdditional", source);
}

// A whole number from 0 up to the largest int under the key; refused
// (with the reason in `error`) when it is another value.
std::optional<int> count(const ScriptArguments& arguments, const QString& key, Reply* error)
{
    const std::optional<qint64> value = arguments.integer(key);
    if (arguments.failed()) {
        *error = Reply::error(arguments.error());
        return std::nullopt;
    }
    // Checked while the value is still 64 bits wide, before it is narrowed: 2147483647 passes,
    // while -1 and 3000000000 are refused.
    if (value && (*value < 0 || *value > std::numeric_limits<int>::max())) {
        *error = Reply::error(text("The argument “%1” must be a whole number from 0 on, not %2.").arg(key).arg(*value));
        return std::nullopt;
    }
    // An absent argument also gives nullopt but leaves `error` untouched, so callers must test the
    // error first and only then the value.
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

// Hands the document over to the main controller and returns a plain pointer that the caller does
// not own. A null document is logged and gives null, so the result must be tested before use.
CCDDocument* showDocument(std::unique_ptr<CCDDocument> document)
{
    if (!document) {
        qWarning().noquote() << "Document is not created";
        return nullptr;
    }
    return CCDMainController::sharedController().addDocument(std::move(document));
}

} // namespace

// The registered handlers call back into this object, so the registration must not outlast it; the
// destructor takes it away again.
AppleScriptAdditional::AppleScriptAdditional()
{
    ScriptingBridge::shared().registerObject(
        ScriptingBridge::applicationPath, ScriptingBridge::applicationInterface, scriptCommands());
}

AppleScriptAdditional::~AppleScriptAdditional()
{
    ScriptingBridge::shared().unregisterObject(ScriptingBridge::applicationPath);
}

// Maps the name a script calls to the method that answers it. A new command needs an entry here as
// well as its method.
ScriptingBridge::Handlers AppleScriptAdditional::scriptCommands()
{
    return {
        { QStringLiteral("setCurrentImportingRecordIndexScript"),
            ScriptingBridge::method(this, &AppleScriptAdditional::setCurrentImportingRecordIndexScript) },
        { QStringLiteral("setNumberOfImportingRecordsScript"),
            ScriptingBridge::method(this, &AppleScriptAdditional::setNumberOfImportingRecordsScript) },
        { QStringLiteral("terminateScriptExecution"),
            ScriptingBridge::method(this, &AppleScriptAdditional::terminateScriptExecution) },
        { QStringLiteral("terminateLightScribePrinting"),
            ScriptingBridge::method(this, &AppleScriptAdditional::terminateLightScribePrinting) },
        { QStringLiteral("wizardOpenAssistantScriptCommand"),
            ScriptingBridge::method(this, &AppleScriptAdditional::wizardOpenAssistantScriptCommand) },
        { QStringLiteral("wizardOpenBlankDocumentScriptCommand"),
            ScriptingBridge::method(this, &AppleScriptAdditional::wizardOpenBlankDocumentScriptCommand) },
        { QStringLiteral("openDocumentScriptCommand"),
            ScriptingBridge::method(this, &AppleScriptAdditional::openDocumentScriptCommand) },
    };
}

// The code must match exactly, case included: "pht" gives the localized form of Photos, while
// "PHT" or an unknown code gives a null string, which the caller takes as no category.
QString AppleScriptAdditional::categoryForType(const QString& withType)
{
    static const std::pair<const char*, const char*> categories[] = { { "msc", "Music" }, { "pht", "Photos" },
        { "f&d", "Files & Data" }, { "dvr", "DVD" }, { "gnl", "General" } };
    for (const auto& [type, category] : categories)
        if (withType == QLatin1String(type))
            return Localization::text(category);
    return {};
}

Reply AppleScriptAdditional::setCurrentImportingRecordIndexScript(const QVariantMap& arguments)
{
    Reply error;
    const std::optional<int> index = count(ScriptArguments(arguments), QStringLiteral("index"), &error);
    if (error.isError())
        return error;
    // Without an index nothing is moved on, and the reply is the terminate flag, so a script can
    // ask whether it should stop.
    if (!index)
        return Reply::of(CAEnvironment::sharedEnvironment().isTerminateScriptExecutionFlag());
    // The cast cannot wrap, since count() refuses negative numbers.
    return Reply::of(
        CCDLaunchScriptController::sharedLaunchScriptController().setCurrentImportingRecordIndexScript(unsigned(*index)));
}

Reply AppleScriptAdditional::setNumberOfImportingRecordsScript(const QVariantMap& arguments)
{
    Reply error;
    const std::optional<int> records = count(ScriptArguments(arguments), QStringLiteral("count"), &error);
    if (error.isError())
        return error;
    // A call without a count is accepted and changes nothing.
    if (records)
        CCDLaunchScriptController::sharedLaunchScriptController().setNumberOfImportingRecordsScript(unsigned(*records));
    return Reply::none();
}

Reply AppleScriptAdditional::terminateScriptExecution(const QVariantMap&)
{
    CCDLaunchScriptController::terminateScriptExecution();
    return Reply::none();
}

Reply AppleScriptAdditional::terminateLightScribePrinting(const QVariantMap&)
{
    // Only raises a flag and replies at once, without waiting for any printing to end.
    CAEnvironment::sharedEnvironment().setTerminateLightScribePrintingFlag(true);
    return Reply::none();
}

Reply AppleScriptAdditional::wizardOpenAssistantScriptCommand(const QVariantMap& arguments)
{
    const QVariant type = arguments.value(QStringLiteral("withType"));
    // A type that is not a string is treated like a missing one, not refused.
    const QString category = type.typeId() == QMetaType::QString ? categoryForType(type.toString()) : QString();
    CCDAssistantController& assistant = CCDAssistantController::sharedAssistantController();
    // Ends the run in progress with code 0, the same code that openAssistantWithParameters() takes
    // as a request for the wizard's document.
    if (assistant.isRunning())
        assistant.stopModalWithCode(0);
    // Filled only for a known category: "msc" passes on the localized Music together with the disc
    // label, while a missing or unknown type passes neither and the assistant opens without a
    // preselection.
    QVariantMap parameters;
    if (!category.isEmpty())
        parameters = { { kCategoryName, category }, { kDesignElementID, kDiscLabelID } };
    // After the reply, once a running assistant has ended its run.
    QMetaObject::invokeMethod(
        this, [this, parameters] { openAssistantWithParameters(parameters); }, Qt::QueuedConnection);
    return Reply::none();
}

// Runs the assistant and turns the code it ends with into a document. It is called from the event
// loop, not from within the script command, so the script has its reply before the dialog takes
// over.
void AppleScriptAdditional::openAssistantWithParameters(const QVariantMap& parameters)
{
    const QString category = parameters.value(kCategoryName).toString();
    const QString designElementID = parameters.value(kDesignElementID).toString();
    CCDAssistantController& assistant = CCDAssistantController::sharedAssistantController();
    CCDMainController& controller = CCDMainController::sharedController();
    if (assistant.isRunning()) {
        // The window runs one modal run at a time: the running one ends
        // with Finish and its caller makes its document; this run follows.
        assistant.stopModalWithCode(0);
        // The retry starts this method from the top, so if yet another run has begun by then, that
        // one is stopped and waited for too. The parameters are captured by copy because the
        // reference may be gone when the retry comes.
        assistant.performWhenNotRunning([this, parameters] { openAssistantWithParameters(parameters); });
        return;
    }
    // Returns only when the dialog has ended; the assistant is then asked for whatever the code
    // calls for.
    const int code = assistant.showDialogWithDesignElement(designElementID, category);
    switch (code) {
    case 1:
        controller.openDocument();
        break;
    case 0:
        // The document's window takes the import step's sheet.
        if (CCDDocument* document = showDocument(assistant.createWizardDocument()))
            document->initImportSources(assistant.mediaController());
        break;
    case 2:
        showDocument(assistant.createBlankDocument());
        break;
    case 3:
        // The chosen document opens, as from the launch and the menu.
        if (!controller.openDocumentWithContentsOfFile(assistant.selectedDocumentPath()))
            qWarning().noquote() << "Document is not created";
        break;
    // Any other code ends the run without a document.
    default:
        break;
    }
}

// Makes the blank document directly, without showing the assistant, and ignores any arguments.
Reply AppleScriptAdditional::wizardOpenBlankDocumentScriptCommand(const QVariantMap&)
{
    showDocument(CCDAssistantController::sharedAssistantController().createBlankDocument());
    return Reply::none();
}

// Opens the named file or makes an untitled document, and replies with the object path under which
// the script can address it.
Reply AppleScriptAdditional::openDocumentScriptCommand(const QVariantMap& arguments)
{
    const ScriptArguments read(arguments);
    const std::optional<QString> filename = read.string(QStringLiteral("filename"));
    const std::optional<bool> visible = read.boolean(QStringLiteral("visible"));
    // One test after both reads covers either argument, and it comes before anything is changed or
    // opened.
    if (read.failed())
        return Reply::error(read.error());
    CCDMainController& controller = CCDMainController::sharedController();
    controller.setLaunched(true);
    // Shown unless the script says otherwise.
    const bool display = visible.value_or(true);
    CCDDocument* document = nullptr;
    // A missing or empty name, or one where no file exists, leads to an untitled document. An
    // error is returned only when the file exists but does not open.
    if (filename && !filename->isEmpty() && QFileInfo::exists(*filename)) {
        QString why;
        document = controller.openDocumentWithContentsOfFile(*filename, display, &why);
        if (!document)
            return Reply::error(text("“%1” could not be opened: %2").arg(*filename, why));
    } else {
        // This refusal concerns new untitled documents alone; a named file that exists is opened
        // even while that dialog runs.
        if (CAEnvironment::sharedEnvironment().isAutoSavedDialogRunning())
            return Reply::error(text("No document can be made while the autosaved documents are offered."));
        document = controller.makeUntitledDocument(display);
    }
    return Reply::objectPath(controller.scriptObjectPath(document));
}
