#pragma once

#include "formats/CCDPaperFormat.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The registry of the built-in paper layouts, read once from the bundle
// resource "TL_PaperFormats" with their manufacturers in order of first
// appearance, and (class-wide) the user's own layouts, stored under
// "FTCustomPaperFormats" in the user-settings property list.
class CCDPaperFormats {
public:
    using Format = std::shared_ptr<CCDPaperFormat>;
    using List = QList<Format>;

    // Reads "TL_PaperFormats".
    CCDPaperFormats();
    CCDPaperFormats(const CCDPaperFormats&) = delete;
    CCDPaperFormats& operator=(const CCDPaperFormats&) = delete;

    // The registry, created on first use and kept.
    static CCDPaperFormats* getShared();

    int paperCount() const { return int(_formatArray.size()); }
    // Null (after a log line) for an index outside the list.
    Format paperFormatAtIndex(int index) const;
    const List& formatArray() const { return _formatArray; }
    const QStringList& manufacturerArray() const { return _manufacturerArray; }

    // The first built-in layout whose id contains the string (literal,
    // case-sensitive); null for an empty string.
    Format paperFormatById(const QString& id) const;
    Format paperFormatByIdOrNil(const QString& id) const;
    // The first layout, built-in then the custom ones already loaded, that
    // is not direct-to-disc and holds a label of the kind; null when none.
    Format paperFormatByDesignElementType(int type) const;
    // Writes the layout with that id and its labels to the log.
    void logPageWithName(const QString& id) const;

    // The label-kind keywords: no keyword gives 41; kinds 1, 2 and above 40
    // have none.
    static int getLabelTypeForXmlString(const QString& keyword);
    static QString getXmlStringForLabelType(int type);
    static QString getXmlStringForPaperSizeType(int type);

    // The user's layouts. Saving answers false (after a log line) when the
    // user-settings file could not be read or written; nothing is lost then.
    static void loadCustomFormats();
    static bool saveCustomFormats();
    static bool updateCustomFormats();
    static const List& sharedCustomFormats();
    static bool addCustomPaperFormat(const Format& format);
    static bool removeCustomPaperFormat(const CCDPaperFormat* format);
    static Format customFormatByID(const QString& id);

private:
    void parseXmlFile();
    void addFormat(const Format& format);

    List _formatArray;
    QStringList _manufacturerArray;
};
