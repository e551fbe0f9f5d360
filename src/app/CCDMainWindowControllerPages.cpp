// The document window's design-element pages: the row below the canvas
// (the add pull-down, the remove button and the page strip), the add and
// change commands with the layout choice on the paper panel and the free
// area check of a DiscT@2 label, the custom layout command, and the
// gallery buttons.
#include "app/CCDMainWindowController.h"

#include "canvas/CCDDocView.h"
#include "document/CCDDocument.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/ICoreImageFilter.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"
#include "platform/Prompter.h"
#include "print/CCDLabelFlashIODriver.h"
#include "print/CCDLabelFlashPrinting.h"
#include "print/CLlsp.h"
#include "widgets/CCDPagesRadioMode.h"
#include "widgets/DesignElementImages.h"
#include "widgets/DesignElementMenu.h"

#include <QDir>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace {

// Carries out the commands of the document window's page controls on the canvas and names the
// resulting undo steps. A sender's tag picks the path: zero or more is an element kind to build a
// format for, while negative tags mark special entries such as a choice from the paper panel. The
// canvas is looked up anew for each command, and without one nothing is changed. Where a DiscT@2
// label needs a drive check, the check runs before the document is touched, and the measured
// radius is applied once the label's format is in place.
constexpr int kFromLayout = DesignElementMenu::kFromLayoutTag;
constexpr int kDuplicate = DesignElementMenu::kDuplicateTag;
// Only addPage has a branch for this tag; changePage lets it pass without doing anything.
constexpr int kAddDisc = -4;
constexpr int kDiscT2 = dtDiscT2;
// Stands for "no radius measured". It is returned and compared unchanged, so the exact == tests
// hold, and being negative it also makes applyFreeArea do nothing.
constexpr double kNoFreeArea = -1.0;
// A recorded area reaching this radius (mm) leaves nothing to draw on.
constexpr double kFullDiscRadius = 58.0;
// The profiles of the discs a DiscT@2 label is burnt on.
constexpr int kProfileDvdMinusR = 0x11;
constexpr int kProfileDvdPlusR = 0x1B;
// The gallery generator's picture.
constexpr double kGeneratorSide = 400.0;

// These texts are the keys handed to Localization::text, so a change of wording here has to be
// made in the translations too.
const char* const kNotReady = "The Labelflash device is not ready. Please check the following:\n\n"
                              "- The device is switched on; \n\n"
                              "- The device is not used by another task; \n\n"
                              "- The data side of the disc is facing down.";
const char* const kWrongDisc = "The Labelflash device was unable to burn the DiscT@2 label. Possible reasons:\n\n"
                               "- Unsupported disc type (DVD+R/DVD-R required); \n\n"
                               "- The disc inserted upside down. \n\n"
                               " Make sure the disc is of correct type and the data (recordable) side is facing down.";
const char* const kBlankDisc = "The Labelflash device was unable to burn the DiscT@2 label. Possible reasons:\n\n"
                               "- The disc is blank; \n\n"
                               "- The record session was not finalized. \n\n"
                               " Record the disc prior to labeling, ensuring the session is finalized.";
const char* const kFullDisc = "The Labelflash device was unable to burn the DiscT@2 label. Possible reason:\n\n"
                              "- Disc is full, no blank drawing area. \n\n"
                              " Make sure the disc is not recorded to its maximum capacity to allow space for drawing "
                              "the label.";

int tagOf(const QObject* sender)
{
    // A null sender gives -1. A sender that lacks the property gives 0, because an invalid
    // QVariant converts to 0, and 0 counts as an element kind.
    return sender ? sender->property("tag").toInt() : -1;
}

QString titleOf(const QObject* sender)
{
    // The text of the chosen menu entry becomes the title under which the element format is looked
    // up.
    return sender ? sender->property("text").toString() : QString();
}

void nameStep(CCDDocument* document, const char* key)
{
    // Called after the change it describes. The key is passed on untranslated.
    if (document)
        document->undoManager().setActionName(QString::fromLatin1(key));
}

} // namespace

