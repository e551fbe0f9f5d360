// The postal-address recogniser: preparing the lines, finding the postal
// code and the country, classifying the lines and splitting them.
#include "kernel/text/AddressRecognizer.h"

#include "kernel/foundation/CAEnvironment.h"
#include "platform/Localization.h"

#include <QRegularExpression>

#include <cstring>
#include <optional>

namespace {

// Turns free text into a dictionary of address fields, and separately packs a street into a
// fixed-column text key in a caller's buffer. parseServiceText cleans the lines, notes which of
// them hold digits, looks for a postal code in the last of these, and lets their number, the code
// and the country decide the role of each line. The roles travel as line indexes and the code as a
// word index, both valid only for the cleaned, space-split lines. The parse functions write into
// one shared result, where a later write replaces an earlier one, so the order of the steps
// matters.
const QString kPrefix = QStringLiteral("Prefix");
const QString kFirstName = QStringLiteral("First Name");
const QString kLastName = QStringLiteral("Last Name");
const QString kSuffix = QStringLiteral("Suffix");
const QString kCompany = QStringLiteral("Company");
const QString kDepartment = QStringLiteral("Department");
const QString kStreet = QStringLiteral("Street");
const QString kCity = QStringLiteral("City");
const QString kState = QStringLiteral("State");
const QString kZip = QStringLiteral("Zip");
const QString kCountry = QStringLiteral("Country");

// These tags choose the rules by which lines are read. The codes from CAEnvironment are a separate
// vocabulary: they are compared with kUSA and kUK here, but with the literals "de" and "fr" in
// fillPersonDictionaryWithLines.
const QString kUSA = QStringLiteral("us");
const QString kUK = QStringLiteral("uk");
const QString kGermany = QStringLiteral("ger");
const QString kCanada = QStringLiteral("can");

// A telephone number has at least this many digits in a row.
constexpr int kPhoneDigits = 10;
// The column widths of the address key.
constexpr unsigned kBoxWidth = 4;
// The house number is followed by a literal 0, so its column is 3 + 1 = 4 characters wide, the
// same as kBoxWidth.
constexpr unsigned kHouseWidth = 3;
constexpr unsigned kZipWidth = 5;

// Word indexes throughout the parser count the words of this split. Runs of spaces yield no empty
// words, so an index found on a line stays valid when another function splits the same line again.
QStringList wordsOf(const QString& line)
{
    return line.split(u' ', Qt::SkipEmptyParts);
}

// Joins the words from `from` up to but not including `to`. Both ends are clamped and a reversed
// range gives an empty string, so callers may pass z - 2 for a small z without a check of their
// own.
QString joined(const QStringList& words, qsizetype from, qsizetype to)
{
    from = std::max<qsizetype>(from, 0);
    to = std::min<qsizetype>(to, words.size());
    return from < to ? words.mid(from, to - from).join(u' ') : QString();
}

// A word as the word lists hold it: one trailing ",", ".", ":" or "-" cut.
QString listForm(const QString& word)
{
    if (!word.isEmpty() && QStringLiteral(",.:-").contains(word.back()))
        return word.chopped(1);
    return word;
}

// A localized space-separated word list.
QStringList wordList(const char* key)
{
    return Localization::text(key).split(u' ', Qt::SkipEmptyParts);
}

// The comparison ignores case. A word that is only a punctuation mark, such as "-", becomes empty
// in its list form and never matches.
bool inList(const QStringList& list, const QString& word)
{
    const QString form = listForm(word);
    return !form.isEmpty() && list.contains(form, Qt::CaseInsensitive);
}

// Read once, at the first call, and kept for the life of the process; a later change of the
// localized text is not seen. The two lists below work the same way.
const QStringList& prefixes()
{
    static const QStringList list = wordList("Prefix Array");
    return list;
}

const QStringList& suffixes()
{
    static const QStringList list = wordList("Suffix Array");
    return list;
}

// Words that mark a whole line as unwanted: deleteUnneededLine drops a line that opens with one,
// whereas a word of prefixes() marks the line of the name.
const QStringList& otherPrefixes()
{
    static const QStringList list = wordList("Other Prefix Array");
    return list;
}

bool hasDigit(const QString& s)
{
    for (QChar c : s)
        if (c.isDigit())
            return true;
    return false;
}

// Letters L, digits D and other characters literally.
bool matchesForm(const QString& word, const char* form)
{
    // The lengths must agree first, so a form matches the whole word and never a part of it:
    // "DDDDD" rejects "62704-1234", which needs "DDDDD-DDDD".
    const qsizetype n = qsizetype(std::strlen(form));
    if (word.size() != n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = word.at(i);
        const char f = form[i];
        if (f == 'L' ? !c.isLetter() : f == 'D' ? !c.isDigit() : c != QLatin1Char(f))
            return false;
    }
    return true;
}

bool matchesAny(const QString& word, std::initializer_list<const char*> forms)
{
    for (const char* form : forms)
        if (matchesForm(word, form))
            return true;
    return false;
}

bool startsWithNonZeroDigit(const QString& word)
{
    return !word.isEmpty() && word.front().isDigit() && word.front() != u'0';
}

// Whether a word other than those from `first` to `last` holds a digit.
bool otherWordHasDigit(const QStringList& words, qsizetype first, qsizetype last)
{
    for (qsizetype i = 0; i < words.size(); ++i)
        if ((i < first || i > last) && hasDigit(words.at(i)))
            return true;
    return false;
}

// ---- Preparing the lines ----

QStringList splitLines(const QString& text)
{
    // "\r\n" stands before the single characters so that a Windows line end counts as one break.
    // Blank lines still come out of here and are dropped by the next step.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n|\u2028|\u2029"));
    QStringList lines;
    for (const QString& line : text.split(breaks))
        lines << line.trimmed();
    return lines;
}

// Cuts one trailing comma from each word and drops words and lines left empty, so "Springfield, IL
// 62704" becomes "Springfield IL 62704". The postal code forms compare whole words and would miss
// a code with a comma on it; line indexes are taken only after this step.
QStringList arrayByTrimmingCharacters(const QStringList& lines)
{
    QStringList trimmed;
    for (const QString& line : lines) {
        QStringList words;
        for (QString word : wordsOf(line)) {
            if (word.endsWith(u','))
                word.chop(1);
            if (!word.isEmpty())
                words << word;
        }
        if (!words.isEmpty())
            trimmed << words.join(u' ');
    }
    return trimmed;
}

// An e-mail address or a telephone number.
bool isContactLine(const QString& line)
{
    QString bare = line;
    // Separators go first so that a number written in groups forms one run: "(555) 123-4567"
    // becomes "5551234567", ten digits, and counts as a telephone number. A nine-digit code such
    // as "62704-1234" alone stays below the limit.
    bare.remove(QRegularExpression(QStringLiteral("[ \\-()/]")));
    if (bare.contains(u'@'))
        return true;
    int run = 0;
    for (QChar c : bare) {
        run = c.isDigit() ? run + 1 : 0;
        if (run >= kPhoneDigits)
            return true;
    }
    return false;
}

QStringList deleteUnneededLine(const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : lines) {
        const QStringList words = wordsOf(line);
        if ((!words.isEmpty() && inList(otherPrefixes(), words.front())) || isContactLine(line))
            continue;
        kept << line;
    }
    return kept;
}

