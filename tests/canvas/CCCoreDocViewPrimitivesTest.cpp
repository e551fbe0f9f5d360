// The canvas's styling primitives and actions over a real project.
#include "CanvasTestSupport.h"

#include "canvas/CCDFontManager.h"
#include "canvas/SenderValues.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTGroup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Applies styles to objects through the canvas and checks the object, the defaults for new boxes
// and the undo record together. A change arrives by a direct primitive call, through
// performSelector, or as a named command whose sender carries the value in a property. Tests that
// count or name steps let the step finish first, mostly by closing an UndoScope. Text behaviour is
// checked on a double that stores what the canvas sets, and the last test follows a picture fill
// to files on disk.
QColor red()
{
    return QColor::fromRgbF(1, 0, 0, 1);
}

// Gives an invalid QColor when the component has no colour object or that object holds no data, so
// callers can compare without checking for null.
QColor fillOf(const CFTComponent* c)
{
    const CDDColor* color = c->GetFillColor();
    return color && color->getData() ? *color->getData() : QColor();
}

// A plain sender with the properties the actions read.
std::unique_ptr<QObject> field(const QString& text)
{
    auto sender = std::make_unique<QObject>();
    sender->setProperty("text", text);
    return sender;
}

// A component that counts what the canvas asks of it: a circle text (class 4)
// or a styled text with a font.
class TextDouble : public CFTFilledBasicShape {
public:
    TextDouble(CFTComponent* defaults, int classID)
        : CFTFilledBasicShape(0, 0, 50, 20, defaults)
        , mClassID(classID)
    {
        // The starting size that the font tests count from: 12, then 13 after one step up.
        mFont.setPointSizeF(12);
    }
    // Read from a field, not fixed by the type, so that a test can turn the same object into
    // another class halfway through.
    int getClassID() const override { return mClassID; }
    bool canChangeTextStyle() const override { return true; }
    textAlignment GetAlignment() const override { return mAlignment; }
    void SetAlignment(textAlignment a) override { mAlignment = a; }
    float GetSpacingCharacter() const override { return mSpacing; }
    void SetSpacingCharacter(float s) override { mSpacing = s; }
    // Always reports one uniform font. The pointer leads to the member itself, so it shows later
    // size changes too.
    const QFont* GetFont(bool* mixed) const override
    {
        if (mixed)
            *mixed = false;
        return &mFont;
    }
    void SetFont(const QFont* font) override { mFont = *font; }
    // Adds to the size, while SetFontSize replaces it. Both ignore the first argument and act on
    // the whole text.
    void ChangeFontSize(void*, double delta) override { mFont.setPointSizeF(mFont.pointSizeF() + delta); }
    void SetFontSize(void*, double size) override { mFont.setPointSizeF(size); }
    bool IsHyphenation() const override { return mHyphenation; }
    void SetHyphenation(bool flag) override { mHyphenation = flag; }

    int mClassID;
    textAlignment mAlignment = taLeft;
    float mSpacing = 0;
    QFont mFont;
    bool mHyphenation = false;
};

// Gives the box a picture fill (the placing and tiling live on it).
void pictureFill(CFTFilledBasicShape* shape)
{
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(Qt::green);
    shape->SetFillingType(fiPicture);
    shape->SetFillingPicture(PictureImage::fromBitmap(pixels).get(), CDDString());
}

} // namespace

TEST_F(CanvasTest, FillColourRecordsOnceRestoresAndKeepsNameOnEqualValue)
{
    CFTFilledBasicShape* a = selectedBox(10, 10, 20, 20);
    // Taken before the change, as undo has to bring back exactly this colour.
    const QColor before = fillOf(a);
    // Has to exist before the change to catch its notification. One change may announce itself
    // only once, with the canvas as the sender.
    NotificationLog log(QStringLiteral("Change Selection Notification"));
    canvas->performSelector(&CCCoreDocView::setFillColorForObject, 1, red());
    EXPECT_EQ(fillOf(a), red());
    ASSERT_EQ(log.names.size(), 1);
    EXPECT_EQ(log.objects.front(), canvas);
    // This test opens no UndoScope, so pending events are run before the step's name is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_BACKCOLOR"));
    // The defaults take the new colour.
    EXPECT_EQ(fillOf(element()->getDefComponentBox()), red());

    // The same colour again: nothing recorded, the name stays.
    canvas->performSelector(&CCCoreDocView::setFillColorForObject, 1, red());
    QCoreApplication::processEvents();
    EXPECT_EQ(undoSteps(), 1);
    undo().undo();
    EXPECT_EQ(fillOf(a), before);
    undo().redo();
    EXPECT_EQ(fillOf(a), red());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_BACKCOLOR"));
}