// ---- The row below the canvas ----------------------------------------------------------

QWidget* CCDMainWindowController::makePagesView()
{
    // The view and its buttons are made without a parent. Adding the buttons to the row hands them
    // to mPagesView; the view itself belongs to nobody until the caller places it.
    mPagesView = new QWidget;
    mPagesView->setObjectName(QStringLiteral("pagesView"));
    mPagesView->setFixedHeight(30);
    auto* row = new QHBoxLayout(mPagesView);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(2);
    mPagesPopup = new QToolButton;
    mPagesPopup->setObjectName(QStringLiteral("pagesPopup"));
    mPagesPopup->setPopupMode(QToolButton::InstantPopup);
    mPagesPopup->setAutoRaise(true);
    mPagesPopup->setToolTip(Localization::text("Add Design Element"));
    // The menu starts empty and is filled by updateCustomDesignList. The button is its parent, so
    // both are destroyed together.
    mPagesPopup->setMenu(new QMenu(mPagesPopup));
    mPageAdd = new QToolButton;
    mPageAdd->setObjectName(QStringLiteral("pageAdd"));
    mPageAdd->hide();
    mPageRemove = new QToolButton;
    mPageRemove->setObjectName(QStringLiteral("pageRemove"));
    mPageRemove->setAutoRaise(true);
    mPageRemove->setToolTip(Localization::text("Remove Design Element"));
    // Removal goes through the command router with the button as sender, so this window needs no
    // direct call to the code that deletes.
    connect(mPageRemove, &QToolButton::clicked, this,
        [this] { CommandRouter::shared().perform(QStringLiteral("deleteDesignElement:"), mPageRemove); });
    mPagesMatrix = new CCDPagesRadioMode;
    row->addWidget(mPagesPopup);
    row->addWidget(mPageAdd);
    row->addWidget(mPageRemove);
    row->addSpacing(4);
    // The stretch factor gives the page strip all the width that the buttons leave over.
    row->addWidget(mPagesMatrix, 1);
    return mPagesView;
}

void CCDMainWindowController::fillPopupWithElementTypes(QMenu* menu, CommandResponder* target, const QString& command)
{
    DesignElementMenu::fillPopupWithElementTypes(menu, target, command);
}

void CCDMainWindowController::updateCustomDesignList()
{
    // May be run again at any time: the menu is cleared before it is filled, so entries do not
    // pile up.
    mPageAdd->hide();
    mPagesPopup->show();
    QMenu* menu = mPagesPopup->menu();
    menu->clear();
    const QSize side(DesignElementImages::kPageImageSide, DesignElementImages::kPageImageSide);
    mPagesPopup->setIcon(QIcon(QPixmap::fromImage(DesignElementImages::image(QStringLiteral("page_add")))));
    mPagesPopup->setIconSize(side);
    mPageRemove->setIcon(QIcon(QPixmap::fromImage(DesignElementImages::image(QStringLiteral("page_remove")))));
    mPageRemove->setIconSize(side);
    // The entries send addPage: to this window, where the sender's tag and text decide what is
    // added.
    fillPopupWithElementTypes(menu, this, QStringLiteral("addPage:"));
}

CCDDocView* CCDMainWindowController::docView() const
{
    // Gives null when the canvas holds some other kind of view, so callers have to test the
    // result. mCanvas itself must already exist.
    return dynamic_cast<CCDDocView*>(mCanvas->canvas());
}

// ---- Adding and changing -------------------------------------------------------------------

std::shared_ptr<CCDDesignElementFormat> CCDMainWindowController::formatForKind(int kind, const QString& title)
{
    return CCDDesignElementFormat::designElementFormat(kind, title);
}

void CCDMainWindowController::preparePaperPanel(int documentType)
{
    // Leaves the shared panel set to the paper that belongs to this element kind. If the kind has
    // no paper, the panel gets an empty id. customPaperDialog sets no format of its own, so it
    // opens with what was last set here or in chooseLayout.
    const auto paper = CCDPaperFormats::getShared()->paperFormatByDesignElementType(documentType);
    CCDPaperSelectionController::sharedPaperSelectionController()->setCurrentFormat(
        paper ? paper->idString() : QString(), documentType, docView() ? docView()->ftDocument() : nullptr, false);
}

