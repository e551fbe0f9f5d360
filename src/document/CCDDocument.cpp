/*
 * Keeps a project of design elements and presents its current element as the document. Most
 * getters and setters fetch that element afresh through ftDocument, so changing the current index
 * redirects them all, and without an element they read neutral values or do nothing. The
 * constructors make sure there is a project, then share one setup step that ends by recording the
 * undo state as the saved one. Filling merge texts and placing a background go to the open view
 * when there is one and work on the elements directly otherwise. Printing, page setup and the
 * paper selection are reached through hooks shared by all documents.
 */
#include "document/CCDDocument.h"

#include "document/CCDMainController.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/DelimitedText.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/model/CFTAText.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTPicture.h"
#include "platform/LiveLinkService.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Adds no element itself, so a caller that needs one must add it afterwards.
std::unique_ptr<CFTCDDocumentController> newProject()
{
    auto project = std::make_unique<CFTCDDocumentController>();
    project->setCurrentIndex(0);
    project->setShowMargins(true);
    project->setShowObjectBorders(true);
    return project;
}

// For these types the margin diameter getters answer 0.0, whatever the element stores.
bool isLightScribeLabelArea(int type)
{
    return type == dtLightScribeFull || type == dtLightScribeContent || type == dtLightScribeTitle;
}

// The merge column of a simple text; -1 when it has none.
int mergeColumnOf(const CFTComponent* c)
{
    // The cast gives null for a null pointer as well as for other component classes, so both end
    // as -1.
    const auto* text = dynamic_cast<const CFTAText*>(c);
    return text ? text->getMergeFieldIndex() : -1;
}

} // namespace

const QString CCDDocument::documentTypeName = QStringLiteral("TessalineDocumentType");
// Held without the leading dot.
const QString CCDDocument::packageExtension = QStringLiteral("tldoc");
const QString CCDDocument::myTemplatesFolderName = QStringLiteral("My Templates");

CCDDocument::CCDDocument()
{
    // A project prepared in advance is taken over as it is; a disc element is built just when none
    // is ready.
    if (auto prepared = CCDMainController::takeReadyFTDocumentController()) {
        mProject = std::move(prepared);
    } else {
        mProject = newProject();
        auto* element = new CFTCDDocument();
        element->setDocumentType(dtMireltorDisc);
        // The format is looked up with the layout ID a fresh element starts with. If none is
        // found, setDesignElementFormat leaves the element unchanged and it is still added below.
        const auto format
            = CCDDesignElementFormat::designElementFormat(dtMireltorDisc, element->getLayoutID().getData());
        setDesignElementFormat(format.get(), element, QString());
        addDesignElement(element);
        setDesignElementIndex(0);
    }
    commonInit();
}

// A null project is replaced by an empty one, so the rest of the class can count on having a
// project.
CCDDocument::CCDDocument(std::unique_ptr<CFTCDDocumentController> project)
    : mProject(std::move(project))
{
    if (!mProject)
        mProject = newProject();
    commonInit();
}

// The constructor sets the default text font before the element is in the project;
// addDesignElement sets it again once it is there. A null element gives no document at all.
std::unique_ptr<CCDDocument> CCDDocument::documentWithFTDoc(CFTCDDocument* element)
{
    if (!element)
        return nullptr;
    auto document = std::make_unique<CCDDocument>(newProject());
    document->addDesignElement(element);
    return document;
}

CCDDocument::~CCDDocument()
{
    // A link's delegate may remove it from the list while it closes.
    const std::vector<std::shared_ptr<LiveLink>> links = std::move(mActiveLinks);
    // The local list holds shared pointers, so each link stays alive until the loop is over, and a
    // removeActiveLink call during close changes just this emptied member, not the list being
    // walked.
    mActiveLinks.clear();
    for (const auto& link : links)
        link->close();
}

// Both constructors end here, after mProject is set, because the text font needs the current
// element. The paper size is set with undo registration off so that a new document starts with
// nothing to undo. The token must be taken last: it marks this finished state as the unedited one.
void CCDDocument::commonInit()
{
    setDefTextSize();
    mUndo.disableUndoRegistration();
    mPrintInfo.setPaperSize(CAEnvironment::sharedPrintPaperSize());
    mUndo.enableUndoRegistration();
    mSavedToken = mUndo.stateToken();
}