TEST_F(CanvasTest, FillColourOnGradientOrPictureFillDoesNothing)
{
    for (fillType kind : { fiLinearGradient, fiRadialGradient, fiPicture }) {
        CFTFilledBasicShape* a = selectedBox(10, 10, 20, 20);
        // Set on the object itself, not through the canvas, so the undo check after the loop sees
        // only what the colour call recorded.
        a->SetFillingType(kind);
        const QColor before = fillOf(a);
        canvas->setFillColorForObject(red(), a);
        EXPECT_EQ(fillOf(a), before) << kind;
        view().deselectAll();
    }
    EXPECT_FALSE(undo().canUndo());
}

// Each row: a primitive applied through the dispatcher, its key, and a read
// of the value it changes.
TEST_F(CanvasTest, PrimitivesUndoAndRedoUnderTheirKeys)
{
    struct Row {
        // Compared letter by letter with the name the undo manager reports, so the spelling here
        // has to match the canvas's.
        const char* key;
        std::function<void(CCCoreDocView*)> apply;
        // Everything is read as a double, so flags, enumerations and numbers can go through the
        // same comparisons.
        std::function<double(CFTComponent*)> read;
        // The fill the box gets before the row is applied. The gradient rows need it, since radius
        // belongs to a radial fill, and width and angle to a linear one.
        fillType fill = fiSolid;
    };
    const std::vector<Row> rows {
        { "CHAGE_FILLING_STYLE",
            [](CCCoreDocView* v) { v->performSelector(&CCCoreDocView::setFillingTypeForObject, 1, int(fiRadialGradient)); },
            [](CFTComponent* c) { return double(c->GetFillingType()); } },
        { "GHANGE_GRADIENT_RADIUS",
            [](CCCoreDocView* v) { v->performSelector(&CCCoreDocView::setGradientRadiusForObject, 1, 80.0); },
            [](CFTComponent* c) { return c->GetGradientRadius(); }, fiRadialGradient },
        { "GHANGE_GRADIENT_COLOR",
            [](CCCoreDocView* v) { v->performSelector(&CCCoreDocView::setGradientWidthForObject, 1, 12.0); },
            [](CFTComponent* c) { return c->GetGradientWidth(); }, fiLinearGradient },
        { "CHANGE_GRADIENT_ANGLE",
            [](CCCoreDocView* v) { v->performSelector(&CCCoreDocView::setGradientAngleForObject, 1, 0.25); },
            [](CFTComponent* c) { return c->GetGradientAngle(); }, fiLinearGradient },
        { "CHANGE_OPACITY",
            [](CCCoreDocView* v) { v->performSelector(&CCCoreDocView::setFillColorOpacityForObject, 1, 0.25); },
            [](CFTComponent* c) { return double(c->GetOpacity()); } },
        { "SET_STROKE", [](CCCoreDocView* v) { v->performSelector(&CCCoreDocView::setStrokedForObject, 1, true); },
            [](CFTComponent* c) { return double(c->IsStroked()); } },
        { "SET_SHADOW", [](CCCoreDocView* v) { v->performSelector(&CCCoreDocView::setShadowForObject, 1, true); },
            [](CFTComponent* c) { return double(c->HasShadow()); } },
        { "SET_ANGLE", [](CCCoreDocView* v) { v->performSelector(&CCCoreDocView::setAngleForObject, 0, 0.5); },
            [](CFTComponent* c) { return c->GetAngle(); } },
        { "SET_FLIP", [](CCCoreDocView* v) { v->toggleFlipXAction(nullptr); },
            [](CFTComponent* c) { return double(c->IsFlipX()); } },
    };
    for (const Row& row : rows) {
        // Each row starts with an empty history, so the name read afterwards can only come from
        // that row. Earlier boxes stay in the design but are no longer selected.
        undo().removeAllActions();
        view().deselectAll();
        CFTFilledBasicShape* a = selectedBox(10, 10, 20, 20);
        a->SetFillingType(row.fill);
        // Read after the fill is set, so that a row that changes the filling type compares with
        // the kind it started from.
        const double before = row.read(a);
        {
            UndoScope scope(&undo());
            row.apply(canvas);
        }
        const double after = row.read(a);
        // Guards the table itself: a row whose new value equals the starting one would pass the
        // undo checks without testing anything.
        EXPECT_NE(after, before) << row.key;
        EXPECT_EQ(undo().undoActionName(), QString::fromLatin1(row.key));
        undo().undo();
        EXPECT_EQ(row.read(a), before) << row.key;
        // After undo the same key must be offered for redo, as the menu would show it.
        EXPECT_EQ(undo().redoActionName(), QString::fromLatin1(row.key));
        undo().redo();
        EXPECT_EQ(row.read(a), after) << row.key;
    }
}

