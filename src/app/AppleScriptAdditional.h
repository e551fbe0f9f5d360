// The application's script commands, its object "/" on the session bus:
// scripts report the progress of the import they run and ask whether to
// stop, ask to stop script execution or disc labelling, open the
// new-document assistant, make a blank document and open a document. The
// handlers read their arguments by the keys "index", "count", "withType",
// "filename" and "visible"; a value of the wrong type is refused with its
// reason. Main thread.
#pragma once

#include "platform/ScriptingBridge.h"

#include <QObject>
#include <QVariantMap>

class AppleScriptAdditional : public QObject {
    Q_OBJECT
public:
    // Offers the commands at "/" of the scripting bridge until it goes.
    AppleScriptAdditional();
    ~AppleScriptAdditional() override;

    // The category of the assistant for a script's "withType": "msc"
    // Music, "pht" Photos, "f&d" Files & Data, "dvr" DVD, "gnl" General
    // (their titles as the assistant shows them); empty for any other.
    static QString categoryForType(const QString& withType);

    // While an import runs: its progress count becomes the environment's
    // record count and its index (and the environment's) "index". Always
    // answers whether scripts are to stop.
    ScriptingBridge::Reply setCurrentImportingRecordIndexScript(const QVariantMap& arguments);
    // While an import runs: its progress count and the environment's
    // record count become "count".
    ScriptingBridge::Reply setNumberOfImportingRecordsScript(const QVariantMap& arguments);
    ScriptingBridge::Reply terminateScriptExecution(const QVariantMap& arguments);
    ScriptingBridge::Reply terminateLightScribePrinting(const QVariantMap& arguments);
    // Ends a running assistant with Finish and, once this reply is out,
    // opens it on the category of "withType" with the disc label chosen
    // (no parameters for other types).
    ScriptingBridge::Reply wizardOpenAssistantScriptCommand(const QVariantMap& arguments);
    // A blank document, shown.
    ScriptingBridge::Reply wizardOpenBlankDocumentScriptCommand(const QVariantMap& arguments);
    // Opens "filename" (a relative path from the working folder), or, when
    // there is no such file, a new untitled document, its window shown
    // unless "visible" is false; answers the document's object path. A
    // file that cannot be read is refused with the reason.
    ScriptingBridge::Reply openDocumentScriptCommand(const QVariantMap& arguments);
    // Runs the assistant with {"catName", "designElementID"} and acts on
    // its answer: 1 the open panel, 2 a blank document, 0 the prepared
    // project's document (its window taking the import step's sheet), 3
    // the chosen document ("Document is not created" logged when none
    // results). A running assistant is ended with Finish first (its caller
    // makes its document) and this run follows once it has returned.
    void openAssistantWithParameters(const QVariantMap& parameters);

    ScriptingBridge::Handlers scriptCommands();
};
