#pragma once

#include "platform/Prompter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>

#include <gtest/gtest.h>

// The bytes of the file; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Whether an outside tool (pdfinfo, tiffinfo …) is on the path.
bool hasTool(const char* name);
// What the tool wrote (output, then errors) for the arguments.
QString runTool(const char* tool, const QStringList& arguments);

// Answers the program's questions from a script and records them.
class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter() { Prompter::setShared(this); }
    ~ScriptedPrompter() override { Prompter::setShared(nullptr); }

    int alert(const QString& title, const QString& message, const QStringList& buttons) override;
    QString savePath(const QString& title, const QString& folder, const QString& proposedName) override;
    QStringList openPaths(const QString& title, const QString&) override;
    QString folderPath(const QString& title, const QString& folder) override;

    std::deque<int> alertAnswers;
    std::deque<QString> savePaths;
    // The answers of the open panels, one list per panel.
    std::deque<QStringList> openPathLists;
    // The answers of the folder panels (empty: cancelled), and the folders
    // they were opened on.
    std::deque<QString> folderPaths;
    QStringList folderStarts;
    QStringList alertTitles;
    QStringList alertMessages;
    // Each alert's buttons, joined by "|".
    QStringList alertButtons;
    QStringList saveFolders;
    // Called while an alert is up.
    std::function<void()> duringAlert;
};

// Every test starts with empty user settings, a private home folder and a
// fresh document controller.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void clearSettings();
    QString path(const QString& name) const { return mDir.filePath(name); }

    QTemporaryDir mDir;
    QByteArray mOldHome;
};