void CCDMainWindowController::applyFreeArea(double radius)
{
    // The radius is in millimetres and is doubled into a diameter: a radius of 40 becomes 80 mm,
    // then converted to field points. The canvas receives the value, not a format, so this must
    // follow the call that adds or changes the element. kNoFreeArea fails the test and leaves the
    // diameter alone.
    if (radius > 0 && docView())
        docView()->changeDocumentInnerDiameter(SizeToSize(float(2.0 * radius), muMillimeters, muFieldPoints));
}

void CCDMainWindowController::insertElementOfKind(int kind, const QString& title, double freeArea)
{
    CCDDocView* canvas = docView();
    const std::shared_ptr<CCDDesignElementFormat> format = formatForKind(kind, title);
    // Leaves before the undo step is named, so a kind without a format does not rename an earlier
    // step.
    if (!canvas || !format)
        return;
    // No paper is passed because the user picked only a kind; a choice from the paper panel passes
    // its own.
    canvas->addDesignElementWithFormat(format.get(), nullptr);
    applyFreeArea(freeArea);
    preparePaperPanel(kind);
    nameStep(mDocument, "INSERT_DESIGN_ELEMENT");
}

void CCDMainWindowController::addPage(QObject* sender)
{
    CCDDocView* canvas = docView();
    if (!canvas)
        return;
    const int tag = tagOf(sender);
    if (tag >= 0) {
        double freeArea = kNoFreeArea;
        // The drive is examined only for a DiscT@2 label, and before the insertion, so a refused
        // disc leaves the document as it was. For other kinds the && stops early and freeArea
        // keeps kNoFreeArea.
        if (tag == kDiscT2 && (freeArea = detectDiscT2Size()) == kNoFreeArea)
            return;
        insertElementOfKind(tag, titleOf(sender), freeArea);
    } else if (tag == kFromLayout) {
        const std::optional<LayoutChoice> choice = chooseLayout(true);
        if (!choice)
            return;
        // The panel's code decides between the two actions. A code that is neither of them, such
        // as a cancelled panel, changes nothing.
        if (choice->code == CCDPaperSelectionController::EndReplace) {
            canvas->changeDesignElementFormat(choice->format.get(), choice->paper->idString());
            nameStep(mDocument, "CHANGE_DESIGN_ELEMENT");
        } else if (choice->code == CCDPaperSelectionController::EndAdd) {
            double freeArea = kNoFreeArea;
            // Here the kind comes from the chosen format, since the sender's tag says only that
            // the panel was asked for.
            if (choice->format->getDesignType() == kDiscT2 && (freeArea = detectDiscT2Size()) == kNoFreeArea)
                return;
            canvas->addDesignElementWithFormat(choice->format.get(), choice->paper.get());
            applyFreeArea(freeArea);
            nameStep(mDocument, "INSERT_DESIGN_ELEMENT");
        }
    } else if (tag == kDuplicate) {
        canvas->duplicateDesignElement(sender);
        nameStep(mDocument, "INSERT_DESIGN_ELEMENT");
    } else if (tag == kAddDisc) {
        // The disc needs neither a title nor a measured area.
        insertElementOfKind(dtMireltorDisc, QString(), kNoFreeArea);
    }
}

