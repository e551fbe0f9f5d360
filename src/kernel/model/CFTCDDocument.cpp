/*
 * Keeps the state of a disc or card element and moves it to and from an archive. Serialize works
 * in both directions and picks its branch from IsStoring; loading reads the plain values first,
 * because the kind of shape and the fold line coordinates are worked out from them. Fold
 * coordinates and wrap paths are derived data: the former are recomputed from size, indents and
 * skews, the latter are dropped and built again on demand. The snap arrays read the fold
 * coordinates, so these must be current after a change of size. Drawing, resizing and the text
 * block search walk the component lists of the pages.
 */
#include "kernel/model/CFTCDDocument.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/text/CDDWrappingPath.h"

#include <QDebug>

#include <algorithm>

namespace {

// An absent key empties the string instead of leaving it, so a name held before loading does not
// survive an archive without one.
void readString(const CDDArchive& archive, const char* key, CDDString& out)
{
    if (!archive.GetData(key, out))
        out = CDDString(QString());
}

// The local starts as the fallback and the result of GetData is ignored, so with an absent key the
// fallback is what comes back. The caller therefore overwrites its member either way.
double readReal(const CDDArchive& archive, const char* key, double fallback)
{
    double value = fallback;
    archive.GetData(key, &value);
    return value;
}

bool readBool(const CDDArchive& archive, const char* key, bool fallback)
{
    bool value = fallback;
    archive.GetData(key, &value);
    return value;
}

// Stores a page list as the array under key; nothing for an empty list.
void storeComponentList(CDDArchive& frontSide, const CFTACoreDoc::ComponentList& list, const char* key)
{
    if (list.empty())
        return;
    // Items go in with a null key between Begin and End; the array gets its name only in
    // EndArrayData.
    frontSide.BeginArrayData();
    for (CFTComponent* c : list)
        frontSide.SetData(nullptr, CFTACoreDoc::GetArchiveFromObject(c, &frontSide));
    frontSide.EndArrayData(key);
}

// Appends the components read from the array under key to the layer.
void loadComponentList(const CDDArchive& frontSide, IndexedComponentList& layer, const char* key)
{
    CDDArchive array(false, frontSide.GetPackageType());
    // An element stored without components has no such key, because storeComponentList skips empty
    // lists. The layer then stays as it is.
    if (!frontSide.GetData(key, array))
        return;
    CFTACoreDoc::ComponentList list;
    for (int i = 0; i < array.GetArrayCount(); ++i) {
        CDDArchive sub = array.objectAtIndexInArray(i);
        // The item archive is handed on alone, so it is given the path of its parent before the
        // component reads from it.
        sub.SetArchivePath(frontSide.GetArchivePath());
        if (sub.GetDictionary())
            CFTComponent::SerializeFromArchive(sub, &list, nullptr);
        sub.Dettach();
    }
    array.DettachArray();
    array.Dettach();
    // The components are collected first and join the layer in one step, in stored order; items
    // without a dictionary have added nothing to the list.
    layer.appendAll(list);
}

} // namespace

CFTCDDocument::CFTCDDocument()
{
    init();
}

// Defined here and not in the header, where CDDWrappingPath is only declared: deleting through the
// unique_ptr members needs the complete type.
CFTCDDocument::~CFTCDDocument() = default;

// Resets the measures, flags, kind, colour and default settings. Names, fold lines and components
// are not touched, so calling it on an element in use does not empty it.
void CFTCDDocument::init()
{
    mdDocumentSizeX = 120.0;
    mdDocumentSizeY = 120.0;
    mDocumentType = dtMireltorDisc;
    mDocumentColor = CDDColor(1.0f, 1.0f, 1.0f, 1.0f);
    mbHorizontal = true;
    mUnits = muMillimeters;
    mdCornerRadius = 0.0;
    mdInnerDiameter = 37.0;
    mdOuterDiameter = 120.0;
    mdLeftIndent = mdLeftHeightIndent = mdRightIndent = mdRightHeightIndent = 0.0;
    mdSkewHeight = mdSkewLength = 0.0;
    mbIsEllipse = false;
    mdInnerMarginDiameter = 5.0;
    mdOuterMarginDiameter = 5.0;
    mbIsWrap = true;
    mDefBox.Init();
    mDefText.Init();
    rearrangeWrappingPath();
}

