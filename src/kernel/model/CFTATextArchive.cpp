// The archive form of the simple text.
#include "kernel/model/CFTAText.h"

#include "kernel/foundation/CDDArchive.h"

namespace {

// These strings are the keys in stored archives, and SerializeText uses the same constants for
// writing and reading. Changing one means values stored under the old key are no longer found.
const char kTextStorage[] = "Text Storage 2";
const char kFillBackground[] = "Fill Background";
const char kBackgroundColor[] = "Background Color";
const char kTextColor[] = "Text Color";
const char kAlignment[] = "Horizontal Alignment";
// Holds m_bTouched: true means the width was set by hand and a fit leaves it until the text needs
// more.
const char kTouched[] = "Dont AutoResize";
const char kMergeColumn[] = "Line Number";
// Written by no version any more; read when loading.
const char kLinkedText[] = "Linked Text";

} // namespace

bool CFTAText::SerializeText(const CDDArchive& archive)
{
    // The base keys come first in both directions.
    CFTComponent::Serialize(archive, nullptr);
    if (archive.IsStoring()) {
        archive.SetData(kTextStorage, mpText);
        archive.SetData(kFillBackground, m_bFillBack);
        archive.SetData(kBackgroundColor, mBackColor);
        archive.SetData(kTextColor, mTextColor);
        archive.SetData(kAlignment, int(m_alignment));
        archive.SetData(kTouched, m_bTouched);
        archive.SetData(kMergeColumn, m_nMergeColumn);
        return true;
    }
    archive.GetData(kTextStorage, mpText);
    archive.GetData(kFillBackground, &m_bFillBack);
    archive.GetData(kBackgroundColor, mBackColor);
    archive.GetData(kTextColor, mTextColor);
    // Read through an int because the archive holds the enum as a number. If the key is absent,
    // the present alignment stays.
    int alignment = int(m_alignment);
    if (archive.GetData(kAlignment, &alignment))
        m_alignment = textAlignment(alignment);
    archive.GetData(kTouched, &m_bTouched);
    archive.GetData(kMergeColumn, &m_nMergeColumn);
    // Must follow all the reads: the fit measures the loaded text and depends on the loaded
    // alignment and touched flag.
    ExpandByText();
    return true;
}

bool CFTAText::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    SerializeText(archive);
    // Storing ends here, so the linked text is only ever read.
    if (archive.IsStoring())
        return true;
    CDDArchive linked(false, archive.GetPackageType());
    // The sub-archive takes over the outer archive's package type and path before it is filled.
    linked.SetArchivePath(archive.GetArchivePath());
    if (archive.GetData(kLinkedText, linked)) {
        // The factory appends the recreated text to the list; without one
        // nothing would own it.
        CFTComponent* made = CFTComponent::SerializeFromArchive(linked, list, nullptr);
        if (!list)
            delete made;
    }
    linked.Dettach();
    return true;
}
