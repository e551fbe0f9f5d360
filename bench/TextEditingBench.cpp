// A keystroke in the frame editor of a 2,000-word flowing text in four
// frames while a data field is highlighted: the typed character, its undo
// record, the relayout it triggers and the repaint of the edited frame
// with the field's highlight.
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/CDDTextBlock.h"
#include "kernel/text/TextStorage.h"
#include "platform/UndoManager.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kField = 5;

// 2,000 words with field 5 every 100 words.
AttributedString text2000()
{
    AttributeSet body;
    body.font = QFont(QStringLiteral("DejaVu Sans"));
    body.font->setPointSizeF(5);
    AttributeSet field = body;
    field.textTag = CCTextTagAttribute(kField);
    AttributedString text;
    for (int i = 0; i < 2000; ++i) {
        if (i % 120 == 119)
            text.append(QStringLiteral("\n"), body);
        if (i % 100 == 50)
            text.append(QStringLiteral("NAME "), field);
        else
            text.append(QStringLiteral("word%1 ").arg(i % 113), body);
    }
    return text;
}

// The first of four frames edited, a field highlighted, and the
// editor's frame repainted after each key.
struct EditedChain {
    CCTextEditingHost host;
    UndoManager undo;
    std::vector<std::unique_ptr<CDDTextBlock>> frames;
    QImage canvas { 360, 120, QImage::Format_ARGB32_Premultiplied };

    EditedChain()
    {
        for (int i = 0; i < 4; ++i) {
            frames.push_back(std::make_unique<CDDTextBlock>(120, 30));
            frames.back()->setLayoutManager(i == 0 ? nullptr : frames.front()->sharedLayoutManager(), 0);
            frames.back()->invalidateLayout(nullptr, 0, 30 * i, 120, 30, 0);
        }
        first().getContents()->setAttributedString(text2000());
        double w = 120;
        double h = 30;
        first().startEditing(0, 0, w, h, taLeft, nullptr, &host, false, tcNone, false, 0.0, false, false);
        editor().setUndoManager(&undo);
    }
    ~EditedChain() { first().endEditing(); }
    CDDTextBlock& first() { return *frames.front(); }
    CCTextView& editor() { return first().getEditor(); }
    // Outside the timing: the text as it was, the field highlighted.
    void reset(benchmark::State& state, bool text)
    {
        state.PauseTiming();
        if (text)
            first().getContents()->setAttributedString(text2000());
        undo.removeAllActions();
        editor().setSelectedRange({ 10, 0 });
        first().layoutManager()->setHighlightedDataField(kField);
        state.ResumeTiming();
    }
    void press(const QString& characters, int key)
    {
        TextEditEvent event;
        event.type = TextEditEvent::KeyDown;
        event.characters = characters;
        event.charactersIgnoringModifiers = characters;
        event.key = key;
        undo.beginUndoGrouping();
        editor().keyDown(event);
        undo.endUndoGrouping();
        QPainter painter(&canvas);
        editor().draw(&painter, true);
        painter.end();
        benchmark::DoNotOptimize(frames.back()->getContainerTextLength());
    }
};

// A typed character replaces the highlight with an insertion point.
void BM_TypingOverAHighlightedField(benchmark::State& state)
{
    EditedChain chain;
    int typed = 0;
    for (auto _ : state) {
        chain.reset(state, ++typed % 200 == 0);
        chain.press(QStringLiteral("x"), Qt::Key_X);
    }
}
BENCHMARK(BM_TypingOverAHighlightedField)->Unit(benchmark::kMillisecond);

// Backspace deletes every run of the highlighted field as one step.
void BM_BackspaceDeletesAHighlightedField(benchmark::State& state)
{
    EditedChain chain;
    for (auto _ : state) {
        chain.reset(state, true);
        chain.press(QString(QChar(0x08)), Qt::Key_Backspace);
    }
}
BENCHMARK(BM_BackspaceDeletesAHighlightedField)->Unit(benchmark::kMillisecond);

} // namespace