int CCDDocument::designElementsCount() const
{
    return mProject ? mProject->getDocumentsCount() : 0;
}

// The cast also answers null for a stored document of another class.
CFTCDDocument* CCDDocument::designByIndex(int index) const
{
    return mProject ? dynamic_cast<CFTCDDocument*>(mProject->getDocument(index)) : nullptr;
}

int CCDDocument::currentDesignElementIndex() const
{
    return mProject ? int(mProject->getCurrentIndex()) : 0;
}

// The project's index is unsigned, so a negative value must be raised to 0 first; -1 would
// otherwise become 4294967295. The upper end is not checked here.
void CCDDocument::setDesignElementIndex(int index)
{
    if (mProject)
        mProject->setCurrentIndex(uint32_t(std::max(0, index)));
}

int CCDDocument::activeDocument() const
{
    return mProject ? int(mProject->getCurrentIndex()) : 0;
}

CFTCDDocument* CCDDocument::ftDocument() const
{
    return designByIndex(currentDesignElementIndex());
}

namespace {
// A static inside a function is made on first use, so setting the follower does not depend on the
// order in which source files are initialized. One follower serves all documents.
CCDDocument::PaperSelectionFollower& paperSelectionFollower()
{
    static CCDDocument::PaperSelectionFollower follower;
    return follower;
}
} // namespace

void CCDDocument::setPaperSelectionFollower(PaperSelectionFollower follower)
{
    paperSelectionFollower() = std::move(follower);
}

// Unlike setDesignElementIndex, this also rebuilds the element's wrapping path and tells the
// follower which paper belongs to the element's type. The index is moved even when no element is
// found there; the other steps are then skipped.
void CCDDocument::changeDesignElementDoc(int index)
{
    setDesignElementIndex(index);
    CFTCDDocument* element = ftDocument();
    if (!element)
        return;
    element->rearrangeWrappingPath();
    if (const PaperSelectionFollower& follow = paperSelectionFollower()) {
        const int type = int(element->getDocumentType());
        const auto paper = CCDPaperFormats::getShared()->paperFormatByDesignElementType(type);
        // A type without a paper format is still reported, with an empty paper ID, so the follower
        // has to accept one.
        follow(paper ? paper->idString() : QString(), type, element);
    }
}

// Answers the new element's index, or -1 when there is nothing to add. The font is set again
// because the first element added may have just become the current one.
int CCDDocument::addDesignElement(CFTCDDocument* element)
{
    if (!element || !mProject)
        return -1;
    const int index = mProject->AddDocument(element);
    setDefTextSize();
    return index;
}

int CCDDocument::insertDesignElement(CFTCDDocument* element, int index)
{
    if (!element || !mProject)
        return -1;
    return mProject->InsertDocument(element, index);
}

// Compares pointers, not contents, so an equal copy of an element is not found.
int CCDDocument::indexOfDesignElement(const CFTCDDocument* element) const
{
    for (int i = 0; i < designElementsCount(); ++i)
        if (designByIndex(i) == element)
            return i;
    return -1;
}

int CCDDocument::deleteDesignElement(CFTCDDocument* element)
{
    if (!element || !mProject)
        return -1;
    return mProject->DeleteDocument(element);
}

// Holds one entry per element in project order, duplicates included, so position i in the list is
// also the element's index.
QList<int> CCDDocument::availableDocumentTypes() const
{
    QList<int> types;
    for (int i = 0; i < designElementsCount(); ++i)
        types << documentTypeByDocIndex(i);
    return types;
}

int CCDDocument::documentTypeByDocIndex(int index) const
{
    const CFTCDDocument* element = designByIndex(index);
    return element ? int(element->getDocumentType()) : dtMireltorDisc;
}

// The name is looked up from the type and the layout ID, not read from the description stored in
// the element.
QString CCDDocument::descriptionByDocIndex(int index) const
{
    const CFTCDDocument* element = designByIndex(index);
    if (!element)
        return {};
    return CCDDesignElementFormat::designElementUserName(
        int(element->getDocumentType()), element->getLayoutID().getData());
}

int CCDDocument::docType() const
{
    const CFTCDDocument* element = ftDocument();
    return element ? int(element->getDocumentType()) : dtMireltorDisc;
}

