// The design element's indexed lists under the canvas's own commands:
// grouping, ungrouping, the four z-order moves, the move to the other
// layer, copy and paste, duplicate, cut, delete and the duplicate of the
// element, each done, undone and redone, with the index checked against a
// scan of the lists after every one of them and the fields still numbered.
#include "ContentTestSupport.h"

#include "kernel/model/CFTGroup.h"
#include "kernel/model/CFTSmartField.h"
#include "kernel/model/LayerIndexCheck.h"
#include "platform/UndoScope.h"

#include <functional>

namespace {

// Runs canvas commands on a page of three shapes and two smart fields and checks the element's
// lists after each. SetUp builds the page and empties the undo history. One table pairs a
// selection with a command, and the loop does, undoes and redoes each entry, calling allAgree()
// every time. The redone state stays, so the entries build on one another and their order matters:
// ungrouping needs the group made just before it.
class LayerIndexCommandsTest : public ContentTest {
protected:
    void SetUp() override
    {
        bind();
        a = box(10, 10, 20, 20);
        pageNumber = field(40, 10, tcPageNumber);
        b = box(10, 50, 20, 20);
        date = field(40, 50, tcDateTime);
        c = box(70, 70, 20, 20);
        // Whatever the setup recorded is dropped, so the first canUndo() below can't be answered
        // by it.
        undo().removeAllActions();
    }
    CFTSmartField* field(double x, double y, textCategory category)
    {
        auto* f = new CFTSmartField(x, y, element()->getDefComponentBox(), category);
        element()->AddObject(f, 0, false, false, 0, nullptr);
        return f;
    }
    void selectOnly(std::initializer_list<CFTComponent*> selection)
    {
        // A command may leave its own selection behind, which must not join the next step's.
        view().deselectAll();
        for (CFTComponent* one : selection)
            view().select(one);
    }
    // Gives the first group in the front list, or null when there is none. The step calls it when
    // it runs, because the group does not exist yet when the table is built.
    CFTComponent* groupOnPage() const
    {
        for (CFTComponent* one : front())
            if (dynamic_cast<CFTGroup*>(one))
                return one;
        return nullptr;
    }
    // The index of every element of the document against a scan, and the
    // page-number field, wherever it is on a list of its own, numbered.
    ::testing::AssertionResult allAgree()
    {
        for (int i = 0; i < document->designElementsCount(); ++i)
            if (::testing::AssertionResult result = layerindex::elementAgrees(*document->designByIndex(i)); !result)
                return ::testing::AssertionFailure() << "element " << i << ": " << result.message();
        if (element()->NumberSideByObject(pageNumber, false, false) == 0
            || element()->NumberSideByObject(pageNumber, true, false) == 0) {
            // The text is spoiled first, so a "1" left from an earlier check can't pass for a
            // fresh numbering.
            pageNumber->SetString(CDDString(QStringLiteral("x")));
            element()->validateObjectsValue(false);
            if (pageNumber->GetText()->getString() != QStringLiteral("1"))
                return ::testing::AssertionFailure() << "the page number is not revalidated";
        }
        return ::testing::AssertionSuccess();
    }

    CFTFilledBasicShape* a = nullptr;
    CFTFilledBasicShape* b = nullptr;
    CFTFilledBasicShape* c = nullptr;
    CFTSmartField* pageNumber = nullptr;
    CFTSmartField* date = nullptr;
};

} // namespace

TEST_F(LayerIndexCommandsTest, EveryCommandItsUndoAndItsRedoKeepTheIndexRight)
{
    // select runs before the list is remembered, so what it does is preparation; only command is
    // compared, undone and redone.
    struct Step {
        const char* what;
        std::function<void()> select;
        const char* command;
    };
    const Step steps[] = {
        { "group a shape and the page number",
            [&] {
                selectOnly({ a, pageNumber });
            },
            "groupSelectedComponents:" },
        { "ungroup them", [&] { selectOnly({ groupOnPage() }); }, "ungroupSelecedGroups:" },
        { "the page number to the front", [&] { selectOnly({ pageNumber }); }, "orderFront:" },
        { "the page number to the back", [&] { selectOnly({ pageNumber }); }, "orderBack:" },
        { "the page number one up", [&] { selectOnly({ pageNumber }); }, "stepFront:" },
        { "the date one down", [&] { selectOnly({ date }); }, "stepBack:" },
        { "the date to the background", [&] { selectOnly({ date }); }, "sendToOtherLayer:" },
        { "a copy of the page number pasted",
            [&] {
                selectOnly({ pageNumber });
                // Copying belongs to the preparation, which leaves the paste as the command under
                // test.
                command("copy:");
            },
            "paste:" },
        { "two shapes and the page number duplicated",
            [&] {
                selectOnly({ a, b, pageNumber });
            },
            "duplicate:" },
        { "a shape cut", [&] { selectOnly({ c }); }, "cut:" },
        { "the page number and a shape deleted",
            [&] {
                selectOnly({ pageNumber, b });
            },
            "delete:" },
    };
    ASSERT_TRUE(allAgree());
    for (const Step& s : steps) {
        s.select();
        const CFTCDDocument::ComponentList before = front();
        command(s.command);
        // The z-order moves keep the same components, so for them it is the changed order that
        // makes the lists differ.
        EXPECT_NE(front(), before) << s.what << ": the command changed nothing";
        EXPECT_TRUE(allAgree()) << s.what;
        ASSERT_TRUE(undo().canUndo()) << s.what;
        undo().undo();
        EXPECT_EQ(front(), before) << s.what << " undone";
        EXPECT_TRUE(allAgree()) << s.what << " undone";
        // Redone and left so: the next step starts from this state.
        undo().redo();
        EXPECT_TRUE(allAgree()) << s.what << " redone";
    }
    // The element duplicated (stored and loaded), with its fields.
    const int count = document->designElementsCount();
    {
        UndoScope scope(&undo());
        canvas->duplicateDesignElement(nullptr);
    }
    // Fatal, because the copy is fetched at index count, the place just past the old last element.
    ASSERT_EQ(document->designElementsCount(), count + 1);
    CFTCDDocument* copy = document->designByIndex(count);
    EXPECT_EQ(copy->GetComponents(0, false, false, 0).size(),
        document->designByIndex(0)->GetComponents(0, false, false, 0).size());
    // The one holder is the date, sent to the background earlier; the page number and its copies
    // were never moved there.
    EXPECT_EQ(copy->getPage(0, false)->mBackComponents.textCategoryHolders().size(), 1u);
    EXPECT_TRUE(allAgree());
    undo().undo();
    EXPECT_TRUE(allAgree());
}
