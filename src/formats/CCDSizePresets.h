#pragma once

#include "formats/SDesignElementFormat.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A size preset: a named set of dimensions for one design-element kind (a
// card's or cover's size, a disc's diameters, the corner radius, the fold
// lines), and the keeper of the two preset lists: the predefined presets of
// the bundle resource "SizePresets", read once per run, and the user's
// presets, kept under "UserSizePresets" in the user-settings property list
// and written back after every change. Lengths are points; fold-line sizes
// and positions millimetres.
class CCDCustomElement;

class CCDSizePresets {
public:
    using Preset = std::shared_ptr<CCDSizePresets>;
    using List = QList<Preset>;

    // A preset with an empty name and the geometry record's defaults.
    CCDSizePresets() = default;

    // A new preset with the same name and a `setFormat` copy of the record.
    Preset copy() const;

    QString getName() const { return _name; }
    void setName(const QString& name) { _name = name; }

    int getDesignType() const { return _format.type; }
    void setDesignType(int type) { _format.type = type; }
    double getWidth() const { return _format.width; }
    void setWidth(double v) { _format.width = v; }
    double getHeight() const { return _format.height; }
    void setHeight(double v) { _format.height = v; }
    double getCornerRadius() const { return _format.cornerRadius; }
    void setCornerRadius(double v) { _format.cornerRadius = v; }
    double getOuterDiameter() const { return _format.outerDiameter; }
    void setOuterDiameter(double v) { _format.outerDiameter = v; }
    // The hole: the record's large inner diameter.
    double getInnerDiameter() const { return _format.innerDiameterLarge; }
    void setInnerDiameter(double v) { _format.innerDiameterLarge = v; }
    double getLeftIndent() const { return _format.leftIndent; }
    void setLeftIndent(double v) { _format.leftIndent = v; }
    double getLeftHeightIndent() const { return _format.leftHeightIndent; }
    void setLeftHeightIndent(double v) { _format.leftHeightIndent = v; }
    double getRightIndent() const { return _format.rightIndent; }
    void setRightIndent(double v) { _format.rightIndent = v; }
    double getRightHeightIndent() const { return _format.rightHeightIndent; }
    void setRightHeightIndent(double v) { _format.rightHeightIndent = v; }
    double getSkewHeight() const { return _format.skewHeight; }
    void setSkewHeight(double v) { _format.skewHeight = v; }
    double getSkewLength() const { return _format.skewLength; }
    void setSkewLength(double v) { _format.skewLength = v; }
    // The units the sizes were written in (0 millimetres, 1 inches).
    int getUnits() const { return _format.units; }
    void setUnits(int units) { _format.units = units; }
    bool isHorizontal() const { return _format.horizontal; }
    void setHorizontal(bool v) { _format.horizontal = v; }
    const std::vector<_foldLine>& getFoldLines() const { return _format.foldLines; }
    void setFoldLines(const std::vector<_foldLine>& lines) { _format.foldLines = lines; }

    // The record itself.
    const _SDesignElementFormat* getFormat() const { return &_format; }
    // Copies every field a preset uses (not the small inner diameter nor
    // the ellipse flag); null changes nothing.
    void setFormat(const _SDesignElementFormat* format);
    // A preset is never a rectangular format.
    bool isRectangular() const { return false; }

    // The presets of a list that belong to a kind, in list order; none (not
    // an empty list) when nothing matches. A disc-label kind (3, 17, 33, 34)
    // matches every disc-label kind, any other kind only itself. The list is
    // loaded first when it has not been.
    static std::optional<List> predefinedSizePresetsWithDocumentType(int type);
    static std::optional<List> userSizePresetsWithDocumentType(int type);

    // The user-list mutations. Each loads the list first when no query has,
    // saves in every case (also when nothing matched) and answers whether
    // the save succeeded; a null preset or name does nothing and answers
    // false. Names and kinds compare exactly (no disc-label grouping).
    // Appends the preset itself, not a copy.
    static bool saveAsUserPreset(const Preset& preset);
    // Replaces the first preset of the same name and kind by a copy.
    static bool saveUserPreset(const CCDSizePresets* preset);
    static bool removeUserPreset(const QString& name, int type);
    // Replaces the first preset named `oldName` of the kind by a copy named
    // `newName`.
    static bool renameUserPreset(const QString& newName, const QString& oldName, int type);

    // A custom design element as a user preset: a circle is kind 3 with its
    // hole and outer diameter; a rectangle kind 4 with no diameters, or,
    // with rounded corners, kind 8 without a hole and 18 with one.
    static Preset presetFromCustomElement(const CCDCustomElement& element);
    // Keeps custom elements as user presets (the custom element list itself
    // is no longer read once user presets exist): each replaces the preset
    // of the same name and kind or is appended; one save for all.
    static bool saveCustomElementsAsUserPresets(const QList<std::shared_ptr<CCDCustomElement>>& elements);
    // A custom design element as a preset of the custom-element kind (41),
    // with the sizes its design-element format has.
    static Preset presetOfCustomElementKind(const CCDCustomElement& element);
    // Keeps custom elements as kind-41 user presets, from which the
    // custom-element formats are rebuilt at the next start: each replaces
    // the preset of the same name or is appended; one save for all.
    static bool saveCustomElementsAsElementPresets(const QList<std::shared_ptr<CCDCustomElement>>& elements);

    // Whether the user-settings file holds the user presets (from then on
    // the custom element list no longer reads its own store).
    static bool hasStoredUserPresets();

    // A name for a new preset: the base (the localized "Custom" for an
    // empty base or the localized "Standard"), a blank and the first number
    // from 1 that makes a valid name. The base alone is never answered.
    static QString getUniquePresetNameWithName(const QString& base, int type);
    // False for a null name, the localized "Standard" and the name of every
    // preset the two queries answer for the kind; true otherwise (the empty
    // string too).
    static bool isValidPresetName(const QString& name, int type);
    // The kind's display name, as the design-element formats give it.
    static QString designElementUserName(int type, const QString& id);

    // Reads "SizePresets" and replaces the predefined list; a missing
    // resource logs "Format XML was not found", an unparsable one "Invalid
    // XML file", and the list stays as it was.
    static void loadSizePresets();
    // Reads the user list from the user-settings file and saves it at once.
    // The first time (the file holds no "UserSizePresets" yet) the older
    // custom design elements become presets too, and their store is deleted
    // once the presets are written. A file that exists but holds no
    // dictionary is left alone: the list stays as it was, nothing is
    // written or migrated, and the answer is false.
    static bool loadUserPresets();
    // Writes the user list under "UserSizePresets", keeping the file's other
    // keys; false (and the file untouched) when the existing file cannot be
    // read as a dictionary or the write fails.
    static bool saveUserPresets();
    // The whole lists, loaded on first use.
    static const List& sharedSizePresets();
    static const List& userSizePresets();
    // Forgets both lists, so that the next use reads them anew.
    static void releaseSizePresets();

private:
    static bool keepCustomElements(
        const QList<std::shared_ptr<CCDCustomElement>>& elements, Preset (*presetOf)(const CCDCustomElement&));

    QString _name;
    _SDesignElementFormat _format;
};