// The first line opening with a listed prefix or closing with a listed
// suffix; -1 for none.
int searchPrefixSuffix(const QStringList& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList words = wordsOf(lines.at(i));
        if (!words.isEmpty() && (inList(prefixes(), words.front()) || inList(suffixes(), words.back())))
            return int(i);
    }
    return -1;
}

// ---- Postal codes ----

struct Found {
    // Index of the code's first word in its line, or -1 when there is no code.
    int index = -1;
    // Set when a word outside the code also holds a digit, a sign that the street shares the line
    // with the code.
    bool flagged = false;
};

// Starts at the second word, which leaves a five-digit word at the start of a line to
// findZipGermany. The last match wins: "12 Main St Springfield IL 62704" gives index 5, flagged
// because of the "12".
Found findZipUSA(const QStringList& words)
{
    Found found;
    for (qsizetype i = 1; i < words.size(); ++i)
        if (matchesAny(words.at(i), { "DDDDD", "DDDDD-DDDD" }))
            found = { int(i), otherWordHasDigit(words, i, i) };
    return found;
}

// Takes the first match, written either as one hyphenated word or as two words. "London SW1A 1AA"
// gives index 1: "SW1A" fits LLDL and "1AA" fits DLL. Both words are left out of the flag test, or
// the second half of the code would set the flag.
Found findZipUK(const QStringList& words)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (matchesAny(word, { "LLD-DLL", "LDL-DLL", "LLDD-DLL", "LLLD-DLL", "LLDL-DLL" }))
            return { int(i), otherWordHasDigit(words, i, i) };
        if (i + 1 < words.size() && matchesAny(word, { "LD", "LLD", "LDL", "LDD", "LLDD", "LLDL", "LLLD" })
            && matchesForm(words.at(i + 1), "DLL"))
            return { int(i), otherWordHasDigit(words, i, i + 1) };
    }
    return {};
}

