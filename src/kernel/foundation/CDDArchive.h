#pragma once

#include "kernel/foundation/ArchiveValue.h"
#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDPen.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/NSGeometry.h"

#include <QFont>

class CDDPicture;
class CDDText;

// The keyed archive through which every object of a design is stored and
// restored: one level of a tree of dictionaries (see ArchiveValue), in
// storing or in loading mode. Each value is kept in the encoding of its
// type, so the tree can be written as a property list (PropertyListIO):
// numbers as text ("%d", reals "%.3f", always in the C locale), booleans as
// "YES"/"NO", rectangles and points in the platform's string forms, pens as
// "%.2f,%d", colours, fonts and text storages as keyed-archive data, texts
// as RTFD. Nested archives carry sub-objects, arrays lists of them.
//
// Dictionaries and arrays are shared, not copied: an archive attached to a
// dictionary (or a copy of an archive) reads and writes the same tree. A
// getter answers false and leaves its output as it was when the key is
// absent, or when the stored value cannot be read (with a log line). No
// operation throws.
class CDDArchive {
public:
    CDDArchive(bool storing, packageType type);
    // Copies the mode, the package type, the archive path as
    // GetArchivePath answers it and shares the dictionary and the picture
    // file list; an open array is not taken over.
    CDDArchive(const CDDArchive& other);
    CDDArchive& operator=(const CDDArchive& other);
    ~CDDArchive();

    bool IsStoring() const;
    packageType GetPackageType() const;

    // The dictionary of this level. Attach takes one (null: none);
    // Dettach hands it back and forgets it.
    void Attach(ArchiveDictionaryRef dictionary);
    ArchiveDictionaryRef Dettach();
    ArchiveDictionaryRef GetDictionary() const;
    void AttachArray(ArchiveArrayRef array);
    ArchiveArrayRef DettachArray();

    // The picture file records ({"data", "dataRef"}) of a storing package
    // archive; null for other archives.
    ArchiveArrayRef GetPictureFileList() const;
    // Appends a record; false when the archive collects no picture files.
    bool AddPictureFileRecord(const QByteArray& data, const QString& dataRef) const;

    void SetArchivePath(const CDDString& path);
    // The global path instead while the override is on.
    CDDString GetArchivePath() const;
    static void SetGlobalArchivePath(const CDDString& path);
    static void SetOverrideGlobalArchivePath(bool override);

    // ---- Storing ----
    bool SetData(const char* key, int value) const;
    bool SetData(const char* key, long value) const;
    bool SetData(const char* key, double value) const;
    bool SetData(const char* key, float value) const;
    bool SetData(const char* key, bool value) const;
    // Nothing for no font.
    bool SetData(const char* key, const QFont* font) const;
    bool SetData(const char* key, const CDDColor& color) const;
    bool SetData(const char* key, const CDDPen& pen) const;
    // Nothing for an empty text.
    bool SetData(const char* key, const AttributedString& textStorage) const;
    bool SetData(const char* key, const CDDString& string) const;
    // Defined with the text engine (CDDArchiveText.cpp).
    bool SetData(const char* key, const CDDText& text) const;
    // Stored under the key, or appended to the open array; the nested
    // archive's picture file records join this archive's.
    bool SetData(const char* key, const CDDArchive& nested) const;
    // Defined with the picture value; answers false.
    bool SetData(const char* key, CDDPicture& picture) const;
    // The application's bundle version, as an integer.
    bool SetData(const char* key) const;
    bool SetData(const char* key, const char* string) const = delete; // would store a bool
    bool SetRectData(const char* key, double x, double y, double width, double height) const;
    bool SetPointData(const char* key, const NSPoint& point) const;

    // ---- Loading ----
    bool GetData(const char* key, int* value) const;
    bool GetData(const char* key, long* value) const;
    bool GetData(const char* key, double* value) const;
    bool GetData(const char* key, float* value) const;
    // "YES" true, "NO" false; any other text answers false.
    bool GetData(const char* key, bool* value) const;
    // Answers true also when the key is absent (the font then unchanged).
    bool GetData(const char* key, QFont* font) const;
    bool GetData(const char* key, CDDColor& color) const;
    bool GetData(const char* key, CDDPen& pen) const;
    bool GetData(const char* key, AttributedString& textStorage) const;
    bool GetData(const char* key, CDDString& string) const;
    // Defined with the text engine (CDDArchiveText.cpp).
    bool GetData(const char* key, CDDText& text) const;
    // The stored dictionary becomes the nested archive's dictionary, a
    // stored array its open array.
    bool GetData(const char* key, CDDArchive& nested) const;
    // Defined with the picture value.
    bool GetData(const char* key, CDDPicture& picture) const;
    bool GetData_old(const char* key, CDDPicture& picture) const;
    bool GetRectData(const char* key, double* x, double* y, double* width, double* height) const;
    // False at once without an output.
    bool GetPointData(const char* key, NSPoint* point) const;

    // ---- Names ----
    // "Class ID" as the class's stored name; false (nothing stored) for a
    // number outside 0 to 26.
    bool SetClassID(int classID) const;
    bool GetClassID(int* classID) const;
    // "Document Type" as the kind's key; false (nothing stored) for a
    // number outside 0 to 44.
    bool SetDocumentType(documentType type) const;
    bool GetDocumentType(documentType* type) const;

    // ---- Arrays ----
    // From now on nested archives set on this archive are appended.
    void BeginArrayData() const;
    // Stores the open array under the key and closes it; nothing without
    // one.
    void EndArrayData(const char* key) const;
    int GetArrayCount() const;
    // A loading archive of this package type over element i of the open
    // array; without an open array, or for an index outside it or an
    // element that is no dictionary, it has no dictionary.
    CDDArchive objectAtIndexInArray(int i) const;

    // The localized caption of a text category.
    static QString defStringForCategory(textCategory category);

    // The raw value under a key (None when absent) and storing one, for the
    // stored forms defined beside this class.
    ArchiveValue GetValue(const char* key) const;
    void SetValue(const char* key, const ArchiveValue& value) const;

private:
    // The stored text of a number under the key; false (with a log line for
    // a value that is not text) when there is none.
    bool numberTextForKey(const char* key, QString* text) const;

    bool mbStoring;
    ArchiveDictionaryRef mDictionary;
    ArchiveArrayRef mPictureFiles;
    mutable ArchiveArrayRef mOpenArray;
    packageType mPackageType;
    CDDString mArchivePath;
};
