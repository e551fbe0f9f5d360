/*
 * Writes a font as one stored string and reads such a string back into a font. Writing joins the
 * stripped family name to a face word derived from weight and slant. Reading tries the whole
 * string as an installed family first and splits a face off at the last hyphen only when that
 * fails. Lookups go through one static table keyed by squeezed family names, which is rebuilt on
 * the next lookup after the font database or the application object changes.
 */
#include "kernel/foundation/PlatformFontNames.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

namespace {

QString squeezed(const QString& s)
{
    QString out = s;
    out.remove(QLatin1Char(' '));
    return out.toLower();
}

// At most one ending is dropped. "PSMT" is tried before "MT", so "TimesPSMT" gives "Times" and not
// "TimesPS". The match is case-sensitive, so this has to run before a name is put into lower case,
// and a name that is nothing but the ending is kept.
QString withoutVendorEnding(QString s)
{
    for (const char* ending : {"PSMT", "MT", "PS"}) {
        if (s.size() > int(qstrlen(ending)) && s.endsWith(QLatin1String(ending))) {
            s.chop(int(qstrlen(ending)));
            break;
        }
    }
    return s;
}

// The installed family whose name, squeezed, is the given one; null when
// none is (or when no GUI application is running to ask).
QString installedFamily(const QString& squeezedName)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return {};
    // Built once and again whenever fonts are added or removed.
    static QHash<QString, QString> families;
    static bool stale = true;
    static QGuiApplication* watched = nullptr;
    if (watched != app) {
        // The slot only sets the flag, so several changes in a row cost one rebuild at the next
        // lookup. With the application as context the connection ends with it, and a later
        // application object is connected afresh.
        QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { stale = true; });
        watched = app;
        stale = true;
    }
    if (stale) {
        families.clear();
        for (const QString& family : QFontDatabase::families())
            families.insert(squeezed(family), family);
        stale = false;
    }
    return families.value(squeezedName);
}

struct Face {
    int weight = QFont::Normal;
    bool italic = false;
    bool recognised = false;
};

Face faceFromStyle(const QString& style)
{
    const QString s = withoutVendorEnding(style).toLower();
    Face face;
    // The first token contained in the style wins, so the compound words must stand before "bold"
    // and "light": "SemiBoldItalic" would otherwise stop at "bold" and come out too heavy.
    static const std::pair<const char*, int> weights[] = {
        {"extrabold", QFont::ExtraBold}, {"ultrabold", QFont::ExtraBold}, {"semibold", QFont::DemiBold},
        {"demibold", QFont::DemiBold}, {"extralight", QFont::ExtraLight}, {"ultralight", QFont::ExtraLight},
        {"bold", QFont::Bold}, {"black", QFont::Black}, {"heavy", QFont::Black}, {"light", QFont::Light},
        {"thin", QFont::Thin}, {"medium", QFont::Medium}, {"regular", QFont::Normal}, {"roman", QFont::Normal},
        {"book", QFont::Normal}, {"plain", QFont::Normal},
    };
    for (const auto& [token, weight] : weights) {
        if (s.contains(QLatin1String(token))) {
            face.weight = weight;
            face.recognised = true;
            break;
        }
    }
    if (s.contains(QLatin1String("italic")) || s.contains(QLatin1String("oblique"))) {
        face.italic = true;
        face.recognised = true;
    }
    return face;
}

// Each band reaches 50 to either side of a multiple of 100, so in-between weights get the nearest
// name; 350 to 449 gives an empty name, which leaves the regular face without a suffix.
QString weightName(int weight)
{
    if (weight < 150)
        return QStringLiteral("Thin");
    if (weight < 250)
        return QStringLiteral("ExtraLight");
    if (weight < 350)
        return QStringLiteral("Light");
    if (weight < 450)
        return QString();
    if (weight < 550)
        return QStringLiteral("Medium");
    if (weight < 650)
        return QStringLiteral("SemiBold");
    if (weight < 750)
        return QStringLiteral("Bold");
    if (weight < 850)
        return QStringLiteral("ExtraBold");
    return QStringLiteral("Black");
}

} // namespace

QString platformFontName(const QFont& font)
{
    QString name = font.family();
    name.remove(QLatin1Char(' '));
    // Hyphens go too, so that the only one in the result is the one before the face, where
    // fontFromPlatformName splits.
    name.remove(QLatin1Char('-'));
    if (name.isEmpty())
        name = QStringLiteral("Helvetica");
    QString face = weightName(font.weight());
    if (font.style() != QFont::StyleNormal)
        face += QStringLiteral("Italic");
    return face.isEmpty() ? name : name + QLatin1Char('-') + face;
}

QFont fontFromPlatformName(const QString& name, double pointSize)
{
    QString familyPart = name.trimmed();
    Face face;
    QString family = installedFamily(squeezed(familyPart));
    if (family.isEmpty()) {
        const qsizetype hyphen = familyPart.lastIndexOf(QLatin1Char('-'));
        if (hyphen > 0) {
            const Face styled = faceFromStyle(familyPart.mid(hyphen + 1));
            if (styled.recognised) {
                // The family is cut only for a known face word: "Arial-BoldMT" becomes "Arial" in
                // bold, while "Foo-Bar" stays whole.
                face = styled;
                familyPart.truncate(hyphen);
            }
        }
        family = installedFamily(squeezed(familyPart));
        if (family.isEmpty())
            family = installedFamily(squeezed(withoutVendorEnding(familyPart)));
        if (family.isEmpty())
            family = withoutVendorEnding(familyPart);
    }
    QFont font(family);
    // A size of zero or less, of 10000 or more, or NaN becomes 12.
    font.setPointSizeF(pointSize > 0 && pointSize < 10000 ? pointSize : 12.0);
    font.setWeight(QFont::Weight(face.weight));
    font.setItalic(face.italic);
    return font;
}