// Takes the application's font but fixes its size at 10 points, so the default text size does not
// follow the system setting.
void CCDDocument::setDefTextSize()
{
    if (CFTCDDocument* element = ftDocument()) {
        QFont font = QGuiApplication::font();
        font.setPointSizeF(10.0);
        element->getDefComponentText()->SetFont(&font);
    }
}

// ---- Geometry ----

double CCDDocument::getWidth() const
{
    return ftDocument() ? ftDocument()->getDocumentSizeX() : 0.0;
}
double CCDDocument::getHeight() const
{
    return ftDocument() ? ftDocument()->getDocumentSizeY() : 0.0;
}

// The height is kept: 120 set on a 100 by 50 element gives 120 by 50. Fold line coordinates are
// worked out again because the element's size has changed under them.
void CCDDocument::setWidth(double width)
{
    if (CFTCDDocument* e = ftDocument()) {
        e->setDocumentSize(width, e->getDocumentSizeY());
        e->CalculateFoldLinesCoordinates();
    }
}

void CCDDocument::setHeight(double height)
{
    if (CFTCDDocument* e = ftDocument()) {
        e->setDocumentSize(e->getDocumentSizeX(), height);
        e->CalculateFoldLinesCoordinates();
    }
}

double CCDDocument::getCornerRadius() const
{
    return ftDocument() ? ftDocument()->getCornerRadius() : 0.0;
}
void CCDDocument::setCornerRadius(double radius)
{
    if (CFTCDDocument* e = ftDocument())
        e->setCornerRadius(radius);
}

double CCDDocument::getInnerDiameter() const
{
    return ftDocument() ? ftDocument()->getInnerDiameter() : 0.0;
}
// The wrapping path is rebuilt after the change, as in the other diameter setters, so that it does
// not keep the old diameter.
void CCDDocument::setInnerDiameter(double diameter)
{
    if (CFTCDDocument* e = ftDocument()) {
        e->setInnerDiameter(diameter);
        e->rearrangeWrappingPath();
    }
}

double CCDDocument::getOuterDiameter() const
{
    return ftDocument() ? ftDocument()->getOuterDiameter() : 0.0;
}
void CCDDocument::setOuterDiameter(double diameter)
{
    if (CFTCDDocument* e = ftDocument()) {
        e->setOuterDiameter(diameter);
        e->rearrangeWrappingPath();
    }
}

double CCDDocument::margineInnerDiameter() const
{
    const CFTCDDocument* e = ftDocument();
    if (!e || isLightScribeLabelArea(int(e->getDocumentType())))
        return 0.0;
    return e->getInnerMarginDiameter();
}

void CCDDocument::setMargineInnerDiameter(double diameter)
{
    if (CFTCDDocument* e = ftDocument()) {
        e->setInnerMarginDiameter(diameter);
        e->rearrangeWrappingPath();
    }
}

double CCDDocument::margineOuterDiameter() const
{
    const CFTCDDocument* e = ftDocument();
    if (!e || isLightScribeLabelArea(int(e->getDocumentType())))
        return 0.0;
    return e->getOuterMarginDiameter();
}

void CCDDocument::setMargineOuterDiameter(double diameter)
{
    if (CFTCDDocument* e = ftDocument()) {
        e->setOuterMarginDiameter(diameter);
        e->rearrangeWrappingPath();
    }
}

bool CCDDocument::getDocumentHorizontal() const
{
    return ftDocument() && ftDocument()->getDocumentHorizontal();
}
void CCDDocument::setDocumentHorizontal(bool horizontal)
{
    if (CFTCDDocument* e = ftDocument())
        e->setDocumentHorizontal(horizontal);
}

QString CCDDocument::presetName() const
{
    return ftDocument() ? ftDocument()->getPresetName().getData() : QString();
}
void CCDDocument::setPresetName(const QString& name)
{
    if (CFTCDDocument* e = ftDocument())
        e->setPresetName(CDDString(name));
}

QString CCDDocument::paperName() const
{
    return ftDocument() ? ftDocument()->getPaperFormatName().getData() : QString();
}

bool CCDDocument::hasInnerHole() const
{
    return ftDocument() && ftDocument()->HasInnerHole();
}

// Answers a copy; changes to it reach the element only when handed back through setFoldLines.
std::vector<_foldLine> CCDDocument::getFoldLines() const
{
    return ftDocument() ? ftDocument()->getFoldLines() : std::vector<_foldLine>();
}