void CCDMainWindowController::changePage(QObject* sender)
{
    CCDDocView* canvas = docView();
    // The element shown on the canvas is the one that will be changed; without it there is nothing
    // to do.
    const CFTCDDocument* element = canvas ? canvas->ftDocument() : nullptr;
    if (!element)
        return;
    const int tag = tagOf(sender);
    if (tag >= 0) {
        // A disc asked to become a disc stays as it is; any other kind asked
        // again goes back to its standard format.
        if (tag == int(element->getDocumentType()) && tag == dtMireltorDisc)
            return;
        double freeArea = kNoFreeArea;
        // The measurement comes first here as well, so a failed check keeps the present format.
        if (tag == kDiscT2 && (freeArea = detectDiscT2Size()) == kNoFreeArea)
            return;
        const std::shared_ptr<CCDDesignElementFormat> format = formatForKind(tag, titleOf(sender));
        if (!format)
            return;
        // The empty paper id says that no particular paper was picked. The layout branch below
        // passes the id of the chosen paper instead.
        canvas->changeDesignElementFormat(format.get(), QString());
        applyFreeArea(freeArea);
        preparePaperPanel(tag);
        nameStep(mDocument, "CHANGE_DESIGN_ELEMENT");
    } else if (tag == kFromLayout) {
        // Passing false opens the panel without its add mode, yet both end codes are still handled
        // below.
        const std::optional<LayoutChoice> choice = chooseLayout(false);
        if (!choice)
            return;
        if (choice->code == CCDPaperSelectionController::EndReplace) {
            double freeArea = kNoFreeArea;
            if (choice->format->getDesignType() == kDiscT2 && (freeArea = detectDiscT2Size()) == kNoFreeArea)
                return;
            canvas->changeDesignElementFormat(choice->format.get(), choice->paper->idString());
            applyFreeArea(freeArea);
            nameStep(mDocument, "CHANGE_DESIGN_ELEMENT");
        } else if (choice->code == CCDPaperSelectionController::EndAdd) {
            // An element added from the change menu is not checked for
            // DiscT@2.
            canvas->addDesignElementWithFormat(choice->format.get(), choice->paper.get());
            nameStep(mDocument, "INSERT_DESIGN_ELEMENT");
        }
    }
}

std::optional<CCDMainWindowController::LayoutChoice> CCDMainWindowController::chooseLayout(bool addElements)
{
    CCDDocView* canvas = docView();
    const CFTCDDocument* element = canvas ? canvas->ftDocument() : nullptr;
    if (!element)
        return std::nullopt;
    // Collects the papers in use across the document, leaving out elements without one. The same
    // paper may appear more than once, and the current element's own paper is included.
    QStringList papers;
    for (int i = 0; i < mDocument->designElementsCount(); ++i)
        if (const CFTCDDocument* e = mDocument->designByIndex(i); e && !e->getPaperFormatName().getData().isEmpty())
            papers << e->getPaperFormatName().getData();
    const int kind = int(element->getDocumentType());
    const CFTCDDocumentController* project = mDocument->ftDocumentController();
    // Finds the paper to preselect from the element's kind, its present paper, the papers already
    // in use and the project's preferred one. A missing project controller counts as no
    // preference.
    const auto summary = CAEnvironment::paperFormatWithDesignElementType(kind, element->getPaperFormatName().getData(),
        papers, project ? project->getPreferredPaperID().getData() : QString(), 0);

    CCDPaperSelectionController* panel = CCDPaperSelectionController::sharedPaperSelectionController();
    // The panel is shared and keeps its state between uses, so both switches are set before every
    // run.
    panel->setSelectable(true);
    panel->setAddElements(addElements);
    panel->setCurrentFormat(summary ? summary->idString : QString(), kind, element, false);
    LayoutChoice choice;
    // The selection is read only after the run has ended. The code is stored without being judged:
    // the callers act on the two codes they know and ignore the rest.
    choice.code = panel->runOnWindow(this);
    const std::shared_ptr<CCDLabelFormat> label = panel->getSelectedLabel();
    choice.paper = panel->getSelectedFormat();
    // Both a label and a paper are required, which lets callers use choice->paper and
    // choice->format without testing them.
    if (!label || !choice.paper)
        return std::nullopt;
    // The format is built in two stages: first the standard one for the label's type and name,
    // then one that combines it with the chosen label.
    const std::shared_ptr<CCDDesignElementFormat> kindFormat
        = CCDDesignElementFormat::designElementFormat(label->labelType(), label->name());
    choice.format = CCDDesignElementFormat::designElementFormatWithLabelFormat(label.get(), kindFormat.get());
    if (!choice.format)
        return std::nullopt;
    return choice;
}

