// Reading an expanded text back as runs of data-field tags.
#include "import/ExpansionRuns.h"

#include <gtest/gtest.h>

std::vector<std::pair<QString, int>> tagRuns(const AttributedString& text)
{
    std::vector<std::pair<QString, int>> runs;
    for (const AttributedString::Run& run : text.runs()) {
        // Clearing the tag on a copy leaves only what the caller does not expect. The check is
        // non-fatal, so the remaining runs are still collected after a failure.
        AttributeSet others = run.attributes;
        others.textTag.reset();
        EXPECT_TRUE(others.isEmpty()) << "a run carries more than the data-field tag";
        runs.emplace_back(text.string().mid(run.range.location, run.range.length),
            run.attributes.textTag ? run.attributes.textTag->tag() : 0);
    }
    return runs;
}