void CCDDocument::setFoldLines(const std::vector<_foldLine>& lines)
{
    if (CFTCDDocument* e = ftDocument())
        e->SetFoldLines(lines);
}

// The first fold line's size stands for the whole list, and 0.0 means there is no line.
double CCDDocument::getFoldLineSize() const
{
    const auto lines = getFoldLines();
    return lines.empty() ? 0.0 : lines.front().size;
}

void CCDDocument::setFoldLineSize(double size)
{
    CFTCDDocument* e = ftDocument();
    if (!e || e->getFoldLines().empty())
        return;
    // Edits a copy and hands the whole list back through SetFoldLines. Just the first entry
    // changes: sizes 2 and 3 with a new size of 5 are passed on as 5 and 3.
    auto lines = e->getFoldLines();
    lines.front().size = size;
    e->SetFoldLines(lines);
}

void CCDDocument::resetObjects()
{
    if (CFTCDDocument* e = ftDocument())
        e->resetObjects();
}

void CCDDocument::nextStepObjects()
{
    if (CFTCDDocument* e = ftDocument())
        e->nextStepObjects();
}

void CCDDocument::clearObjects()
{
    if (CFTCDDocument* e = ftDocument())
        e->clearObjects();
}

void CCDDocument::setValueObjects(int n)
{
    if (CFTCDDocument* e = ftDocument())
        e->setValueObjects(n);
}

// ---- Format and placement ----

void CCDDocument::setDesignElementFormat(
    const CCDDesignElementFormat* format, CFTCDDocument* element, const QString& paperID)
{
    if (!format || !element)
        return;
    element->setDocumentType(documentType(format->getDesignType()));
    element->setDocumentSize(format->getWidth(), format->getHeight());
    // The layout ID must be stored along with the type, since descriptionByDocIndex finds the
    // element's name by the pair.
    element->setLayoutID(CDDString(format->getID()));
    element->setDescription(CDDString(format->getDescription()));
    element->setCornerRadius(format->getCornerRadius());
    element->setInnerDiameter(format->getInnerDiameterLarge());
    element->rearrangeWrappingPath();
    element->setOuterDiameter(format->getOuterDiameter());
    element->rearrangeWrappingPath();
    element->setLeftIndent(format->getLeftIndent());
    element->setLeftHeightIndent(format->getLeftHeightIndent());
    element->setRightIndent(format->getRightIndent());
    element->setRightHeightIndent(format->getRightHeightIndent());
    element->setSkewHeight(format->getSkewHeight());
    element->setSkewLength(format->getSkewLength());
    element->setEllipse(format->isEllipse());
    element->setUnits(cardUnits(format->getUnits()));
    element->SetFoldLines(format->getFoldLines());
    // Replaces any earlier paper name, also when paperID is empty;
    // setPrintInfoPaperSizeOfFirstElement passes over elements with an empty one.
    element->setPaperFormatName(CDDString(paperID));
    // This last rebuild comes after the indents, skew, ellipse flag, units and fold lines are set,
    // so the path is made with the complete format in place.
    element->rearrangeWrappingPath();
}

// Centres the image in the container without enlarging it and limits each side to the container's.
// The container is first turned to the image's orientation: a 300 by 200 image in a 100 by 400
// container is placed in 400 by 100 and gives x 50, y 0, width 300, height 100. The result is
// relative to the turned container's own corner; the container's origin is not added.
NSRect CCDDocument::imageRectForImage(NSSize imageSize, NSRect container)
{
    const double iw = imageSize.width;
    const double ih = imageSize.height;
    const double w = container.size.width;
    const double h = container.size.height;
    double cw = w;
    double ch = h;
    // A square image or container matches either orientation, so it never causes a turn.
    const bool sameOrientation = (w >= h && iw >= ih) || (h >= w && ih >= iw);
    if (!sameOrientation) {
        cw = h;
        ch = w;
    }
    if (iw >= cw && ih >= ch)
        return NSMakeRect(0, 0, cw, ch);
    // Smaller on both sides: a 100 by 50 image in 400 by 200 keeps its size and lands at 150, 75.
    if (cw > iw && ch > ih)
        return NSMakeRect((cw - iw) / 2, (ch - ih) / 2, iw, ih);
    if (cw > iw)
        return NSMakeRect((cw - iw) / 2, 0, iw, ch);
    // What remains is an image at least as wide as the container but lower, so it takes the full
    // width and is centred vertically.
    return NSMakeRect(0, (ch - ih) / 2, cw, ih);
}

