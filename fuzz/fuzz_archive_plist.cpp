// The document archive's reader: a property list read into a tree and
// walked with every getter of the archive, then written again.
#include "FuzzSupport.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/text/CDDText.h"

namespace {

// Asks for each entry through every getter whatever type it was stored as, so mismatched types are
// read too. The values themselves are dropped.
void walk(const CDDArchive& archive, int depth)
{
    const ArchiveDictionaryRef dictionary = archive.GetDictionary();
    // Bounds the recursion on deeply nested input: the root is at depth 0, dictionaries down to
    // depth 8 are read, and one at depth 9 is left alone.
    if (!dictionary || depth > 8)
        return;
    for (const auto& entry : *dictionary) {
        // Held in a variable because k points into its bytes for the whole pass.
        const QByteArray key = entry.first.toUtf8();
        const char* k = key.constData();
        int i = 0;
        long l = 0;
        double d = 0;
        float f = 0;
        bool b = false;
        QFont font;
        CDDColor color;
        CDDPen pen;
        CDDString s;
        AttributedString storage;
        CDDText text;
        double x, y, w, h;
        NSPoint p;
        archive.GetData(k, &i);
        archive.GetData(k, &l);
        archive.GetData(k, &d);
        archive.GetData(k, &f);
        archive.GetData(k, &b);
        archive.GetData(k, &font);
        archive.GetData(k, color);
        archive.GetData(k, pen);
        archive.GetData(k, s);
        archive.GetData(k, storage);
        archive.GetData(k, text);
        archive.GetRectData(k, &x, &y, &w, &h);
        archive.GetPointData(k, &p);
        CDDArchive nested(false, ptPackage);
        if (archive.GetData(k, nested)) {
            // The nested archive is walked both as a dictionary and as an array, of which at most
            // the first 64 elements are visited.
            walk(nested, depth + 1);
            for (int n = 0; n < nested.GetArrayCount() && n < 64; ++n)
                walk(nested.objectAtIndexInArray(n), depth + 1);
        }
    }
    int classID = 0;
    documentType type = dtLabel;
    archive.GetClassID(&classID);
    archive.GetDocumentType(&type);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    const ArchiveDictionaryRef tree = archiveFromPropertyList(fuzzInput(data, size));
    // Input that is no property list is an ordinary outcome, not a broken property.
    if (!tree)
        return 0;
    CDDArchive archive(false, ptOrdinary);
    archive.Attach(tree);
    walk(archive, 0);
    // What was read is written, and that reads back to the same tree.
    const QByteArray xml = xmlPropertyListFromArchive(*tree);
    fuzzCheck(!xml.isEmpty(), "a tree read is written");
    const ArchiveDictionaryRef again = archiveFromPropertyList(xml);
    // The second writing is compared with the first, not with the input, which may hold the same
    // tree in another layout.
    fuzzCheck(again && xmlPropertyListFromArchive(*again) == xml, "the written tree reads back");
    return 0;
}