// Accepts a five-digit word only at the start of the line, and only if no later word has that
// form. Index 0 is therefore the only one it returns, which parseZipLine relies on when it reads
// the city from word 1 on.
Found findZipGermany(const QStringList& words)
{
    qsizetype last = -1;
    for (qsizetype i = 0; i < words.size(); ++i)
        if (matchesForm(words.at(i), "DDDDD"))
            last = i;
    if (last != 0)
        return {};
    return { 0, otherWordHasDigit(words, 0, 0) };
}

// "Ottawa ON K1A 0B1" gives index 2. The UK finder runs earlier and also accepts LDL as a first
// half, but it wants DLL after it; the closing digit of "0B1" keeps the two apart.
Found findZipCanada(const QStringList& words)
{
    Found found;
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        if (matchesForm(words.at(i), "LDL") && matchesForm(words.at(i + 1), "DLD"))
            found = { int(i), otherWordHasDigit(words, i, i + 1) };
    return found;
}

// Fallback for a country without a form of its own: the first word holding a digit is taken as the
// code.
Found findZipOtherCountry(const QStringList& words)
{
    for (qsizetype i = 0; i < words.size(); ++i)
        if (hasDigit(words.at(i)))
            return { int(i), otherWordHasDigit(words, i, i) };
    return {};
}

// The postal code's words from index z on: the code word and, for the
// UK, the next word when it holds a digit.
qsizetype ukCodeEnd(const QStringList& words, qsizetype z)
{
    return z + 1 < words.size() && hasDigit(words.at(z + 1)) ? z + 2 : z + 1;
}

} // namespace

// Result of the search in one line: the tag whose rules apply, the word index of the code (-1 for
// none) and the flag described at Found.
struct AddressRecognizer::ZipFind {
    QString country;
    int index = -1;
    bool flagged = false;
};

// Line numbers by role, -1 where a role has no line. streetZip is a single line holding both
// street and code; getAddressLinesIndex sets it instead of street and zip.
struct AddressRecognizer::LineIndex {
    int name = -1;
    int company = -1;
    int street = -1;
    int streetZip = -1;
    int city = -1;
    int state = -1;
    int zip = -1;
    int country = -1;
};

const QStringList& AddressRecognizer::resultKeys()
{
    static const QStringList keys { kPrefix, kFirstName, kLastName, kSuffix, kCompany, kDepartment, kStreet, kCity,
        kState, kZip, kCountry };
    return keys;
}

// Fits text to exactly `width` characters: a longer text keeps its right end, a shorter one is
// padded with spaces on the left. With width 3, "12345" gives "345" and "7" gives "  7".
QString AddressRecognizer::rightShift(const QString& text, unsigned int width)
{
    return text.right(qsizetype(width)).rightJustified(qsizetype(width), u' ');
}

