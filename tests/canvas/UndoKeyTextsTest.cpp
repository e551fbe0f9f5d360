// Every undo key the canvas names has an English text.
#include "platform/Localization.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Collects undo keys by searching source text with regular expressions, adds some by hand and
// looks each one up in the English string table. TL_SOURCE_DIR must name the source tree, since
// sources and strings are read from there at run time.
TEST(UndoKeyTexts, EveryKeyTheCanvasNamesHasAnEnglishText)
{
    // The keys as the canvas's sources name them, and the field commands
    // of the text editor.
    const QDir sources(qEnvironmentVariable("TL_SOURCE_DIR") + QStringLiteral("/src/canvas"));
    // Takes a capitalised literal that is the argument of setActionName(), or a later argument
    // that is last or followed by a final true: in f(x, "SET_TINT", true) it captures SET_TINT.
    const QRegularExpression named(QStringLiteral(R"re((?:setActionName\(|, )"([A-Z][A-Za-z_]+)"(?:\)|, true\)))re"));
    QStringList keys;
    for (const QString& name : sources.entryList({ QStringLiteral("*.cpp") })) {
        QFile file(sources.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = named.globalMatch(text); it.hasNext();)
            keys << it.next().captured(1);
    }
    QFile editor(qEnvironmentVariable("TL_SOURCE_DIR") + QStringLiteral("/src/kernel/text/CCTextView.cpp"));
    ASSERT_TRUE(editor.open(QIODevice::ReadOnly));
    const QRegularExpression fieldKey(QStringLiteral(R"re("([A-Z_]+_FIELD(?:_[A-Z]+)?)")re"));
    for (auto it = fieldKey.globalMatch(QString::fromUtf8(editor.readAll())); it.hasNext();)
        keys << it.next().captured(1);
    // Shows that the field pattern still finds keys: CHANGE, _FIELD and the optional _ATTRS.
    EXPECT_TRUE(keys.contains(QStringLiteral("CHANGE_FIELD_ATTRS")));
    keys.removeDuplicates();
    keys.removeAll(QStringLiteral("CircleTextCenterAlignment"));
    // Guards against patterns that no longer match, which would leave the loop below little to
    // check. Duplicates are already out, and the keys added next don't count.
    EXPECT_GT(keys.size(), 50);
    for (const char* more : { "CHANGE_FONT", "SET_TINT", "SET_TILE_SCALE", "SET_SPACING_LINE", "SEND_TO_FOREGROUND",
             "SEND_TO_BACKGROUND", "GHANGE_GRADIENT_COLOR", "GHANGE_GRADIENT_RADIUS", "CHAGE_SCALE_STYLE" })
        keys << QString::fromLatin1(more);
    QFile strings(qEnvironmentVariable("TL_SOURCE_DIR") + QStringLiteral("/resources/strings/en.json"));
    ASSERT_TRUE(strings.open(QIODevice::ReadOnly));
    const QJsonObject texts = QJsonDocument::fromJson(strings.readAll()).object();
    for (const QString& key : keys) {
        if (key.startsWith(QLatin1String("CircleText")))
            continue;
        // A missing key, a value that is no string and an empty text all read as empty here, so
        // each fails.
        EXPECT_FALSE(texts.value(key).toString().isEmpty()) << qPrintable(key);
    }
    EXPECT_EQ(Localization::text("MOVE_OBJECT"), QStringLiteral("Move Object"));
}
