#pragma once

// The search field's images, drawn in code by name: "search_white_left",
// "search_white_middle", "search_white_right", "search_color_left",
// "search_color_middle", "search_color_right", "search_white_unpr_del",
// "search_color_unpr_del", "search_white_pr_del", "search_color_pr_del" and
// "search_white_left_simple". The ends are 24 × 21, the middles 32 × 21.
// An unknown name gives a null image.

#include <QImage>
#include <QString>

namespace SearchFieldImages {

QImage image(const QString& name);

} // namespace SearchFieldImages