AddressRecognizer::ZipFind AddressRecognizer::countryWithZip(const QString& line, const QString& countryCode)
{
    const QStringList words = wordsOf(line);
    const std::pair<QString, Found (*)(const QStringList&)> finders[] = {
        { kUSA, findZipUSA },
        { kUK, findZipUK },
        { kGermany, findZipGermany },
        { kCanada, findZipCanada },
    };
    // The first finder with a match decides, so the order of the table is the precedence between
    // forms.
    for (const auto& [country, find] : finders)
        if (const Found found = find(words); found.index >= 0)
            return { country, found.index, found.flagged };
    // Reached when no known form matched; countryCode comes from the last line of the address.
    // With a foreign code there, the place of the first word with a digit picks the rules: "1010
    // Wien" has it at index 0 and is read like a German line, any other position like a US one.
    if (!countryCode.isEmpty() && countryCode != kUSA) {
        const Found found = findZipOtherCountry(words);
        if (countryCode == kUK)
            return { kUK, found.index, false };
        if (found.index >= 0)
            return { found.index == 0 ? kGermany : kUSA, found.index, found.flagged };
    }
    return { kUSA, -1, false };
}

// Assigns roles from the positions of the lines with digits (d0, d1, d2), the number of lines n,
// and whether the code was found and flagged. Nothing here looks at the text of the lines.
AddressRecognizer::LineIndex AddressRecognizer::getAddressLinesIndex(
    const QString& country, const QList<int>& digitLines, int n, int code, bool flagged)
{
    LineIndex at;
    const bool uk = country == kUK;
    // Keeps a guessed line number only if such a line is there, so a short address leaves the role
    // at -1.
    const auto exists = [n](int i) { return i >= 0 && i < n ? i : -1; };
    // The last line is the country when it lies after the given line.
    const auto countryLast = [n](int after) { return n - 1 > after ? n - 1 : -1; };
    const int lines = int(digitLines.size());
    const int d0 = lines > 0 ? digitLines.at(0) : -1;
    const int d1 = lines > 1 ? digitLines.at(1) : -1;
    const int d2 = lines > 2 ? digitLines.at(2) : -1;
    const bool plainCode = code >= 0 && !flagged;

    if (lines == 2 && code < 0) {
        at.company = d0;
        at.street = d1;
        if (n >= 3) {
            at.name = d0 > 0 ? 0 : -1;
            if (uk) {
                at.city = exists(d1 + 1);
                at.state = exists(d1 + 2);
                at.country = exists(d1 + 3);
            } else {
                at.zip = exists(d1 + 1);
                at.country = exists(d1 + 2);
            }
        }
    } else if (lines == 2 && flagged) {
        // The last digit line holds street and code together, so the earlier one can't be the
        // street and is given to the company.
        at.company = d0;
        at.streetZip = d1;
        if (n >= 3) {
            at.name = d0 > 0 ? 0 : -1;
            at.country = exists(d1 + 1);
        }
    } else if (lines == 2 && plainCode) {
        at.street = d0;
        at.zip = d1;
        if (n >= 3) {
            at.country = countryLast(d1);
            at.name = d0 >= 1 ? 0 : -1;
            at.company = d0 >= 2 ? 1 : -1;
        }
        // For the UK, lines lying between street and code are the town and then the county; with
        // adjacent lines both stay unset.
        if (uk && d1 - d0 >= 2)
            at.city = d0 + 1;
        if (uk && d1 - d0 >= 3)
            at.state = d0 + 2;
    } else if (lines == 3) {
        at.company = d0;
        at.street = d1;
        at.zip = d2;
        if (n >= 4) {
            at.country = countryLast(d2);
            at.name = d0 > 0 ? 0 : -1;
        }
        if (uk && d2 - d1 >= 2)
            at.city = d1 + 1;
        if (uk && d2 - d1 >= 3)
            at.state = d1 + 2;
    } else if (lines == 1 && code < 0) {
        // The only digit line is the street, so the lines after it are given roles by their
        // distance from it.
        at.street = d0;
        if (n >= 2) {
            at.name = d0 >= 1 ? 0 : -1;
            at.company = d0 >= 2 ? 1 : -1;
            if (uk) {
                at.city = exists(d0 + 1);
                at.state = exists(d0 + 2);
                at.country = exists(d0 + 3);
            } else {
                at.zip = exists(d0 + 1);
                at.country = exists(d0 + 2);
            }
        }
    } else if (lines == 1) {
        (flagged ? at.streetZip : at.zip) = d0;
        if (n >= 2) {
            at.country = countryLast(d0);
            // No line is marked as the street here, so the UK lines before the code are read by
            // fixed position: name, company, city, state, as far as they lie above the code.
            if (uk && !flagged) {
                at.name = 0 < d0 ? 0 : -1;
                at.company = 1 < d0 ? 1 : -1;
                at.city = 2 < d0 ? 2 : -1;
                at.state = 3 < d0 ? 3 : -1;
            } else {
                at.name = d0 >= 1 ? 0 : -1;
                at.company = d0 >= 2 ? 1 : -1;
            }
        }
    } else if (uk) {
        at.name = exists(0);
        at.company = exists(1);
        at.country = n >= 3 ? 2 : -1;
    } else {
        // Without digit lines, or with more than three, there is nothing to anchor on, and the
        // first four lines get fixed roles.
        at.name = exists(0);
        at.company = exists(1);
        at.zip = exists(2);
        at.country = exists(3);
    }
    return at;
}

