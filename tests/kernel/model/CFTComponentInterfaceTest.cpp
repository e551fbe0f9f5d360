/*
 * Checks how the component base class behaves through its public interface, both when a subclass
 * changes nothing and when it overrides a single accessor or command. The small subclasses replace
 * such members, and the tests confirm that base-class code reaches the replacements through
 * virtual calls. Default answers sit in tables of named functions that run in order against one
 * shared component, so a failure prints the name of its query. The later tests cover colours,
 * outline, shadow and the text-wrap outline, where a setter may mark a cached result stale and a
 * following read shows whether it did.
 */
#include "TestComponent.h"

#include "kernel/text/CDDWrappingPath.h"

#include <QFont>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Stands in for classes that keep their frame elsewhere.
class ShiftedComponent : public TestComponent {
public:
    using TestComponent::TestComponent;
    // The qualified call reads the stored x; an unqualified one would call this override again
    // without end. A component built at x = 5 therefore reports 1005.
    double GetOriginX() const override { return TestComponent::GetOriginX() + 1000; }
    // A fixed height that ignores the stored one, so a reader that bypasses this accessor shows up
    // at once.
    double GetSizeY() const override { return 77; }
};

// Overrides only the two-argument form of startEditText.
class EditableComponent : public TestComponent {
public:
    using TestComponent::startEditText;
    using TestComponent::TestComponent;
    // Records the call and does not pass it on to the base. The using-declaration above keeps the
    // four-argument form visible in this class, since an override hides the other overloads of its
    // name.
    void startEditText(void* editor, void* textView) override
    {
        calls++;
        lastEditor = editor;
        lastView = textView;
    }
    // Counts calls, so that a forwarded call arriving twice is noticed as well as one that never
    // arrives.
    int calls = 0;
    void* lastEditor = nullptr;
    void* lastView = nullptr;
};

// Answers its members for styling, like a group.
class MemberHolder : public TestComponent {
public:
    // The member pointers are borrowed: nothing here deletes them, so the components must outlive
    // the holder.
    explicit MemberHolder(std::vector<CFTComponent*> members)
        : TestComponent(0, 0, 1, 1)
        , mMembers(std::move(members))
    {
    }
    // The answer depends on the situation: the holder itself for geometry, its members for
    // styling, and an empty list otherwise, which makes the holder vanish from a combined result.
    std::vector<CFTComponent*> GetRespondingComponents(ft_situation situation) override
    {
        if (situation == ftGeometrySituation)
            return { this };
        // The static helper asks each member in turn, so a holder inside a holder is flattened
        // down to its leaves.
        if (situation == ftStylingSituation)
            return GetRespondingComponentsFromComponents(mMembers, situation);
        return {};
    }

private:
    std::vector<CFTComponent*> mMembers;
};

// Answers a font, for the font-size default.
class FontComponent : public TestComponent {
public:
    using TestComponent::TestComponent;
    // Leaves the bool argument untouched. The returned pointer refers to a field of this object
    // and is valid only while the component lives.
    const QFont* GetFont(bool*) const override { return &mFont; }
    QFont mFont { "DejaVu Sans", 13 };
};

// One named check. The function takes a non-const reference to the base class, so it can call
// setters and goes through the base interface whatever the concrete type is.
struct Query {
    const char* name;
    std::function<bool(CFTComponent&)> answer;
};

} // namespace