TEST_F(CanvasTest, StyleOnAGroupIsOneStepOverEveryMemberAndDefaultsStay)
{
    CFTFilledBasicShape* a = box(0, 0, 10, 10);
    CFTFilledBasicShape* b = box(20, 0, 10, 10);
    view().select(a);
    view().select(b);
    command("groupSelectedComponents:");
    // Grouping leaves just the group selected, so the colour command gets one object and has to
    // reach the members through it.
    ASSERT_EQ(view().getSelection().size(), 1u);
    const QColor before = fillOf(a);
    auto well = std::make_unique<QObject>();
    well->setProperty("color", red());
    // The colour command does nothing while the canvas is without the focus.
    canvas->setFocus();
    command("setFillColorAction:", well.get());
    EXPECT_EQ(fillOf(a), red());
    EXPECT_EQ(fillOf(b), red());
    // One undo must restore both members. The default box stays red, as the defaults are no part
    // of the undo step.
    undo().undo();
    EXPECT_EQ(fillOf(a), before);
    EXPECT_EQ(fillOf(b), before);
    EXPECT_EQ(fillOf(element()->getDefComponentBox()), red());
}

TEST_F(CanvasTest, ColourActsOnlyWhileTheCanvasHasTheFocus)
{
    CFTFilledBasicShape* a = selectedBox(0, 0, 10, 10);
    auto* other = new QLineEdit(window.get());
    // Focus goes to another widget in the same window, so the same sender and command are first
    // ignored and then, with the focus back, obeyed.
    other->setFocus();
    auto well = std::make_unique<QObject>();
    well->setProperty("color", red());
    command("setFillColorAction:", well.get());
    EXPECT_NE(fillOf(a), red());
    canvas->setFocus();
    command("setFillColorAction:", well.get());
    EXPECT_EQ(fillOf(a), red());
}

TEST_F(CanvasTest, StrokeOffAndFillOffKeepTheDefaultBoxVisible)
{
    CFTFilledBasicShape* a = selectedBox(0, 0, 10, 10);
    CFTDefComponentBox* defaults = element()->getDefComponentBox();
    a->SetStroked(true);
    // The defaults have a stroke and no fill. If they followed the object and dropped the stroke
    // too, the next box drawn would have neither and could not be seen, so they keep it.
    defaults->SetFilled(false);
    defaults->SetStroked(true);
    view().setToolMode(tmRectangle);
    canvas->setStrokedForObject(false, a);
    EXPECT_FALSE(a->IsStroked());
    EXPECT_TRUE(defaults->IsStroked());

    CFTFilledBasicShape* b = selectedBox(0, 0, 10, 10);
    // The mirrored case: a fill and no stroke, so now the fill has to stay.
    defaults->SetFilled(true);
    defaults->SetStroked(false);
    canvas->setFilledForObject(false, b);
    EXPECT_FALSE(b->IsFilled());
    EXPECT_TRUE(defaults->IsFilled());

    // The picture kind changes the object, not the defaults.
    CFTFilledBasicShape* c = selectedBox(0, 0, 10, 10);
    defaults->SetFillingType(fiSolid);
    canvas->setFillingTypeForObject(fiPicture, c);
    EXPECT_EQ(c->GetFillingType(), fiPicture);
    EXPECT_EQ(defaults->GetFillingType(), fiSolid);
}

