#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The stored size of an import sheet: the widths of its two panes and the
// window's size, kept under the sheet's own key ("FTiTunesDialogPosition"
// …) as {"split_left_part", "split_right_part", "width_window",
// "height_window"}, each a double.
struct ImportSheetPosition {
    static const QString splitLeftKey; // "split_left_part"
    static const QString splitRightKey; // "split_right_part"
    static const QString widthKey; // "width_window"
    static const QString heightKey; // "height_window"
    // The narrowest left pane restored.
    static constexpr double minimumLeftWidth = 100.0;

    double splitLeft = 0;
    double splitRight = 0;
    double width = 0;
    double height = 0;

    QVariantMap dictionary() const;
    // Stores the dictionary under the key and writes the defaults out.
    void store(const QString& key) const;

    // What a stored dictionary restores: nothing unless all four values
    // are present; a left pane below 100 becomes 100 and the right pane
    // gives up 100 (stored 0 and 500 restore 100 and 400).
    static std::optional<ImportSheetPosition> restoredFrom(const QVariantMap& stored);
    // The same from the user default under the key.
    static std::optional<ImportSheetPosition> restoredFrom(const QString& key);
};