TEST(ComponentInterface, CapabilityQueriesOfAPlainComponent)
{
    TestComponent c(0, 0, 10, 10);
    // Capabilities a component has unless a subclass withdraws them. Changing one of these
    // defaults alters each subclass that relies on it.
    const Query yes[] = {
        { "canRotate", [](CFTComponent& k) { return k.canRotate(); } },
        { "canFlipX", [](CFTComponent& k) { return k.canFlipX(); } },
        { "canFlipY", [](CFTComponent& k) { return k.canFlipY(); } },
        { "canStrok", [](CFTComponent& k) { return k.canStrok(); } },
        { "CanHaveShadow", [](CFTComponent& k) { return k.CanHaveShadow(); } },
        { "canGrouped", [](CFTComponent& k) { return k.canGrouped(); } },
    };
    // Capabilities that a subclass must claim for itself by overriding the query.
    const Query no[] = {
        { "canFill", [](CFTComponent& k) { return k.canFill(); } },
        { "canSetText", [](CFTComponent& k) { return k.canSetText(); } },
        { "canChangeTextStyle", [](CFTComponent& k) { return k.canChangeTextStyle(); } },
        { "canHighlighted", [](CFTComponent& k) { return k.canHighlighted(); } },
        { "canSetImage", [](CFTComponent& k) { return k.canSetImage(); } },
        { "canMasked", [](CFTComponent& k) { return k.canMasked(); } },
        { "canSetShape", [](CFTComponent& k) { return k.canSetShape(); } },
        { "canCurved", [](CFTComponent& k) { return k.canCurved(); } },
        { "canChangeSideCount", [](CFTComponent& k) { return k.canChangeSideCount(); } },
        { "canGroup", [](CFTComponent& k) { return k.canGroup(); } },
        { "canUngroup", [](CFTComponent& k) { return k.canUngroup(); } },
        { "canPickSubComponents", [](CFTComponent& k) { return k.canPickSubComponents(); } },
    };
    for (const Query& q : yes)
        EXPECT_TRUE(q.answer(c)) << q.name;
    for (const Query& q : no)
        EXPECT_FALSE(q.answer(c)) << q.name;
}