TEST_F(CanvasTest, PictureFillStyleSwitchesTilingOffInTheSameStep)
{
    CFTFilledBasicShape* a = selectedBox(0, 0, 10, 10);
    pictureFill(a);
    a->SetDataPlacing(pmTiled);
    ASSERT_EQ(a->GetDataPlacing(), pmTiled);
    const fillingMode before = a->GetFillingStyle();
    // Picks a style that differs from the present one. With an equal value the test could not tell
    // a change from no change.
    const int next = before == fmFit ? fmStretch : fmFit;
    {
        UndoScope scope(&undo());
        // A new scaling style also ends tiling, so this one call changes two properties: the
        // placing becomes fitted and the style becomes next.
        canvas->setFillImageStyleForObject(next, a);
    }
    EXPECT_EQ(a->GetDataPlacing(), pmFitted);
    EXPECT_EQ(a->GetFillingStyle(), next);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHAGE_SCALE_STYLE"));
    undo().undo();
    EXPECT_EQ(a->GetDataPlacing(), pmTiled);
    EXPECT_EQ(a->GetFillingStyle(), before);
    // Nothing is left after one undo, which shows that placing and style were recorded in the same
    // step.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(CanvasTest, FontSizeStepsHyphenationAndCircleTextNotifications)
{
    auto* text = new TextDouble(element()->getDefComponentBox(), ciCircleText);
    element()->AddObject(text, 0, false, false, 0, nullptr);
    view().select(text);
    {
        UndoScope scope(&undo());
        // The value is a difference, not a size: 12 + 1 = 13. Redo has to arrive at 13 again, not
        // at 14.
        canvas->changeFontSizeForObject(1.0f, text);
    }
    EXPECT_EQ(text->mFont.pointSizeF(), 13);
    undo().undo();
    EXPECT_EQ(text->mFont.pointSizeF(), 12);
    undo().redo();
    EXPECT_EQ(text->mFont.pointSizeF(), 13);

    {
        UndoScope scope(&undo());
        // Takes no value: it turns the present setting round, from off to on here.
        canvas->hyphenationForObject(text);
    }
    EXPECT_TRUE(text->mHyphenation);
    undo().undo();
    EXPECT_FALSE(text->mHyphenation);
    undo().redo();
    EXPECT_TRUE(text->mHyphenation);

    // Records every notification, so the loop below picks out those for circle texts and compares
    // their names and order.
    NotificationLog log;
    command("alignCenter:");
    command("alignJustify:");
    auto spacing = field(QStringLiteral("3"));
    command("setSpacingCharacterAction:", spacing.get());
    QStringList circle;
    for (int i = 0; i < log.names.size(); ++i)
        if (log.names[i].startsWith(QLatin1String("CircleText"))) {
            circle << log.names[i];
            // These are sent for the window, not for the canvas as the selection notification is.
            EXPECT_EQ(log.objects[i], window.get());
        }
    EXPECT_EQ(circle,
        (QStringList { "CircleTextCenterAlignment", "CircleTextJustifiedAlignment", "CircleTextCharacterSpacing" }));

    // Another class number: no circle-text notification.
    text->mClassID = 3;
    NotificationLog quiet;
    command("alignRight:");
    for (const QString& name : quiet.names)
        EXPECT_FALSE(name.startsWith(QLatin1String("CircleText")));
}

TEST_F(CanvasTest, BiggerAndSmallerGoThroughTheArmedFontManager)
{
    CCDFontManager manager;
    // The shared pointer refers to a local object and so has to be cleared before the test
    // returns. The checks in this test are all of the kind that carries on after a failure, so the
    // last line is reached.
    FontManager::setSharedFontManager(&manager);
    auto* text = new TextDouble(element()->getDefComponentBox(), 3);
    element()->AddObject(text, 0, false, false, 0, nullptr);
    view().select(text);
    command("increaseFontSize:");
    EXPECT_EQ(text->mFont.pointSizeF(), 13);
    // The command must not leave the convert flag set, or a later font change would still be taken
    // for a size step.
    EXPECT_FALSE(manager.getConvertSize());
    EXPECT_EQ(manager.selectedFont().pointSizeF(), 13);
    command("decreaseFontSize:");
    EXPECT_EQ(text->mFont.pointSizeF(), 12);
    // Not armed: the font panel's plain change.
    manager.setConvertSize(true, true);
    // An absolute size: the text goes from 12 straight to 20, and one undo brings it back to 12.
    manager.setFontSize(20);
    command("changeFont:");
    EXPECT_EQ(text->mFont.pointSizeF(), 20);
    undo().undo();
    EXPECT_EQ(text->mFont.pointSizeF(), 12);
    FontManager::setSharedFontManager(nullptr);
}

TEST_F(CanvasTest, FieldConversions)
{
    CFTFilledBasicShape* a = selectedBox(0, 0, 10, 10);
    a->SetFillingType(fiLinearGradient);
    auto angle = field(QStringLiteral("90"));
    command("setGradientAngleAction:", angle.get());
    // The field holds degrees, the model parts of a full turn: 90 / 360 = 0.25.
    EXPECT_DOUBLE_EQ(a->GetGradientAngle(), 0.25);

    a->SetHasShadow(true);
    auto zero = field(QStringLiteral("0"));
    command("setShadowOffsetAngleAction:", zero.get());
    // The model angle is a quarter turn minus the field's angle, in radians: 0 becomes pi / 2 and
    // 90 becomes 0.
    EXPECT_NEAR(a->GetShadowOffsetAngle(), M_PI / 2, 1e-12);
    auto ninety = field(QStringLiteral("90"));
    command("setShadowOffsetAngleAction:", ninety.get());
    EXPECT_NEAR(a->GetShadowOffsetAngle(), 0.0, 1e-12);

    pictureFill(a);
    // The tile scale is tried on a picture fill that is really tiled.
    a->SetDataPlacing(pmTiled);
    auto ten = field(QStringLiteral("10"));
    command("setTileScaleAction:", ten.get());
    EXPECT_FLOAT_EQ(a->GetTileScale(), 487.764f);
    // Zero, negative, infinite and empty input must all leave the last valid scale in place.
    for (const char* bad : { "0", "-3", "inf", "" }) {
        auto f = field(QString::fromLatin1(bad));
        command("setTileScaleAction:", f.get());
        EXPECT_FLOAT_EQ(a->GetTileScale(), 487.764f) << bad;
    }
    // An empty field does nothing.
    auto empty = field(QString());
    const double before = a->GetGradientAngle();
    command("setGradientAngleAction:", empty.get());
    EXPECT_EQ(a->GetGradientAngle(), before);
}

TEST_F(CanvasTest, MenuValidationFollowsTheSelection)
{
    // Each question gets a fresh state, so an earlier answer cannot carry over.
    auto enabled = [&](const char* id) {
        CommandState state;
        canvas->validateCommand(QString::fromLatin1(id), state);
        return state.enabled;
    };
    EXPECT_FALSE(enabled("alignComponentsToDocumentCenter:"));
    // Enabled with nothing selected, unlike the commands that need an object to place.
    EXPECT_TRUE(enabled("setFillColorAction:"));
    selectedBox(0, 0, 10, 10);
    EXPECT_TRUE(enabled("alignComponentsToDocumentCenter:"));
    // One object is enough to align with the design, but aligning objects with each other or
    // grouping them takes two.
    EXPECT_FALSE(enabled("alignComponentsLeft:"));
    EXPECT_FALSE(enabled("groupSelectedComponents:"));
    EXPECT_FALSE(enabled("outline:"));
    selectedBox(20, 0, 10, 10);
    EXPECT_TRUE(enabled("alignComponentsLeft:"));
    // Distribution needs an object between two outer ones, so it stays off until the third box is
    // selected.
    EXPECT_FALSE(enabled("distributeComponentsCenterHorizontally:"));
    EXPECT_TRUE(enabled("groupSelectedComponents:"));
    // Two objects are selected, but neither is a group.
    EXPECT_FALSE(enabled("ungroupSelecedGroups:"));
    selectedBox(40, 0, 10, 10);
    EXPECT_TRUE(enabled("distributeComponentsCenterHorizontally:"));

    CommandState tile;
    canvas->validateCommand(QStringLiteral("setTileAction:"), tile);
    // The selected boxes were given no picture fill, so there is nothing to tile.
    EXPECT_FALSE(tile.enabled);
}

namespace {

// A picture named as the catalogs name it.
std::shared_ptr<PictureImage> namedImage(const QString& name)
{
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    auto image = PictureImage::fromBitmap(pixels);
    // The name is what links the picture to a file: the canvas is handed only these small pixels
    // and finds the full-size file by name.
    image->setName(name);
    return image;
}

} // namespace

TEST_F(CanvasTest, FullSizePictureFillCopiesTheMaskFolderFileIntoTheTemporaryFolder)
{
    QTemporaryDir library;
    // Set before the mask and clip art paths are asked for below, and removed at the end, since
    // the temporary folder disappears with the test.
    UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), library.path());
    QDir().mkpath(CAEnvironment::maskPath());
    QDir().mkpath(CAEnvironment::clipArtPath());
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(Qt::blue);
    ASSERT_TRUE(pixels.save(QDir(CAEnvironment::maskPath()).filePath("star.png")));
    ASSERT_TRUE(pixels.save(QDir(CAEnvironment::clipArtPath()).filePath("star.png")));
    const QString temp = CAEnvironment::tempPath();
    // The run's private folder, as the environment makes it.
    ASSERT_TRUE(QDir().mkpath(temp));
    QFile::setPermissions(temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // An out-of-date copy of the same name: the picture takes the next name.
    QFile::remove(QDir(temp).filePath("star.png"));
    QFile stale(QDir(temp).filePath("star.png"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    // Closing writes the content out, so the canvas finds the finished file when it looks at the
    // folder.
    stale.close();

    CFTFilledBasicShape* a = selectedBox(0, 0, 10, 10);
    a->SetFillingType(fiPicture);
    // The FULLSIZE_ prefix is not part of the file name: the picture looked for is star.png. As
    // that name is taken by different content, the copy becomes star-1.png and the stale file is
    // not used.
    canvas->setFillImageForObject(namedImage(QStringLiteral("FULLSIZE_star.png")), a);
    const QString reference = a->GetFTFillingPicture()->getDataRef().getData();
    EXPECT_EQ(reference, QDir(temp).filePath("star-1.png"));
    EXPECT_TRUE(QFileInfo::exists(reference));

    // An up-to-date copy is refreshed under its own name.
    QFile::remove(QDir(temp).filePath("star.png"));
    const QString source = QDir(CAEnvironment::clipArtPath()).filePath("star.png");
    ASSERT_TRUE(QFile::copy(source, QDir(temp).filePath("star.png")));
    QFile copy(QDir(temp).filePath("star.png"));
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    // Gives the copy the source's own modification time, so that it counts as up to date. Setting
    // a file time needs an open file, hence the reopening.
    copy.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    copy.close();
    CFTFilledBasicShape* b = selectedBox(0, 0, 10, 10);
    b->SetFillingType(fiPicture);
    canvas->setFillImageForObject(namedImage(QStringLiteral("FULLSIZE_star.png")), b);
    // The reference is now the bare file name, while the renamed copy above was referred to by its
    // full path.
    EXPECT_EQ(b->GetFTFillingPicture()->getDataRef().getData(), QStringLiteral("star.png"));
    EXPECT_TRUE(QFileInfo::exists(QDir(temp).filePath("star.png")));
    UserDefaults::removeObject(QStringLiteral("FTSharedContentLibraryPath"));
}
