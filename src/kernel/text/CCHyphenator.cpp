/*
 * Finds the places where a word may be broken at the end of a line, using libhyphen, opened at run
 * time, and the pattern dictionaries installed on the system. forLanguage turns a language into a
 * dictionary file and keeps one hyphenator for each file, which loads its dictionary when made.
 * hyphenationPoints passes the lower-case word to the library and turns the byte marks it gets
 * back into string positions. Without library or dictionary the hyphenator still exists and
 * answers no points.
 */
#include "kernel/text/CCHyphenator.h"

#include "platform/DynamicLibrary.h"

#include <QDebug>
#include <QFile>
#include <QHash>

#include <hyphen.h>

#include <cstdlib>

namespace {

// libhyphen is opened with the first hyphenator: most documents never
// hyphenate, and the program starts without it.
struct HyphenLibrary {
    using Load = HyphenDict* (*)(const char*);
    using Free = void (*)(HyphenDict*);
    using Hyphenate = int (*)(HyphenDict*, const char*, int, char*, char*, char***, int**, int**, int, int, int, int);

    Load load = nullptr;
    Free free = nullptr;
    Hyphenate hyphenate = nullptr;

    static const HyphenLibrary& shared()
    {
        static const HyphenLibrary library;
        return library;
    }

private:
    HyphenLibrary()
    {
        static DynamicLibrary file({ QStringLiteral("libhyphen.so.0"), QStringLiteral("libhyphen.so") });
        load = file.function<Load>("hnj_hyphen_load");
        free = file.function<Free>("hnj_hyphen_free");
        hyphenate = file.function<Hyphenate>("hnj_hyphen_hyphenate3");
        // A null load stands for the whole library: no dictionary is then made, so the other two
        // functions are not called either.
        if (!load || !free || !hyphenate)
            load = nullptr;
    }
};

QString dictionaryPath(QString language)
{
    language.replace(u'-', u'_');
    if (language.isEmpty() || language.contains(u'/') || language.contains(u'.'))
        language = QStringLiteral("en_US");
    const QString folder = QStringLiteral("/usr/share/hyphen/");
    // For "de-DE" this tries hyph_de_DE.dic, then hyph_de.dic, and after the loop settles for US
    // English.
    for (const QString& name : { language, language.section(u'_', 0, 0) }) {
        const QString path = folder + QStringLiteral("hyph_") + name + QStringLiteral(".dic");
        if (QFile::exists(path))
            return path;
    }
    return folder + QStringLiteral("hyph_en_US.dic");
}

} // namespace

const CCHyphenator& CCHyphenator::forLanguage(const QString& language)
{
    static QHash<QString, std::shared_ptr<CCHyphenator>> hyphenators;
    const QString path = dictionaryPath(language);
    // Keyed by file and not by language, so languages that lead to the same dictionary share one
    // hyphenator.
    auto it = hyphenators.find(path);
    if (it == hyphenators.end())
        it = hyphenators.insert(path, std::shared_ptr<CCHyphenator>(new CCHyphenator(path)));
    return **it;
}

CCHyphenator::CCHyphenator(const QString& path)
{
    const HyphenLibrary& library = HyphenLibrary::shared();
    if (library.load)
        mDictionary = library.load(QFile::encodeName(path).constData());
    if (!mDictionary)
        qWarning().noquote() << "No hyphenation dictionary at" << path;
}

CCHyphenator::~CCHyphenator()
{
    if (mDictionary)
        HyphenLibrary::shared().free(mDictionary);
}

std::vector<int> CCHyphenator::hyphenationPoints(const QString& word) const
{
    std::vector<int> points;
    if (!mDictionary || word.size() < 4 || word.size() > 99)
        return points;
    for (const QChar c : word)
        if (!c.isLetter())
            return points;
    // The dictionary works on lower-case UTF-8 bytes; each byte answers
    // whether a break may follow it.
    const QString lower = word.toLower();
    // Lower-casing can lengthen a word, and the positions found would then not fit the caller's
    // string.
    if (lower.size() != word.size())
        return points;
    const QByteArray bytes = lower.toUtf8();
    std::vector<char> hyphens(size_t(bytes.size()) + 5, '0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    // At least two letters stay on each side of a break, more where the dictionary asks for it.
    const int lhmin = std::max<int>(2, mDictionary->lhmin);
    const int rhmin = std::max<int>(2, mDictionary->rhmin);
    const int failed = HyphenLibrary::shared().hyphenate(mDictionary, bytes.constData(), int(bytes.size()), hyphens.data(), nullptr,
        &rep, &pos, &cut, lhmin, rhmin, 0, 0);
    // The library allocates these arrays; they are released before the result is checked, so a
    // failure leaks nothing.
    if (rep) {
        for (qsizetype i = 0; i < bytes.size(); ++i)
            std::free(rep[i]);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    if (failed)
        return points;
    // Byte offsets back to UTF-16 positions.
    int character = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // UTF-8 continuation bytes are not counted, so in "über" the two bytes of "ü" make
        // position 1.
        if ((b & 0xC0) != 0x80)
            character += b >= 0xF0 ? 2 : 1;
        const bool endOfCharacter = i + 1 == bytes.size() || (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) != 0x80;
        // An odd digit permits a break, read at a character's last byte; the end of the word is no
        // break.
        if (endOfCharacter && (hyphens[size_t(i)] & 1) && character > 0 && character < word.size())
            points.push_back(character);
    }
    return points;
}