// The checks share one component and run in table order, so a setter that did leave something
// behind could also upset a later entry or the frame comparison at the end.
TEST(ComponentInterface, EveryOperationAnswersItsHarmlessDefault)
{
    // Four different numbers, so that an accessor returning the wrong side of the frame cannot
    // pass by accident.
    TestComponent c(10, 20, 30, 40);
    int dummy = 0;
    // A valid non-null address for parameters taken as void*. It shows that the defaults ignore a
    // real argument, not merely a null one.
    void* opaque = &dummy;
    const CDDColor red(1, 0, 0, 1);
    const QFont font;
    bool selected = true;
    actionType action = atPick;
    // Captured by reference and filled by nobody: the grouping check expects it to be still empty
    // after the export keys were requested.
    std::vector<textCategory> keys;

    // Each check first calls the setters and commands that must change
    // nothing, then reads the default answer.
    const Query checks[] = {
        { "getType",
            [](CFTComponent& k) {
                k.setType(ctPicture);
                return k.getType() == ctAbstract;
            } },
        { "getClassID", [](CFTComponent& k) { return k.getClassID() == 0; } },
        { "PickSubComponent", [&](CFTComponent& k) { return !k.PickSubComponent(11, 21, selected, 4.5, action, 0); } },
        { "PickText", [](CFTComponent& k) { return !k.PickText(11, 21, 4.5); } },
        { "ModifyVectorForConstrain",
            [](CFTComponent& k) {
                // Passed by address, so the function could rewrite them; the unconstrained vector
                // has to come back as 2 and 3.
                double dx = 2, dy = 3;
                k.ModifyVectorForConstrain(15, &dx, &dy, 0x20000);
                return dx == 2 && dy == 3;
            } },
        { "IsDropDestination",
            [](CFTComponent& k) {
                k.MarkAsDropDestination(true);
                k.MarkAsDropDestination(true, 1, 2);
                return !k.IsDropDestination();
            } },
        { "IsFilled",
            [](CFTComponent& k) {
                k.SetFilled(true);
                return !k.IsFilled();
            } },
        { "supportedFillingType", [](CFTComponent& k) { return k.supportedFillingType() == std::set { fiSolid }; } },
        { "GetFillingPicture",
            [&](CFTComponent& k) { return !k.SetFillingPicture(opaque, CDDString()) && !k.GetFillingPicture(); } },
        { "GetFillingStyle",
            [](CFTComponent& k) {
                k.SetFillingStyle(fmFit);
                return k.GetFillingStyle() == 0;
            } },
        { "GetTileScale",
            [](CFTComponent& k) {
                k.SetTileScale(3);
                return k.GetTileScale() == 1.0f;
            } },
        { "GetFTFillingPicture",
            [&](CFTComponent& k) {
                k.SetFTFillingPicture(opaque);
                return !k.GetFTFillingPicture();
            } },
        { "GetTextColor", [](CFTComponent& k) { return k.GetTextColor() == k.GetFillColor(); } },
        { "SetTextColor",
            [&](CFTComponent& k) {
                // Copied by value because the getter returns a pointer. Comparing through the
                // pointer afterwards would compare the colour with itself and miss a change. The
                // text colour is the same object as the fill colour, so a text colour setter that
                // wrote through it would recolour the fill.
                const CDDColor before = *k.GetFillColor();
                k.SetTextColor(&red);
                return *k.GetTextColor() == before;
            } },
        { "GetAlignment",
            [](CFTComponent& k) {
                k.SetAlignment(taRight);
                return k.GetAlignment() == 0;
            } },
        { "GetListType",
            [](CFTComponent& k) {
                k.SetListType(ltBullet);
                return k.GetListType() == 0;
            } },
        { "spacing",
            [](CFTComponent& k) {
                k.SetSpacingCharacter(1);
                k.SetSpacingLine(2);
                k.SetSpacingBeforeParagraph(3);
                k.SetSpacingAfterParagraph(4);
                return k.GetSpacingCharacter() == 0 && k.GetSpacingLine() == 0 && k.GetSpacingBeforeParagraph() == 0
                    && k.GetSpacingAfterParagraph() == 0;
            } },
        { "GetInsetOffset",
            [](CFTComponent& k) {
                k.SetInsetOffset(5);
                return k.GetInsetOffset() == 0.0;
            } },
        { "IsHyphenation",
            [](CFTComponent& k) {
                k.SetHyphenation(true);
                return !k.IsHyphenation();
            } },
        { "GetFont",
            [&](CFTComponent& k) {
                bool mixed = true;
                k.SetFont(&font);
                // With no font to measure, the size falls back to 0 instead of dereferencing a
                // null pointer. FontComponent covers the other branch.
                return !k.GetFont(&mixed) && !k.IsEqualFont(&font) && k.GetFontSize() == 0.0f;
            } },
        { "GetFontAttr",
            [&](CFTComponent& k) {
                k.SetFontAttr(opaque);
                return !k.GetFontAttr(nullptr) && !k.IsEqualFontAttr(opaque);
            } },
        { "font commands",
            [&](CFTComponent& k) {
                // These commands return nothing, so the font size is the one thing read back:
                // still 0 after steps, a direct size of 20 and a scale factor of 2.
                k.IncreaseFontSize(opaque);
                k.DecreaseFontSize(opaque);
                k.raiseBaseline();
                k.lowerBaseline();
                k.loosenKerning();
                k.tightenKerning();
                k.setBaseline(2);
                k.setKerning(3);
                k.outline();
                k.underline();
                k.ChangeFontSize(opaque, 2);
                k.SetFontSize(opaque, 20);
                k.updateFontSizeWithKoeff(2);
                return k.GetFontSize() == 0.0f;
            } },
        { "containDataFields",
            [](CFTComponent& k) {
                k.setHighlightedDataField(ttaSongArtist);
                return k.containDataFields().isEmpty() && k.getHighlightedDataField() == 0;
            } },
        { "GetTextCategory",
            [](CFTComponent& k) {
                const CDDString label(QStringLiteral("x"));
                k.SetTextCategory(tcCompany, &label);
                return k.GetTextCategory() == -1;
            } },
        { "GetObjectForTextCategory",
            [](CFTComponent& k) {
                // A call through a const reference can reach only a const member function, so the
                // lookup is checked for const callers as well.
                const CFTComponent& constant = k;
                // Filled beforehand so that a write can be detected: the query reports 0
                // categories and must leave the first slot at tcName.
                textCategory out[2] = { tcName, tcName };
                return !k.GetObjectForTextCategory(tcCompany) && !constant.GetObjectForTextCategory(tcCompany)
                    && k.GetContainTextCategories(out, 2) == 0 && out[0] == tcName;
            } },
        { "format", [](CFTComponent& k) { return !k.setFormat(nullptr, 0) && !k.getFormat(); } },
        { "GetText",
            [&](CFTComponent& k) {
                k.AnchorText(opaque);
                k.SyncLinkedHeight();
                k.ExpandByText();
                k.NeedAutoExpand();
                k.SetMaxSizeForJapan(1, 2, 3, 4);
                k.SetString(CDDString(QStringLiteral("text")));
                // The long form of SetString, with a category and address type, has to be as inert
                // as the short one; the text getters below stay empty after both.
                k.SetString(true, tcName, addressType(1), CDDString(QStringLiteral("t")), tcName, true);
                return !k.GetText() && !k.GetTextData().isValid() && !k.GetTextBlock() && !k.isTextEqual(opaque);
            } },
        { "GetLocation", [](CFTComponent& k) { return k.GetLocation() == -1; } },
        { "isEditing",
            [&](CFTComponent& k) {
                k.startEditText(opaque, opaque);
                k.startEditText(opaque, opaque, 1, 2);
                k.textDidChange(opaque);
                k.textDidProcessEditing(opaque);
                // Read before endEditText, because ending the edit could clear a state that
                // startEditText had wrongly set and so hide it.
                const bool editing = k.isEditing() || k.isFieldEditor();
                k.endEditText();
                return !editing;
            } },
        { "editing frame",
            [](CFTComponent& k) {
                // Without overrides the editing frame is simply the ordinary frame, 10, 20, 30 and
                // 40.
                return k.GetEditingOriginX() == 10 && k.GetEditingOriginY() == 20 && k.GetEditingSizeX() == 30
                    && k.GetEditingSizeY() == 40;
            } },
        { "image",
            [&](CFTComponent& k) {
                k.setTintedImage(true);
                k.SetTintImageColor(&red);
                k.SetMasked(true);
                k.SetImageOpacity(0.3f);
                k.setReplaceable(true);
                k.SetObjectData(opaque);
                return !k.hasImage() && !k.isTintedImage() && !k.GetTintImageColor() && !k.IsMasked() && !k.getMask()
                    && k.GetImageOpacity() == 1.0f && !k.hasImageOriginalSize() && !k.isReplaceable() && !k.getURL()
                    && !k.getWebSiteURL() && !k.GetObjectData();
            } },
        { "source rectangle",
            [](CFTComponent& k) {
                return k.getSrcRectX() == 0 && k.getSrcRectY() == 0 && k.getSrcRectWidth() == 0
                    && k.getSrcRectHeight() == 0;
            } },
        { "data reference",
            [](CFTComponent& k) {
                return !k.setDataRef(CDDString(QStringLiteral("a.png"))) && k.getDataRef().isEmpty();
            } },
        { "GetDataPlacing",
            [](CFTComponent& k) {
                k.SetDataPlacing(pmTiled);
                return k.GetDataPlacing() == 3;
            } },
        { "IsImageRotate",
            [](CFTComponent& k) {
                // The default is true, so false is the value that would expose a setter that
                // stores its argument. The preferred-address and to/from setters below are called
                // with false for the same reason.
                k.SetImageRotate(false);
                return k.IsImageRotate();
            } },
        { "shape",
            [](CFTComponent& k) {
                k.SetCurveRadius(4);
                k.SetSideCount(6);
                return k.GetCurveRadius() == 0.0 && k.GetSideCount() == 0.0;
            } },
        { "quatitySubcomponentsLaidOutIndependently",
            [](CFTComponent& k) { return k.quatitySubcomponentsLaidOutIndependently() == 1; } },
        { "GetRespondingComponents",
            [](CFTComponent& k) {
                // A plain component answers with itself in every situation tried, including the
                // number 7, which is cast to the enum. MemberHolder differs by answering nothing
                // outside its two known situations.
                for (ft_situation s : { ftGeometrySituation, ftStylingSituation, ft_situation(7) })
                    if (k.GetRespondingComponents(s) != std::vector<CFTComponent*> { &k })
                        return false;
                return true;
            } },
        { "grouping",
            [&](CFTComponent& k) {
                k.GetExportKeys(addressExportOptions(0), keys);
                return !k.UngroupObjectWithCategory(tcName) && !k.GroupObject(&k) && keys.empty();
            } },
        { "sub-components",
            [&](CFTComponent& k) {
                k.clearSelectedSubComponents();
                k.selectAll();
                k.deselectAll();
                return k.getSelectedItems().empty() && k.deleteSubComponents().empty() && !k.deselectBlock(&k)
                    && !k.removeBlock(&k) && !k.restoreBlock(&k) && k.getSubComponents().empty()
                    && k.getSelectedSubComponents().empty() && k.getHighlightedItems().empty();
            } },
        { "IsConvex", [](CFTComponent& k) { return k.IsConvex(); } },
        { "menus",
            [](CFTComponent& k) {
                // Must leave the object usable, as the remaining checks go on with the same
                // component.
                k.onDelete();
                return k.getContextMenu() == 0 && k.GetMenuAllowMask() == 1 && !k.IsHidden();
            } },
        { "address",
            [](CFTComponent& k) {
                k.SetAddressType(addressType(2));
                k.SetPreferredAddress(false);
                k.setMode(fdAlways);
                k.SetToFrom(false);
                return k.GetAddressType() == -1 && k.IsPreferredAddress() && k.getMode() == 0 && k.GetToFrom();
            } },
        { "representationType",
            [](CFTComponent& k) {
                k.setRepresentationType(objectRepType(4), true);
                return k.representationType() == 4;
            } },
        { "merge data",
            [](CFTComponent& k) {
                k.SetDataFormat(CDDString(QStringLiteral("#P")));
                k.SetShowNamed(true);
                k.setLabel(CDDString(QStringLiteral("label")));
                k.reflectEditor();
                k.Reset();
                k.Clear();
                k.Next();
                k.SetValue(3);
                // A separate overload from the numeric one above, so both need a call.
                k.SetValue(CDDVariant());
                return k.GetDataFormat().isEmpty() && !k.IsShowNamed() && !k.GetNamed() && !k.GetLinked()
                    && !k.updateFormatRules() && !k.updatePhoneticRules(true);
            } },
        { "updatePositionToFitSize", [](CFTComponent& k) { return !k.updatePositionToFitSize(5, 5, true); } },
        { "dimensions",
            [](CFTComponent& k) {
                k.setDimensionX(7);
                k.setDimensionY(8);
                // Both answers stay 3 although 7 and 8 were just set.
                return k.getDimensionX() == 3 && k.getDimensionY() == 3;
            } },
        { "drawing",
            [](CFTComponent& k) {
                // Nothing is read back here. The check passes once each call has returned, which
                // requires the default drawing functions to cope with null pointers.
                k.Draw(nullptr, false, nullptr, false, false, false);
                k.DrawSelected(nullptr, true, nullptr, true, false);
                k.DrawWithBleeds(nullptr, false, nullptr, 3, 0, 0, 100, 100, false, false, false);
                k.DrawInPlace(0, 0, 10, 10, nullptr, false, nullptr);
                k.DrawSelection(nullptr, nullptr);
                return true;
            } },
    };
    // EXPECT rather than ASSERT lets the remaining entries run after a failure, so one run lists
    // all broken defaults.
    for (const Query& q : checks)
        EXPECT_TRUE(q.answer(c)) << q.name;

    // None of the above changed the frame or the look.
    EXPECT_EQ(c.GetOriginX(), 10);
    // Catches side effects that the individual checks cannot see, since most of them read back
    // just the property they tried to set.
    EXPECT_EQ(c.GetOriginY(), 20);
    EXPECT_EQ(c.GetSizeX(), 30);
    EXPECT_EQ(c.GetSizeY(), 40);
    EXPECT_EQ(c.GetAngle(), 0.0);
    EXPECT_FALSE(c.IsStroked());
    EXPECT_TRUE(*c.GetFillColor() == CDDColor());
}