// Changes the two sides only. Fold coordinates and cached wrap paths still describe the old size
// until CalculateFoldLinesCoordinates and rearrangeWrappingPath are called.
void CFTCDDocument::setDocumentSize(double width, double height)
{
    mdDocumentSizeX = width;
    mdDocumentSizeY = height;
}

// Replaces the whole list and recomputes at once, so the coordinates match the lines. Set size,
// indents, skews and kind before this call, as the computation reads them.
void CFTCDDocument::SetFoldLines(const std::vector<_foldLine>& foldLines)
{
    mFoldLines = foldLines;
    CalculateFoldLinesCoordinates();
}

// Destroys the paths, so pointers returned earlier by GetPathsForTextWrap must not be used after
// this. The next request builds new ones from the current values.
void CFTCDDocument::rearrangeWrappingPath()
{
    mpRightWrapPath.reset();
    mpLeftWrapPath.reset();
    mpHoleWrapPath.reset();
}

bool CFTCDDocument::isEmpty() const
{
    return GetComponents(0, false, false, 0).empty() && GetComponents(0, true, false, 0).empty();
}

bool CFTCDDocument::HasInnerHole() const
{
    // Zero is the exact mark for no hole; loading writes that value for a custom element that
    // turns into a cover.
    return mdInnerDiameter != 0.0;
}

bool CFTCDDocument::IsValidInterface() const
{
    return true;
}

double CFTCDDocument::getDocumentSizeX() const
{
    return mdDocumentSizeX;
}

double CFTCDDocument::getDocumentSizeY() const
{
    return mdDocumentSizeY;
}

CDDString CFTCDDocument::getDocumentAuthor() const
{
    return mAuthor;
}

CDDString CFTCDDocument::getDocumentName() const
{
    return mTitle;
}

// ---- Archive form ----------------------------------------------------------------