void CCDMainWindowController::customPaperDialog(QObject*)
{
    CCDDocView* canvas = docView();
    if (!canvas)
        return;
    // Works like chooseLayout but opens at the custom tab and preselects no paper.
    CCDPaperSelectionController* panel = CCDPaperSelectionController::sharedPaperSelectionController();
    panel->setSelectable(true);
    panel->setAddElements(true);
    panel->selectCustomTab();
    const int code = panel->runOnWindow(this);
    const std::shared_ptr<CCDLabelFormat> label = panel->getSelectedLabel();
    const std::shared_ptr<CCDPaperFormat> paper = panel->getSelectedFormat();
    if (!label || !paper)
        return;
    const std::shared_ptr<CCDDesignElementFormat> kindFormat
        = CCDDesignElementFormat::designElementFormat(label->labelType(), label->name());
    const std::shared_ptr<CCDDesignElementFormat> format
        = CCDDesignElementFormat::designElementFormatWithLabelFormat(label.get(), kindFormat.get());
    // Only adding is carried out here; other end codes leave the document alone.
    if (format && code == CCDPaperSelectionController::EndAdd) {
        canvas->addDesignElementWithFormat(format.get(), paper.get());
        nameStep(mDocument, "INSERT_DESIGN_ELEMENT");
    }
}

// ---- The free area of a DiscT@2 label ----------------------------------------------------------

void CCDMainWindowController::showLabelFlashDeviceAlert(const QString& message)
{
    Prompter::shared().alert(QString(), message, { Localization::text("OK") });
}

double CCDMainWindowController::detectDiscT2Size()
{
    CCDLabelFlashPrinting& labelflash = CCDLabelFlashPrinting::sharedLableFlashController();
    // A burn holds the drive: nothing here may touch it, not even to
    // release it afterwards.
    if (labelflash.isProgressLaunching()) {
        // Returns without reaching driver.Clear below, which would interfere with the running
        // burn.
        showLabelFlashDeviceAlert(Localization::text(kNotReady));
        return kNoFreeArea;
    }
    CCDLabelFlashIODriver& driver = labelflash.GetLLS().getLFDriveIO();
    // The volumes of the Labelflash drives go first: a mounted drive is
    // opened for the search only once its volume is unmounted.
    labelflash.unmountDisk();
    // The first check that fails sets the message, and the later ones are then skipped. A null
    // message at the end means that the radius can be used.
    const char* message = nullptr;
    double radius = kNoFreeArea;
    if (labelflash.isLabelFlashDevicePrecent().isEmpty()) {
        message = kNotReady;
    } else {
        // With several Labelflash drives connected, the first one is used.
        labelflash.selectLabelFlashDevice(0);
        if (!labelflash.isLabelFlashDeviceReady())
            message = kNotReady;
    }
    if (!message) {
        // The profile tells the kind of disc in the drive; it is also passed to both reads of the
        // table of contents.
        const int profile = driver.GetConfiguration();
        if (profile != kProfileDvdMinusR && profile != kProfileDvdPlusR) {
            // The length is asked for first because ReadToc needs it. A length of zero is treated
            // as a disc without a finished recording.
            message = kWrongDisc;
        } else if (const unsigned length = driver.ReadTocLength(0, 0, 4, profile); length == 0) {
            message = kBlankDisc;
        } else {
            radius = driver.ReadToc(0, 0, int(length), profile);
            // Written as a negation so that a NaN is refused along with zero and negative values.
            // A radius of 57.9 passes both tests, while 58.0 already counts as a full disc.
            if (!(radius > 0))
                message = kBlankDisc;
            else if (radius >= kFullDiscRadius)
                message = kFullDisc;
        }
    }
    // Reached on success and on every failure after the unmount, so the driver is released on all
    // those paths, and before the alert waits for the user.
    driver.Clear();
    if (message) {
        showLabelFlashDeviceAlert(Localization::text(message));
        return kNoFreeArea;
    }
    return radius;
}

// ---- Galleries -------------------------------------------------------------------------------