TEST(ComponentInterface, EditingFrameFollowsOverriddenAccessors)
{
    // Only x and height are overridden, so y and width must still give the stored 6 and 7, while
    // height gives 77 in place of 8.
    ShiftedComponent c(5, 6, 7, 8);
    EXPECT_EQ(c.GetEditingOriginX(), 1005);
    EXPECT_EQ(c.GetEditingOriginY(), 6);
    EXPECT_EQ(c.GetEditingSizeX(), 7);
    EXPECT_EQ(c.GetEditingSizeY(), 77);
    // The base's geometry goes through the accessors too.
    c.Move(1, 1, nullptr);
    // Move reads x through the accessor as 1005, adds 1 and stores 1006; reading it back adds 1000
    // again and gives 2006. Had Move changed the stored 5 directly, the answer would be 1006.
    EXPECT_EQ(c.GetOriginX(), 2006);
}

TEST(ComponentInterface, StartEditingAtAPointReachesTheTwoArgumentOverride)
{
    EditableComponent c(0, 0, 10, 10);
    int editor = 0, view = 0;
    // Calling through the base type selects the base's four-argument form, which must hand over to
    // the virtual two-argument one and drop the point 3, 4.
    CFTComponent& base = c;
    base.startEditText(&editor, &view, 3, 4);
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(c.lastEditor, &editor);
    EXPECT_EQ(c.lastView, &view);
}

