#pragma once

#include "kernel/foundation/AttributeSet.h"

#include <QStringList>

// Text of the text engine's tests: the project's test font and numbered
// words.
namespace TextTestHelpers {

inline AttributeSet plain(double size = 12, std::optional<QColor> color = std::nullopt)
{
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    a.font->setPointSizeF(size);
    a.foregroundColor = color;
    return a;
}

inline QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("word%1").arg(i));
    return list.join(u' ');
}

} // namespace TextTestHelpers