// Takes one line of a comma-separated UTF-8 file and puts its fields into the merge texts. An
// empty path, a file that cannot be opened or a decoding error leaves the texts as they were.
void CCDDocument::fillTextMergeFieldsWithFile(const QString& path, int lineNumber)
{
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(file.readAll());
    // The decoder does its work when its result is turned into the string above, so the error can
    // be asked for only after that.
    if (decoder.hasError())
        return;
    QStringList lines;
    // The pair \r\n comes first in the pattern so that it counts as one break; otherwise each such
    // line end would add an empty line and shift the line numbers.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n|\u2028|\u2029"))))
        lines << line.trimmed();
    // A final line break ends the last line; it starts none.
    if (lines.size() > 1 && lines.last().isEmpty()
        && (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))))
        lines.removeLast();
    if (lines.isEmpty())
        return;
    // Out-of-range numbers are pulled to the nearest line: with three lines, -1 reads the first
    // and 7 the last.
    const QString line = lines.at(std::clamp(lineNumber, 0, int(lines.size()) - 1));
    const QStringList fields = DivideString(line, QStringLiteral(","));
    if (fields.isEmpty())
        return;
    if (const std::shared_ptr<DocView> view = docView()) {
        view->fillTextMergeFieldsWithArray(fields);
        return;
    }
    // Without a window the texts of every element are filled here.
    for (int i = 0; i < designElementsCount(); ++i) {
        CFTCDDocument* element = designByIndex(i);
        for (bool isBack : { false, true }) {
            const auto& list = element->GetComponents(0, isBack, false, 0);
            for (CFTComponent* c : CFTComponent::GetRespondingComponentsFromComponents(list, ft_situation(1))) {
                if (!c || c->getClassID() != ciText)
                    continue;
                const int column = mergeColumnOf(c);
                // The column counts from 0. Texts without a merge column (-1) or with one past the
                // end of the line keep their contents: with three fields, column 3 is not touched.
                if (column >= 0 && column < fields.size())
                    c->SetString(CDDString(fields.at(column)));
            }
        }
    }
}

// Looks for an image already registered under a name made from the path before reading the file,
// so repeated calls can share one image. While that name is found the file is not read again, even
// if it has changed.
std::shared_ptr<PictureImage> CCDDocument::imageForFile(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    const QString name = PictureNames::filePrefix + path;
    if (std::shared_ptr<PictureImage> image = PictureImage::imageNamed(name))
        return image;
    std::shared_ptr<PictureImage> image = PictureImage::fromFile(path);
    if (!image || !image->isValid())
        return nullptr;
    // Named only once it has proved valid, so a file that failed to load is tried again on the
    // next call.
    image->setName(name);
    return image;
}

bool CCDDocument::makeNewBackgroundFromContentsOfFile(const QString& path)
{
    if (const std::shared_ptr<DocView> view = docView())
        return view->makeNewBackgroundFromContentsOfFile(path);
    const std::shared_ptr<PictureImage> image = imageForFile(path);
    if (!image)
        return false;
    CFTCDDocument* element = ftDocument();
    const QSizeF size = image->size();
    // Here true means the image was loaded, not that a background was placed: without an element
    // or a positive image size nothing is added. The negated comparisons also catch sizes that are
    // not a number.
    if (!element || !(size.width() > 0) || !(size.height() > 0))
        return true;
    auto* c = new CFTPicture(CDDPicture(image));
    c->SetOrigin(1, 1);
    c->SetSize(1, 1);
    const double w = element->getDocumentSizeX();
    const double h = element->getDocumentSizeY();
    const FTSize cover = FTFitOut(FTSize { size.width(), size.height() }, FTSize { w, h });
    // Centres the fitted picture; the origin turns negative where it is larger than the element. A
    // fitted size of 150 by 100 on a 100 by 100 element starts at -25, 0.
    c->SetOrigin((w - cover.width) / 2, (h - cover.height) / 2);
    c->SetSize(cover.width, cover.height);
    element->AddObject(c, 0, true, false, 0, nullptr);
    // The picture has to be added to the element before it can be moved behind the other objects.
    element->SendToBack(0, true, c, false);
    return true;
}