bool CFTCDDocument::Serialize(const CDDArchive& archive)
{
    // Nested archives are created with the package type of the outer one, in both directions.
    const packageType package = archive.GetPackageType();
    if (archive.IsStoring()) {
        archive.SetData("Bundle Version");
        archive.SetDocumentType(mDocumentType);
        archive.SetData("Card Width", mdDocumentSizeX);
        archive.SetData("Card Height", mdDocumentSizeY);
        // The enum is stored as its number, so renumbering cardUnits would change the meaning of
        // existing archives.
        archive.SetData("Units", int(mUnits));
        archive.SetData("Paper Format Name", mPaperFormatName);
        archive.SetData("Preset Name", mPresetName);
        archive.SetData("ID", mLayoutID);
        archive.SetData("Description", mDescription);
        archive.SetData("CornerRadius", mdCornerRadius);
        archive.SetData("InnerDiameterLarge", mdInnerDiameter);
        archive.SetData("OuterDiameter", mdOuterDiameter);
        archive.SetData("LeftIndent", mdLeftIndent);
        archive.SetData("LeftHeightIndent", mdLeftHeightIndent);
        archive.SetData("RightIndent", mdRightIndent);
        archive.SetData("RightHeightIndent", mdRightHeightIndent);
        archive.SetData("SkewLength", mdSkewLength);
        archive.SetData("SkewHeight", mdSkewHeight);
        archive.SetData("Horizontal", mbHorizontal);
        archive.SetData("Is Ellipse", mbIsEllipse);
        archive.SetData("PredefMargineInnerDiameter", mdInnerMarginDiameter);
        archive.SetData("PredefMargineOuterDiameter", mdOuterMarginDiameter);
        archive.SetData("IsWrap", mbIsWrap);

        CDDArchive folds(true, package);
        // The outer entry key_FoldLinesArray is written even without lines; only the FoldLineLeft
        // array inside it is left out. Loading checks for the two separately.
        if (!mFoldLines.empty()) {
            folds.BeginArrayData();
            for (const _foldLine& line : mFoldLines) {
                CDDArchive one(true, package);
                one.SetData("key_PredefFoldSize", line.size);
                one.SetData("key_PredefFoldType", line.type);
                one.SetData("key_PredefFoldSizeType", line.sizeType);
                one.SetData("key_PredefFoldPosition", line.position);
                folds.SetData(nullptr, one);
            }
            folds.EndArrayData("FoldLineLeft");
        }
        archive.SetData("key_FoldLinesArray", folds);

        CDDArchive boxSettings(true, package);
        mDefBox.Serialize(boxSettings, nullptr);
        archive.SetData("Default Settings", boxSettings);
        CDDArchive textSettings(true, package);
        mDefText.Serialize(textSettings, nullptr);
        archive.SetData("Default Settings Text", textSettings);

        CDDArchive frontSide(true, package);
        // Set before the components are stored, since GetArchiveFromObject receives this archive
        // as their parent.
        frontSide.SetArchivePath(archive.GetArchivePath());
        storeComponentList(frontSide, mPages[0]->mComponents.components(), "Components");
        storeComponentList(frontSide, mPages[0]->mBackComponents.components(), "Back Components");
        archive.SetData("Front Side", frontSide);
        return true;
    }

    int bundleVersion = 0;
    archive.GetData("Bundle Version", &bundleVersion);
    documentType type = mDocumentType;
    if (archive.GetDocumentType(&type))
        mDocumentType = type;
    // Unlike the values read through readReal, the sides have no fallback of their own here: the
    // variable passed in is the member itself.
    archive.GetData("Card Width", &mdDocumentSizeX);
    archive.GetData("Card Height", &mdDocumentSizeY);
    int units = int(mUnits);
    if (archive.GetData("Units", &units))
        mUnits = cardUnits(units);
    readString(archive, "Paper Format Name", mPaperFormatName);
    readString(archive, "Preset Name", mPresetName);
    readString(archive, "ID", mLayoutID);
    readString(archive, "Description", mDescription);
    mdCornerRadius = readReal(archive, "CornerRadius", 0.0);
    mdInnerDiameter = readReal(archive, "InnerDiameterLarge", 37.0);
    mdOuterDiameter = readReal(archive, "OuterDiameter", 120.0);
    mdLeftIndent = readReal(archive, "LeftIndent", 0.0);
    mdLeftHeightIndent = readReal(archive, "LeftHeightIndent", 0.0);
    mdRightIndent = readReal(archive, "RightIndent", 0.0);
    mdRightHeightIndent = readReal(archive, "RightHeightIndent", 0.0);
    mdSkewLength = readReal(archive, "SkewLength", 0.0);
    mdSkewHeight = readReal(archive, "SkewHeight", 0.0);
    // The fallback of 10 differs from the 5 that init sets. An archive without these keys thus
    // gets wider margins than a new element.
    mdInnerMarginDiameter = readReal(archive, "PredefMargineInnerDiameter", 10.0);
    mdOuterMarginDiameter = readReal(archive, "PredefMargineOuterDiameter", 10.0);
    mbIsWrap = readBool(archive, "IsWrap", true);
    mbHorizontal = readBool(archive, "Horizontal", true);
    mbIsEllipse = readBool(archive, "Is Ellipse", false);

    // Custom elements of older versions get the built-in kind of their shape.
    if (mDocumentType == dtCustomElement) {
        // Runs after the radius and diameters are read, as they decide the kind. Radius 3 with
        // hole 0 gives a spine, radius 3 with hole 37 a business card, radius 0 with outer
        // diameter 120 a disc. With radius and outer diameter both 0 it becomes a cover and the
        // hole is cleared, so HasInnerHole is false. An absent outer diameter has already become
        // 120 and leads to the disc.
        if (mdCornerRadius != 0.0) {
            mDocumentType = mdInnerDiameter == 0.0 ? dtMireltorSpine : dtMireltorBusinessCard;
        } else if (mdOuterDiameter != 0.0) {
            mDocumentType = dtMireltorDisc;
        } else {
            mdInnerDiameter = 0.0;
            mDocumentType = dtMireltorCover;
        }
    }

    CDDArchive folds(false, package);
    if (archive.GetData("key_FoldLinesArray", folds)) {
        CDDArchive array(false, package);
        if (folds.GetData("FoldLineLeft", array)) {
            for (int i = 0; i < array.GetArrayCount(); ++i) {
                CDDArchive one = array.objectAtIndexInArray(i);
                _foldLine line;
                one.GetData("key_PredefFoldSize", &line.size);
                one.GetData("key_PredefFoldType", &line.type);
                one.GetData("key_PredefFoldSizeType", &line.sizeType);
                one.GetData("key_PredefFoldPosition", &line.position);
                // Lines are added behind those the element already has, in stored order, which
                // suits a freshly made element.
                mFoldLines.push_back(line);
                one.Dettach();
            }
            array.DettachArray();
            array.Dettach();
        }
        folds.Dettach();
        folds.DettachArray();
        // Size, indents, skews and the final kind are all in place by now; computing earlier would
        // place the lines by the old values.
        CalculateFoldLinesCoordinates();
    }

    CDDArchive boxSettings(false, package);
    if (archive.GetData("Default Settings", boxSettings)) {
        // Without a dictionary the box settings from init stay in force.
        if (boxSettings.GetDictionary())
            mDefBox.Serialize(boxSettings, nullptr);
        boxSettings.Dettach();
        boxSettings.DettachArray();
    }
    CDDArchive textSettings(false, package);
    if (archive.GetData("Default Settings Text", textSettings)) {
        if (textSettings.GetDictionary())
            mDefText.Serialize(textSettings, nullptr);
        textSettings.Dettach();
        textSettings.DettachArray();
    }

    CDDArchive frontSide(false, package);
    // The path is set before the lists are read, because loadComponentList copies it to each item.
    frontSide.SetArchivePath(archive.GetArchivePath());
    if (archive.GetData("Front Side", frontSide)) {
        loadComponentList(frontSide, mPages[0]->mComponents, "Components");
        loadComponentList(frontSide, mPages[0]->mBackComponents, "Back Components");
        frontSide.Dettach();
        frontSide.DettachArray();
    }

    validateObjectsValue(false);
    // The size and shape may have changed during loading, so paths built from the earlier values
    // have to go.
    rearrangeWrappingPath();
    return true;
}

