#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

// A translator that looks every text up by its key alone, whatever the
// context: the program's strings files map an English text or an upper-case
// key ("MOVE_OBJECT") to the text shown. A missing entry yields the key
// itself (Qt's behaviour when no translator answers).
class StringsTranslator : public QTranslator {
public:
    // Loads a JSON object of key -> text; answers false (and keeps what was
    // loaded before) when the file is missing or malformed.
    bool loadStrings(const QString& path);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return mStrings.isEmpty(); }

    int count() const { return int(mStrings.size()); }

private:
    QHash<QString, QString> mStrings;
};