TEST(ComponentInterface, RespondingComponentsFromComponents)
{
    TestComponent a(0, 0, 1, 1), b(0, 0, 1, 1), shape(0, 0, 1, 1);
    MemberHolder inner({ &b });
    MemberHolder group({ &a, &inner });
    // Mixes a nested holder, a null entry and a repeated component, to fix how the helper treats
    // each.
    const std::vector<CFTComponent*> list { &group, &shape, nullptr, &shape };

    // The group expands to a, then the inner holder to b. List order is kept, the null entry is
    // skipped and the duplicate shape stays twice.
    EXPECT_EQ(CFTComponent::GetRespondingComponentsFromComponents(list, ftStylingSituation),
        (std::vector<CFTComponent*> { &a, &b, &shape, &shape }));
    // For geometry the holder answers for itself, so its members do not appear.
    EXPECT_EQ(CFTComponent::GetRespondingComponentsFromComponents(list, ftGeometrySituation),
        (std::vector<CFTComponent*> { &group, &shape, &shape }));
    // Holders contribute nothing in this situation, while the plain shapes still answer with
    // themselves.
    EXPECT_EQ(CFTComponent::GetRespondingComponentsFromComponents(list, ft_situation(2)),
        (std::vector<CFTComponent*> { &shape, &shape }));
    EXPECT_TRUE(CFTComponent::GetRespondingComponentsFromComponents({}, ftStylingSituation).empty());
}