// ---- Content -----------------------------------------------------------------------

void CFTCDDocument::updateComponentsToNewDocSize(double newWidth, double newHeight)
{
    const double w = mdDocumentSizeX;
    const double h = mdDocumentSizeY;
    // The factors divide by the sides: an empty old or new element gives
    // none that make sense.
    if (!(w > 0.0 && h > 0.0 && newWidth > 0.0 && newHeight > 0.0)) {
        qWarning("Design element content not resized from %g x %g to %g x %g", w, h, newWidth, newHeight);
        return;
    }
    // A square counts as not landscape, since the ratio must exceed 1. The comparison is done in
    // float, so a ratio that rounds to 1 is a square too.
    const bool newLandscape = float(newWidth / newHeight) > 1.0f;
    const bool oldLandscape = float(w / h) > 1.0f;
    // The horizontal flag says whether width follows width; a change of
    // orientation crosses the old sides over.
    const bool crossed = newLandscape != oldLandscape;
    const bool widthFollowsWidth = mbHorizontal == newLandscape;
    // Going from 120 x 60 to 60 x 120 crosses the sides: the new width 60 is divided by the old
    // height 60 and the new height 120 by the old width 120, so both factors are 1 and the content
    // keeps its scale.
    const double oldForWidth = crossed ? h : w;
    const double oldForHeight = crossed ? w : h;
    double kx = newWidth / oldForWidth;
    double ky = newHeight / oldForHeight;
    // The factors change places when the horizontal flag disagrees with the new orientation. From
    // 100 x 50 to 200 x 150 they are 2 and 3 with the flag set, but 3 and 2 with it cleared.
    if (!widthFollowsWidth) {
        kx = newHeight / oldForHeight;
        ky = newWidth / oldForWidth;
    }
    // Walks a copy of the list, so a component that alters the page's list during the update
    // cannot upset the loop.
    for (CFTComponent* c : ComponentList(mPages[0]->mComponents.components()))
        c->updateCoordWithKoeff(kx, ky, newWidth, newHeight);
}