QString CCDMainWindowController::newGalleryItemName(const QString& folder, const QString& prefix)
{
    // Hidden entries and folders are listed too, so their numbers are not given out again. A
    // folder that does not exist gives an empty list and therefore the number 001.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // The largest number behind the prefix decides (not the last name in
    // sorted order, which puts gen1000 before gen999).
    int largest = 0;
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        // Only the number directly behind the prefix counts, and what follows it is ignored:
        // "gen007.pdf" leaves "007.pdf" and gives 7. "general" also starts with "gen" but has no
        // digits there, so the conversion fails and the name is skipped.
        const QString rest = name.mid(prefix.size());
        // A sign is read as part of the number, so "gen-5" gives -5, which cannot exceed the
        // starting value of 0.
        int digits = 0;
        if (digits < rest.size() && (rest[digits] == QLatin1Char('-') || rest[digits] == QLatin1Char('+')))
            ++digits;
        // At most ten characters are taken, the sign included. A number too large for an int, such
        // as 9999999999, makes toInt fail and the name is passed over.
        while (digits < rest.size() && rest[digits].isDigit() && digits < 10)
            ++digits;
        bool ok = false;
        const int n = rest.left(digits).toInt(&ok);
        if (ok && n > largest)
            largest = n;
    }
    if (largest < 1)
        return prefix + QStringLiteral("001");
    // Three digits are a minimum width, not a limit: 7 is followed by 008 and 999 by 1000.
    return prefix + QString::asprintf("%03d", largest + 1);
}

void CCDMainWindowController::generatorsBrowserViewGenerateAddButton(QObject*)
{
    const QString folder = CAEnvironment::generatorsPath();
    // The name is worked out immediately before saving, so it reflects what the folder holds at
    // that moment.
    if (CCDDocView* canvas = docView())
        canvas->addSelectionToLibraryWithName(folder, newGalleryItemName(folder, QStringLiteral("gen")));
}

void CCDMainWindowController::backgroundsBrowserViewGenerateAddButton(QObject*)
{
    const QString folder = CAEnvironment::backgroundPath();
    // Backgrounds are numbered separately, with their own folder and prefix.
    if (CCDDocView* canvas = docView())
        canvas->addSelectionToBackgroundLibraryWithName(folder, newGalleryItemName(folder, QStringLiteral("background")));
}

void CCDMainWindowController::generatorsBrowserViewGenerateButton(QObject*)
{
    CCDDocView* canvas = docView();
    if (!canvas)
        return;
    QObject* plugIn = CAEnvironment::sharedCIFInstance();
    // The cast gives null when there is no plug-in or it lacks the interface; the random image
    // below is then used.
    auto* filter = qobject_cast<ICoreImageFilter*>(plugIn);
    const QRectF area(0, 0, kGeneratorSide, kGeneratorSide);
    // A plug-in of version 2.2 or later may offer its own generator dialog.
    if (filter && filter->CIFMajorPlugInVersion() >= 2 && filter->CIFMinorPlugInVersion() >= 2
        && plugIn->metaObject()->indexOfMethod("GLIFShowDialog(QRectF)") >= 0) {
        // Stays false if the call cannot be made, which is then handled like a cancelled dialog.
        bool accepted = false;
        QMetaObject::invokeMethod(plugIn, "GLIFShowDialog", Q_RETURN_ARG(bool, accepted), Q_ARG(QRectF, area));
        if (!accepted)
            return;
        // An accepted dialog without a picture keeps the present image. The return below also
        // applies then, so the random image does not step in.
        const QImage made = filter->CIFOutputImage();
        if (!made.isNull())
            canvas->replaceGeneratorImage(PictureImage::fromBitmap(made));
        return;
    }
    // Without a plug-in dialog the document draws a random picture as PDF data; an empty result
    // leaves the canvas unchanged.
    const QByteArray pdf = mDocument->createRandomImageWithSize(NSMakeSize(kGeneratorSide, kGeneratorSide));
    if (!pdf.isEmpty())
        canvas->replaceGeneratorImage(PictureImage::fromPdfData(pdf));
}
