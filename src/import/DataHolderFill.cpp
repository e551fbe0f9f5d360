// The walk over a project's data holders and the assistant's direct edits.
#include "import/DataHolderFill.h"

#include "document/CCDDocument.h"
#include "import/DataFormatExpansion.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/model/CFTACircleText.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/text/TabStops.h"

#include <optional>

namespace {

// Keys of an artwork map. The path is tried first; the image under the second key serves when the
// path gives none.
const QString kImagePathKey = QStringLiteral("Image Path");
const QString kImageKey = QStringLiteral("image");

// The format and delimiter of a merge text: an extended or circle text
// keeping both; none for anything else.
struct MergeFormat {
    QString format;
    QString delimiter;
};

// Both the C++ type and the class ID must match, so an object that merely derives from one of the
// two text classes under another ID gives none.
std::optional<MergeFormat> mergeFormatOf(const CFTComponent* c)
{
    if (!c)
        return std::nullopt;
    MergeFormat merge;
    if (const auto* linked = dynamic_cast<const CFTTextExt*>(c); linked && c->getClassID() == ciExtendedText) {
        merge = { linked->GetFormatString().getData(), linked->GetDelimiterString().getData() };
    } else if (const auto* circle = dynamic_cast<const CFTACircleText*>(c); circle && c->getClassID() == ciCircleText) {
        merge = { circle->GetFormatString().getData(), circle->GetDelimiterString().getData() };
    } else {
        return std::nullopt;
    }
    // A missing delimiter rules the text out just as a missing format does; `fill` then examines
    // the component as a possible picture holder.
    if (merge.format.isEmpty() || merge.delimiter.isEmpty())
        return std::nullopt;
    return merge;
}

// The records expanded for the merge text, with its formatting; none when
// the format shows no field of the records or the expansion is empty.
std::optional<AttributedString> mergeTextFor(const CFTComponent* c, const QVariantList& records)
{
    const std::optional<MergeFormat> merge = mergeFormatOf(c);
    // Availability is judged on one sample record: the second element, or the only one. For
    // records A and B the sample is B, so a format whose field only A holds leaves the text as it
    // was.
    if (!merge || !DataFormatExpansion::isFormatAvailable(records, merge->format))
        return std::nullopt;
    AttributedString text = DataFormatExpansion::formatList(records, merge->format, merge->delimiter);
    if (text.isEmpty())
        return std::nullopt;
    // The expansion carries nothing but field tags, so the holder's own formatting has to be put
    // on afterwards.
    DataHolderFill::copyTextFormattingToString(c, &text);
    return text;
}

// The assistant's edits: the components changed in place.
class DirectEdits : public DataHolderFill::Edits {
public:
    void replaceText(CFTComponent* holder, const AttributedString& text, bool background) override
    {
        // Read before the text is replaced, because it is written back afterwards.
        const listType list = holder->GetListType();
        AttributedString copy = text;
        holder->SetObjectData(&copy);
        // Background holders get the new text only; their list type is not written back.
        if (background)
            return;
        // For a linked text the list type goes to each of its text blocks instead of the holder.
        if (auto* linked = dynamic_cast<CFTTextExt*>(holder)) {
            for (CFTTextBlock* frame : linked->textBlocks())
                frame->SetListType(list);
        } else {
            holder->SetListType(list);
        }
    }
    void replacePicture(CFTPicture* picture, const DataHolderFill::Image& image, bool crop,
        const QString& reference) override
    {
        picture->setDataWithoutChangingBounds(image.get(), crop);
        picture->setDataRef(CDDString(reference));
    }
};

} // namespace

// Walks each element's foreground, then its background, and leaves the actual change to `edits`.
// Empty records leave merge texts alone, and empty artworks leave pictures alone.
void DataHolderFill::fill(
    CFTCDDocumentController* project, const QVariantList& records, const QVariantList& artworks, Edits& edits)
{
    if (!project)
        return;
    for (int i = 0; i < project->getDocumentsCount(); ++i) {
        CFTACoreDoc* element = project->getDocument(i);
        if (!element)
            continue;
        // Restarts for each element but runs on from foreground to background. With three artworks
        // and two pictures on each layer, the foreground takes 0 and 1, the background 2 and 0.
        int artwork = 0;
        for (const bool background : { false, true }) {
            const auto& list = element->GetComponents(0, background, false, 0);
            for (CFTComponent* c : CFTComponent::GetRespondingComponentsFromComponents(list, ftStylingSituation)) {
                if (mergeFormatOf(c)) {
                    if (records.isEmpty())
                        continue;
                    if (const std::optional<AttributedString> text = mergeTextFor(c, records))
                        edits.replaceText(c, *text, background);
                    // A merge text is never tried as a picture holder, even when its expansion
                    // gave nothing.
                    continue;
                }
                // The empty test also protects the `at` call and the modulo below, which need at
                // least one artwork.
                CFTPicture* picture = artworks.isEmpty() ? nullptr : replaceablePicture(c);
                if (!picture)
                    continue;
                const QVariantMap art = artworks.at(artwork).toMap();
                const Image image = artworkImage(art);
                if (!image)
                    continue;
                const QString path = art.value(kImagePathKey).toString();
                const QString reference
                    = path.isEmpty() ? QString() : CAEnvironment::temporaryPictureReference(PictureNames::filePrefix + path);
                // Cropping is asked for only when the component is itself the picture, not when
                // the picture fills another component.
                edits.replacePicture(picture, image, picture == c, reference);
                artwork = (artwork + 1) % int(artworks.size());
            }
        }
    }
}

void DataHolderFill::fillDocumentControllerWithData(CFTCDDocumentController* project, const QVariantList& records)
{
    DirectEdits edits;
    if (!records.isEmpty())
        fill(project, records, {}, edits);
}

void DataHolderFill::fillDocumentControllerWithImages(CFTCDDocumentController* project, const QVariantList& artworks)
{
    DirectEdits edits;
    if (!artworks.isEmpty())
        fill(project, {}, artworks, edits);
}

// Changes the text in place; a component of any other type leaves it untouched. Tab stops are set
// for linked texts only, after the attributes are copied.
void DataHolderFill::copyTextFormattingToString(const CFTComponent* c, AttributedString* text)
{
    if (const auto* linked = dynamic_cast<const CFTTextExt*>(c)) {
        linked->copyAttributesToString(text);
        if (linked->needAutoAdjustTabStops())
            adjustTabstopsForString(text);
        else
            defaultTabstopsForString(text);
    } else if (const auto* circle = dynamic_cast<const CFTACircleText*>(c)) {
        circle->copyAttributesToString(text);
    }
}

DataHolderFill::Image DataHolderFill::artworkImage(const QVariantMap& artwork)
{
    if (Image image = CCDDocument::imageForFile(artwork.value(kImagePathKey).toString()))
        return image;
    // A missing or differently typed entry yields a null image, which `fill` skips.
    return artwork.value(kImageKey).value<Image>();
}

CFTPicture* DataHolderFill::replaceablePicture(CFTComponent* c)
{
    if (!c || !c->hasImage())
        return nullptr;
    // The picture is the component itself or the one filling it, and it is this target, not the
    // component, that must be replaceable.
    CFTComponent* target = c->getClassID() == ciPicture ? c : c->GetFTFillingPicture();
    if (!target || !target->isReplaceable())
        return nullptr;
    return dynamic_cast<CFTPicture*>(target);
}