void AddressRecognizer::parseNameLine(const QString& line, Dictionary& result)
{
    // A lone word is the first name, even if it is a listed prefix. Otherwise prefix and suffix
    // come off the ends before the rest is split: with "Dr" and "Jr" listed, "Dr. John Q Smith
    // Jr." gives Prefix "Dr", Suffix "Jr", Last Name "Smith" and First Name "John Q".
    QStringList words = wordsOf(line);
    if (words.size() == 1) {
        result[kFirstName] = words.front();
        return;
    }
    if (!words.isEmpty() && inList(prefixes(), words.front()))
        result[kPrefix] = listForm(words.takeFirst());
    if (!words.isEmpty() && inList(suffixes(), words.back()))
        result[kSuffix] = listForm(words.takeLast());
    if (words.size() == 1) {
        result[kFirstName] = words.front();
    } else if (words.size() > 1) {
        result[kLastName] = words.back();
        result[kFirstName] = joined(words, 0, words.size() - 1);
    }
}

void AddressRecognizer::parseCompanyLine(const QString& line, Dictionary& result)
{
    // A full stop anywhere takes precedence over commas. "Acme Inc. Sales" splits into "Acme Inc"
    // and "Sales"; the separator is put back, giving company "Acme Inc." and department "Sales". A
    // line with one part, such as "Acme Inc.", is kept whole.
    const QChar separator = line.contains(u'.') ? u'.' : u',';
    QStringList parts;
    for (const QString& part : line.split(separator))
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    if (parts.size() <= 1) {
        result[kCompany] = line;
    } else if (parts.size() == 2) {
        result[kCompany] = parts.front() + separator;
        result[kDepartment] = parts.back();
    } else {
        result[kDepartment] = parts.takeLast();
        result[kCompany] = parts.join(separator);
    }
}

void AddressRecognizer::parseZipLine(const QString& line, int z, const QString& country, Dictionary& result)
{
    const QStringList words = wordsOf(line);
    const qsizetype n = words.size();
    // The words before the code, read as "City" or "City State".
    const auto cityAndState = [&](qsizetype before) {
        if (before == 1) {
            result[kCity] = words.front();
        } else if (before > 1) {
            result[kState] = words.at(before - 1);
            result[kCity] = joined(words, 0, before - 1);
        }
    };
    // No code on this line: the whole line is the city, its first word for Canada, or, under the
    // US rules, the last word is the state if there are at least two words.
    if (z < 0 || z >= n) {
        if (country == kUK || country == kGermany)
            result[kCity] = line;
        else if (country == kCanada)
            result[kCity] = n > 0 ? words.front() : QString();
        else
            cityAndState(n);
        return;
    }
    if (country == kUK) {
        const qsizetype end = ukCodeEnd(words, z);
        result[kZip] = joined(words, z, end);
        result[kCountry] = joined(words, end, n);
        result[kCity] = joined(words, 0, z);
    } else if (country == kGermany) {
        result[kZip] = words.at(z);
        result[kCity] = joined(words, 1, n);
    } else if (country == kCanada) {
        result[kZip] = joined(words, z, z + 2);
        result[kCountry] = joined(words, z + 2, n);
        cityAndState(z);
    } else {
        // For "New York NY 10001 USA" z is 3: Zip "10001", Country "USA", State "NY" and City "New
        // York".
        result[kZip] = words.at(z);
        if (z + 1 < n)
            result[kCountry] = words.at(z + 1);
        cityAndState(z);
    }
}