// Finds the extended text that owns a block by comparing addresses with its first and last
// subcomponent; blocks in between are not matched. The block must be the address of the
// CFTComponent, as that is what it is compared with.
CFTComponent* CFTCDDocument::textExtHavingTextBlock(void* block, bool isBack, int& page) const
{
    for (size_t p = 0; p < mPages.size(); ++p) {
        const IndexedComponentList& list = isBack ? mPages[p]->mBackComponents : mPages[p]->mComponents;
        for (CFTComponent* c : list) {
            if (c->getClassID() != ciExtendedText)
                continue;
            const std::vector<CFTComponent*> frames = c->getSubComponents();
            if (!frames.empty() && (frames.front() == block || frames.back() == block)) {
                page = int(p);
                return c;
            }
        }
    }
    // Not found is reported twice: a null result and a page one past the last, such as 2 for two
    // pages. Check the result before using page as an index.
    page = int(mPages.size());
    return nullptr;
}

// Draws just the counter and file fields of the list, in list order, with the fifth Draw argument
// true where DrawComponentsWithDocumentZOrder passes false.
void CFTCDDocument::DrawCounterComponents(const ComponentList& list, CDDDrawer* drawer) const
{
    for (CFTComponent* c : list)
        if (c->getClassID() == ciCounterField || c->getClassID() == ciFileField)
            c->Draw(drawer, false, nullptr, false, true, false);
}

// The page's foreground order decides, not the order of the list: for a page a, b, c and a list c,
// a it draws a, then c. Listed components outside the foreground of page 0 are not drawn. Each one
// is searched for linearly, so the cost grows with the product of both lengths.
void CFTCDDocument::DrawComponentsWithDocumentZOrder(const ComponentList& list, CDDDrawer* drawer) const
{
    for (CFTComponent* c : mPages[0]->mComponents)
        if (std::find(list.begin(), list.end(), c) != list.end())
            c->Draw(drawer, false, nullptr, false, false, false);
}

// ---- Snap lines of the element itself ------------------------------------------------

int CFTCDDocument::getXSnapArrayTo(float* values) const
{
    // With a null pointer the values are only counted, so a caller can ask for the count, make
    // room and call again. There is no bounds check on the buffer.
    int n = 0;
    auto put = [&](double v) {
        if (values)
            values[n] = float(v);
        ++n;
    };
    put(0.0);
    put(mdDocumentSizeX);
    // Only vertical fold lines give an x position. Exact comparison works because both ends are
    // stored from the same expression. The result is not sorted: width 240 with a fold at 120
    // yields 0, 240, 120.
    for (const _foldLineCoordinates& line : mFoldLinesCoordinates)
        if (line.x1 == line.x2)
            put(line.x1);
    return n;
}

// Same counting scheme as getXSnapArrayTo, with the horizontal fold lines supplying the y
// positions.
int CFTCDDocument::getYSnapArrayTo(float* values) const
{
    int n = 0;
    auto put = [&](double v) {
        if (values)
            values[n] = float(v);
        ++n;
    };
    put(0.0);
    put(mdDocumentSizeY);
    for (const _foldLineCoordinates& line : mFoldLinesCoordinates)
        if (line.y1 == line.y2)
            put(line.y1);
    return n;
}

// Offers no positions and leaves the buffer untouched, although getMinSnapXFrom and
// getMaxSnapXFrom still report the full width as range.
int CFTCDDocument::getXSnapArrayFrom(float*) const
{
    return 0;
}

int CFTCDDocument::getYSnapArrayFrom(float*) const
{
    return 0;
}

float CFTCDDocument::getMinSnapXFrom() const
{
    return 0.0f;
}

float CFTCDDocument::getMaxSnapXFrom() const
{
    return float(mdDocumentSizeX);
}

float CFTCDDocument::getMinSnapYFrom() const
{
    return 0.0f;
}

float CFTCDDocument::getMaxSnapYFrom() const
{
    return float(mdDocumentSizeY);
}

float CFTCDDocument::getMinSnapXTo() const
{
    return 0.0f;
}

float CFTCDDocument::getMaxSnapXTo() const
{
    return float(mdDocumentSizeX);
}

float CFTCDDocument::getMinSnapYTo() const
{
    return 0.0f;
}

float CFTCDDocument::getMaxSnapYTo() const
{
    return float(mdDocumentSizeY);
}