TEST(ComponentInterface, PositionOrderings)
{
    // The two orders disagree on purpose: left comes first by x (1 before 5) but second by y (9
    // after 2), so a comparison on the wrong axis fails.
    TestComponent left(1, 9, 1, 1), right(5, 2, 1, 1);
    EXPECT_TRUE(CFTComponent::comparePositionByX(&left, &right));
    EXPECT_FALSE(CFTComponent::comparePositionByX(&right, &left));
    // An element must not come before itself. Standard sorting needs this strict ordering, and a
    // less-or-equal comparison would break it.
    EXPECT_FALSE(CFTComponent::comparePositionByX(&left, &left));
    EXPECT_TRUE(CFTComponent::comparePositionByY(&right, &left));
}

TEST(ComponentInterface, FontSizeIsThePointSizeOfTheFont)
{
    // Overrides GetFont alone; the base's GetFontSize has to reach it and read the point size 13.
    FontComponent c(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(c.GetFontSize(), 13.0f);
}

TEST(ComponentAppearance, FillAndFirstGradientColourMoveTogetherKeepingTheirOpacity)
{
    TestComponent c(0, 0, 10, 10);
    const CDDColor red03(1, 0, 0, 0.3f);
    c.SetFillColor(&red03);
    EXPECT_TRUE(*c.GetFillColor() == red03);
    // The gradient colour takes over red but keeps its own opacity of 1, not the 0.3 of the fill.
    EXPECT_TRUE(*c.GetFirstGradientFillColor() == CDDColor(1, 0, 0, 1));

    const CDDColor blue(0, 0, 1, 0.8f);
    c.SetFirstGradientFillColor(&blue);
    EXPECT_TRUE(*c.GetFirstGradientFillColor() == blue);
    // The same rule in the other direction: blue is carried over, while the fill keeps its 0.3 and
    // does not take 0.8.
    EXPECT_TRUE(*c.GetFillColor() == CDDColor(0, 0, 1, 0.3f));

    // A fill colour equal to the current one leaves the gradient colour alone
    // even when the two differ.
    TestComponent d(0, 0, 10, 10);
    const CDDColor green(0, 1, 0, 1);
    d.SetSecondGradientFillColor(&green);
    // A default-constructed colour equals the fill of a fresh component, so setting it below is a
    // change to the same value.
    const CDDColor white;
    const CDDColor first = *d.GetFirstGradientFillColor();
    d.SetFillColor(&white);
    EXPECT_TRUE(*d.GetFirstGradientFillColor() == first);
    // A null colour is ignored and the fill stays as it was.
    d.SetFillColor(nullptr);
    EXPECT_TRUE(*d.GetFillColor() == white);
}

TEST(ComponentAppearance, OpacityAndFillKindMarkTheShadowStale)
{
    TestComponent c(0, 0, 10, 10);
    // Raises the validity flags by hand, so that a flag found down afterwards was lowered by the
    // setter under test. This has to be repeated before each step.
    c.makeCachesValid();
    c.SetOpacity(0.25f);
    EXPECT_NEAR(c.GetOpacity(), 0.25f, 1e-4);
    EXPECT_FALSE(c.shadowImageValid());
    // Opacity affects how the shadow looks but not the shape text flows around, so the wrap
    // outline stays valid.
    EXPECT_TRUE(c.wrapOutlineValid());

    c.makeCachesValid();
    c.SetFillingType(fiLinearGradient);
    EXPECT_EQ(c.GetFillingType(), fiLinearGradient);
    EXPECT_FALSE(c.shadowImageValid());

    c.makeCachesValid();
    c.SetGradientAngle(1);
    c.SetGradientRadius(0.75);
    // Unlike the kind of fill, the gradient's angle and radius leave the shadow image valid.
    EXPECT_TRUE(c.shadowImageValid());
    EXPECT_DOUBLE_EQ(c.GetGradientRadius(), 0.75);
    // The field holds the radius times 100: 0.75 is stored as 75, and the getter divides it back.
    EXPECT_DOUBLE_EQ(c.gradientRadiusField(), 75.0);
}

TEST(ComponentAppearance, OutlineSettersTurnTheOutlineOn)
{
    const CDDColor red(1, 0, 0, 1);
    const std::function<void(CFTComponent&)> setters[] = {
        [&](CFTComponent& k) { k.SetStrokeColor(&red); },
        [](CFTComponent& k) { k.SetLineWidth(3); },
        [](CFTComponent& k) { k.SetLineStyle(lineStyle(5)); },
    };
    for (const auto& set : setters) {
        // A fresh component for each setter, because an outline already switched on by the
        // previous one would hide a setter that fails to do so.
        TestComponent c(0, 0, 10, 10);
        set(c);
        EXPECT_TRUE(c.IsStroked());
        c.SetStroked(false);
        EXPECT_FALSE(c.IsStroked());
    }
    TestComponent c(0, 0, 10, 10);
    c.SetLineWidth(2.25);
    c.SetLineStyle(lineStyle(7));
    EXPECT_FLOAT_EQ(c.GetStrokeWidth(), 2.25f);
    EXPECT_EQ(c.GetLineStyle(), 7);
    EXPECT_EQ(c.GetPen()->mStyle, 7);
    // GetPen gives access to the live pen, not a copy, so a width written there is what
    // GetStrokeWidth returns next.
    c.GetPen()->mWidth = 4;
    EXPECT_FLOAT_EQ(c.GetStrokeWidth(), 4.0f);
}

TEST(ComponentAppearance, ShadowSettingsGoToTheShadow)
{
    TestComponent c(0, 0, 10, 10);
    // Matches a default offset of 10 along each axis: 10 * 10 + 10 * 10 = 200, at 45 degrees.
    EXPECT_NEAR(c.GetShadowOffsetDistance(), std::sqrt(200.0), 1e-5);
    EXPECT_NEAR(c.GetShadowOffsetAngle(), -std::numbers::pi / 4, 1e-6);
    c.makeCachesValid();
    c.SetHasShadow(true);
    EXPECT_TRUE(c.HasShadow());
    EXPECT_FALSE(c.shadowImageValid());

    c.SetShadowOffset(3, 4);
    EXPECT_DOUBLE_EQ(c.GetShadowOffsetX(), 3);
    EXPECT_DOUBLE_EQ(c.GetShadowOffsetY(), 4);
    EXPECT_NEAR(c.GetShadowOffsetDistance(), 5, 1e-6);
    // Changing the distance keeps the direction: the offset 3, 4 has length 5, so a length of 10
    // doubles it and x becomes 6.
    c.SetShadowOffsetDistance(10);
    EXPECT_NEAR(c.GetShadowOffsetX(), 6, 1e-5);
    // At angle 0 the whole offset lies along x, which leaves nothing for y.
    c.SetShadowOffsetAngle(0);
    EXPECT_NEAR(c.GetShadowOffsetY(), 0, 1e-5);
    c.SetShadowBlurRadius(7);
    EXPECT_DOUBLE_EQ(c.GetShadowBlurRadius(), 7);
    const CDDColor blue(0, 0, 1, 1);
    c.SetShadowColor(&blue);
    EXPECT_TRUE(*c.GetShadowColor() == blue);
    // Compares pointers: the component hands out the shadow's own colour object, not a second one
    // that could drift apart.
    EXPECT_EQ(c.GetShadow()->getShadowColor(), c.GetShadowColor());
}

TEST(ComponentWrapOutline, IsCachedUntilTheGeometryChanges)
{
    TestComponent c(10, 20, 100, 50);
    const std::vector<CDDWrappingPath*> first = c.GetPathForTextWrap(nullptr);
    // ASSERT stops the test here, since the following lines index the first element.
    ASSERT_EQ(first.size(), 1u);
    // The same pointers come back, which shows that the outline was reused and not rebuilt.
    EXPECT_EQ(c.GetPathForTextWrap(nullptr), first);
    EXPECT_EQ(first[0]->getWrapType(), twNone);
    EXPECT_EQ(first[0]->getPath().boundingRect(), QRectF(10, 20, 100, 50));

    c.SetWrapType(twLeft);
    EXPECT_EQ(c.GetWrapType(), twLeft);
    EXPECT_EQ(first[0]->getWrapType(), twLeft); // passed on to the cached outline
    // The type was updated in place, yet the outline is still marked stale. The old pointers are
    // not read after this point, because the next request may replace what they refer to.
    EXPECT_FALSE(c.wrapOutlineValid());

    c.SetInset(5);
    EXPECT_EQ(c.GetInset(), 5);
    const std::vector<CDDWrappingPath*> grown = c.GetPathForTextWrap(nullptr);
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_EQ(grown[0]->getWrapType(), twLeft);
    // The inset pushes each side out by 5: the origin moves from 10, 20 to 5, 15 and the size
    // grows from 100 x 50 to 110 x 60.
    EXPECT_EQ(grown[0]->getPath().boundingRect(), QRectF(5, 15, 110, 60));

    // A quarter turn about the centre swaps the grown size to 60 x 110. The centre stays at 10 +
    // 100 / 2 = 60 and 20 + 50 / 2 = 45. A cached outline that survived SetAngle would still be
    // 110 wide.
    c.SetAngle(std::numbers::pi / 2);
    const CDDWrappingPath* turned = c.GetPathForTextWrap(nullptr)[0];
    const QRectF b = turned->getPath().boundingRect();
    EXPECT_NEAR(b.width(), 60, 1e-4);
    EXPECT_NEAR(b.height(), 110, 1e-4);
    EXPECT_NEAR(b.center().x(), 60, 1e-4);
    EXPECT_NEAR(b.center().y(), 45, 1e-4);
}