void AddressRecognizer::parseStreetZipLine(const QString& line, int z, const QString& country, Dictionary& result)
{
    const QStringList words = wordsOf(line);
    const qsizetype n = words.size();
    if (z < 0 || z >= n) {
        result[kStreet] = line;
        return;
    }
    // The code ends the line: state, city and street before it.
    const auto stateCityStreet = [&] {
        // In "12 Main St Springfield IL 62704" z is 5: State is word 4, City is word 3 and Street
        // is words 0 to 2. State and city are one word each here, since nothing marks where the
        // street ends.
        result[kState] = z >= 1 ? words.at(z - 1) : QString();
        result[kCity] = z >= 2 ? words.at(z - 2) : QString();
        result[kStreet] = joined(words, 0, z - 2);
    };
    if (country == kGermany) {
        result[kZip] = words.at(z);
        // With the code in front, one word after it is the city and the rest the street: "10115
        // Berlin Hauptstr 5" gives "Berlin" and "Hauptstr 5".
        if (z == 0) {
            result[kCity] = n > 1 ? words.at(1) : QString();
            result[kStreet] = joined(words, 2, n);
        } else {
            result[kCity] = joined(words, z + 1, n);
            result[kStreet] = joined(words, 0, z);
        }
        return;
    }
    // `end` is one past the last word of the code: Canadian codes take two words, UK codes one or
    // two. Whether words follow it decides how the rest of the line is split.
    const qsizetype end = country == kUK ? ukCodeEnd(words, z) : country == kCanada ? z + 2 : z + 1;
    result[kZip] = joined(words, z, end);
    if (end >= n) {
        stateCityStreet();
    } else if (country == kCanada) {
        result[kStreet] = joined(words, 0, z);
    } else {
        result[kCity] = joined(words, end, n);
        result[kStreet] = joined(words, 0, z);
    }
}

void AddressRecognizer::fillPersonDictionaryWithLines(const QStringList& lines, const LineIndex& given,
    const QString& country, int zipLine, int code, Dictionary& result)
{
    LineIndex at = given;
    const int n = int(lines.size());
    const auto line = [&](int i) { return i >= 0 && i < n ? lines.at(i) : QString(); };
    if (const int named = searchPrefixSuffix(lines); named > 0) {
        at.name = named;
        at.company = 0;
    }
    // The word index belongs to the line it was found in. A zip line chosen only by position gets
    // -1 instead and is read as a line without a code.
    const int zipCode = at.zip == zipLine ? code : -1;
    const int streetZipCode = at.streetZip == zipLine ? code : -1;
    if (at.street >= 0)
        result[kStreet] = line(at.street);
    if (at.streetZip >= 0)
        parseStreetZipLine(line(at.streetZip), streetZipCode, country, result);
    if (at.name >= 0)
        parseNameLine(line(at.name), result);

    const int streetLine = at.street >= 0 ? at.street : at.streetZip;
    // The company reaches from its own line, or the one after the name, up to the street. Without
    // a street it is a single line, and without either bound the loop below doesn't run. Name 0
    // and street 1 give the empty range 1 to 1, and no company is written.
    const int companyFrom = at.company >= 0 ? at.company : (at.name >= 0 ? at.name + 1 : -1);
    const int companyTo = streetLine >= 0 ? streetLine : (at.company >= 0 ? at.company + 1 : -1);
    QStringList company;
    for (int i = companyFrom; companyFrom >= 0 && i < companyTo && i < n; ++i)
        if (i != at.name)
            company << lines.at(i);
    if (!company.isEmpty())
        parseCompanyLine(company.join(u' '), result);

    if (at.city >= 0)
        result[kCity] = line(at.city);
    if (at.state >= 0)
        result[kState] = line(at.state);
    if (at.zip >= 0)
        parseZipLine(line(at.zip), zipCode, country, result);
    // A code opening its line with lines between it and the street: those
    // lines are the city (and state).
    if (at.zip >= 0 && at.city < 0 && at.state < 0 && zipCode == 0 && streetLine >= 0 && at.zip - streetLine > 1) {
        QStringList between;
        for (int i = streetLine + 1; i < at.zip; ++i)
            between << lines.at(i);
        // The country on the last line decides whether a state can follow the city: "de" and "fr"
        // take all the lines between as the city, another known code takes the last word as the
        // state, and without one the code's own rules stay.
        const QString lastCode = CAEnvironment::getCountryCodeFromString(lines.isEmpty() ? QString() : lines.last());
        const QString rule = lastCode.isEmpty() ? country
            : (lastCode == QLatin1String("de") || lastCode == QLatin1String("fr")) ? kGermany
                                                                                  : kUSA;
        parseZipLine(between.join(u' '), -1, rule, result);
    }
    // Written after the zip line is parsed, so a country on a line of its own replaces what
    // parseZipLine stored.
    if (at.country >= 0)
        result[kCountry] = line(at.country);
}

