// Imported records and pictures laid into a project's data holders: the
// merge texts (linked and circle texts keeping a data format and delimiter)
// take the records expanded through their own format, and the replaceable
// pictures (template placeholders, also the fill picture of a filled shape)
// take the artworks in turn. Only the first page of each design element is
// filled, its foreground list and then its background list, groups
// expanded into their members.
//
// The walk is one; what it does to a holder is the caller's: the
// new-document assistant changes the components straight away
// (fillDocumentControllerWithData / WithImages), the canvas through its
// undoable primitives.
#pragma once

#include "kernel/foundation/AttributedString.h"

#include <QString>
#include <QVariantList>

#include <memory>

class CFTCDDocumentController;
class CFTComponent;
class CFTPicture;
class PictureImage;

class DataHolderFill {
public:
    using Image = std::shared_ptr<PictureImage>;

    // What a fill does to the holders it finds.
    class Edits {
    public:
        virtual ~Edits() = default;
        // The merge text's new content: the records expanded through its
        // format, with its own formatting and tab stops already applied.
        // `background`: the holder is in the background list.
        virtual void replaceText(CFTComponent* holder, const AttributedString& text, bool background) = 0;
        // The picture's new image: cropped to its frame when the picture is
        // the component itself (not a fill picture); `reference` is the data
        // reference (the temporary copy of the artwork's file, or empty).
        virtual void replacePicture(CFTPicture* picture, const Image& image, bool crop, const QString& reference) = 0;
    };

    // Walks the project: merge texts get the records when there are any,
    // pictures the artworks when there are any, the artwork cursor starting
    // at the first for each design element and wrapping after the last. A
    // merge text whose format shows no field of the records, or expands to
    // nothing, is left alone; so is a picture whose artwork gives no image
    // (the cursor then stays).
    static void fill(
        CFTCDDocumentController* project, const QVariantList& records, const QVariantList& artworks, Edits& edits);

    // The assistant's two fills, straight on the components (no undo): the
    // texts from the records (an extended text's frames and a circle text
    // also take the list type they had, in the foreground list), and the
    // pictures from the artworks. Nothing for a null project or an empty
    // list.
    static void fillDocumentControllerWithData(CFTCDDocumentController* project, const QVariantList& records);
    static void fillDocumentControllerWithImages(CFTCDDocumentController* project, const QVariantList& artworks);

    // The component's text formatting applied to the text: per data-field
    // tag and for untagged text; a linked text also sets the tab stops its
    // columns-arrangement flag asks for (fitted to the columns, else the
    // defaults). Nothing for other components.
    static void copyTextFormattingToString(const CFTComponent* c, AttributedString* text);

    // The image of an artwork record: the picture registered as
    // "PREFIX_FILE" + its "Image Path", else that file read (and then
    // registered so), else its "image"; null when none of them gives one.
    static Image artworkImage(const QVariantMap& artwork);

    // The picture an artwork replaces in the component: the component
    // itself for a picture, its fill picture for a filled shape; null when
    // it has none or the picture is no placeholder (not replaceable).
    static CFTPicture* replaceablePicture(CFTComponent* c);
};