// Null links are kept out, which lets the destructor close every entry without checking.
void CCDDocument::addActiveLink(std::shared_ptr<LiveLink> link)
{
    if (link)
        mActiveLinks.push_back(std::move(link));
}

// Drops the document's share of the link and does not close it. A link that is not in the list
// changes nothing.
void CCDDocument::removeActiveLink(LiveLink* link)
{
    std::erase_if(mActiveLinks, [link](const std::shared_ptr<LiveLink>& l) { return l.get() == link; });
}

namespace {

CCDDocument::PrintFlowHook& printFlowHook()
{
    static CCDDocument::PrintFlowHook hook;
    return hook;
}

CCDDocument::PageSetUpHook& pageSetUpHook()
{
    static CCDDocument::PageSetUpHook hook;
    return hook;
}

} // namespace

void CCDDocument::setPrintFlowHook(PrintFlowHook hook)
{
    printFlowHook() = std::move(hook);
}

void CCDDocument::setPageSetUpHook(PageSetUpHook hook)
{
    pageSetUpHook() = std::move(hook);
}

// The argument is not used; the hook decides how printing goes, and without a hook nothing
// happens.
void CCDDocument::printShowingPrintPanel(bool)
{
    if (printFlowHook())
        printFlowHook()(*this);
}

// The paper size is set before the hook runs, so the hook sees the new size and can adjust the
// rest of the print settings. A null format leaves them as they are.
void CCDDocument::setPrintInfoPaperSize(const CCDPaperFormat* format)
{
    if (!format)
        return;
    mPrintInfo.setPaperSize(CCDPaperFormat::paperSizeForPaperFormat(format));
    if (pageSetUpHook())
        pageSetUpHook()(mPrintInfo, format);
}

// Searches the shared formats first and the custom ones second, so a shared format wins if both
// know the ID. False means the ID is empty or unknown and the print settings are unchanged.
bool CCDDocument::setPrintInfoPaperSizeForPaperID(const QString& paperID)
{
    if (paperID.isEmpty())
        return false;
    auto format = CCDPaperFormats::getShared()->paperFormatByIdOrNil(paperID);
    if (!format)
        format = CCDPaperFormats::customFormatByID(paperID);
    if (format)
        setPrintInfoPaperSize(format.get());
    return bool(format);
}

// The first element that names a paper decides. The search ends there even if that ID turns out to
// be unknown; later elements are not tried.
void CCDDocument::setPrintInfoPaperSizeOfFirstElement()
{
    for (int i = 0; i < designElementsCount(); ++i) {
        const QString paper = designByIndex(i)->getPaperFormatName().getData();
        if (!paper.isEmpty()) {
            setPrintInfoPaperSizeForPaperID(paper);
            return;
        }
    }
}

void CCDDocument::initImportSources(QObject* sheet)
{
    CCDMainController::WindowHost* host = CCDMainController::sharedController().windowHost();
    if (sheet && host)
        host->initImportSources(this, sheet);
}

// Compares states instead of counting changes, so the document counts as unedited whenever the
// undo stack's token equals the saved one.
bool CCDDocument::isDocumentEdited() const
{
    return mUndo.stateToken() != mSavedToken;
}

void CCDDocument::updateChangeCountCleared()
{
    mSavedToken = mUndo.stateToken();
}

// The document then stays edited, whatever is undone, until updateChangeCountCleared stores a real
// token.
void CCDDocument::markEdited()
{
    // No state of the undo stack has this token.
    mSavedToken = ~uint64_t(0);
}

QString CCDDocument::displayName() const
{
    // The number shows only from 2 on: 1 gives "Untitled", 2 gives "Untitled 2".
    if (mFileName.isEmpty())
        return mUntitledNumber > 1 ? QCoreApplication::translate("CCDDocument", "Untitled %1").arg(mUntitledNumber)
                                   : QCoreApplication::translate("CCDDocument", "Untitled");
    // Removes just the last extension, so "a.b.tldoc" is shown as "a.b".
    return QFileInfo(mFileName).completeBaseName();
}

void CCDDocument::updateDocView()
{
    if (CCDMainController::WindowHost* host = CCDMainController::sharedController().windowHost())
        host->updateDocView(this);
}