AddressRecognizer::Dictionary AddressRecognizer::parseServiceText(const QString& text)
{
    Dictionary result;
    // Each key is present in the result from the start, empty where nothing is recognised.
    for (const QString& key : resultKeys())
        result[key] = QString();
    // Contact lines must go before the digits are counted: a telephone number would otherwise
    // count as a digit line and shift the roles of the others.
    const QStringList lines = deleteUnneededLine(arrayByTrimmingCharacters(splitLines(text)));

    QList<int> digitLines;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (hasDigit(lines.at(i)))
            digitLines << int(i);
    // The code is looked for only in the last digit line, and only when there are one to three of
    // them; otherwise the roles go by position alone.
    const int candidate = digitLines.size() >= 1 && digitLines.size() <= 3 ? digitLines.back() : -1;

    const QString lastCode = CAEnvironment::getCountryCodeFromString(lines.isEmpty() ? QString() : lines.last());
    const ZipFind found = candidate >= 0 ? countryWithZip(lines.at(candidate), lastCode) : ZipFind { kUSA, -1, false };
    const LineIndex index
        = getAddressLinesIndex(found.country, digitLines, int(lines.size()), found.index, found.flagged);
    fillPersonDictionaryWithLines(lines, index, found.country, candidate, found.index, result);
    return result;
}

// Writes "number,text", followed by two more columns when the street has a form known here. The
// result is cut to fit and ends with a zero byte; a null `out` or zero capacity returns at once
// with nothing written. Null `text` and `street` count as empty.
char* AddressRecognizer::recognizeAddressInfo(
    char* out, std::size_t capacity, unsigned int number, const char* text, const char* street)
{
    if (!out || capacity == 0)
        return out;
    QString key = QString::asprintf("%i", int(number)) + u',' + QString::fromUtf8(text ? text : "");
    const QStringList words = wordsOf(QString::fromUtf8(street ? street : ""));
    if (words.size() > 1) {
        const QString blank(kBoxWidth, u' ');
        if (words.at(0) == QLatin1String("RR")) {
            // "RR 12" adds a blank four-character column and "R  12"; "PO BOX 123" below adds the
            // same blank column and "B 123".
            key += u',' + blank + u',' + u'R' + rightShift(words.at(1), kBoxWidth);
        } else if (words.size() > 2 && words.at(0) == QLatin1String("PO") && words.at(1) == QLatin1String("BOX")) {
            key += u',' + blank + u',' + u'B' + rightShift(words.at(2), kBoxWidth);
        } else if (startsWithNonZeroDigit(words.front())) {
            // "12 Main St 62704" adds " 120" and "62704": the house number padded to three, the
            // literal 0, then the last word if it opens with a digit from 1 to 9, else five
            // spaces.
            key += u',' + rightShift(words.front(), kHouseWidth) + u'0' + u',';
            key += startsWithNonZeroDigit(words.back()) ? rightShift(words.back(), kZipWidth)
                                                        : QString(kZipWidth, u' ');
        }
    }
    QByteArray bytes = key.toUtf8();
    // One byte is held back for the terminator. The count is in UTF-8 bytes, not characters, so a
    // cut may land inside a character.
    std::size_t length = std::min<std::size_t>(std::size_t(bytes.size()), capacity - 1);
    // Never end inside a character: back off continuation bytes.
    while (length > 0 && length < std::size_t(bytes.size()) && (uchar(bytes.at(qsizetype(length))) & 0xC0) == 0x80)
        --length;
    std::memcpy(out, bytes.constData(), length);
    out[length] = '\0';
    return out;
}
