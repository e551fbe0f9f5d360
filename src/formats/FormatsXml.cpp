/*
 * Loads an XML format resource and turns its elements into numbers, lengths and fold lines. A
 * caller first checks the status from loadFormatsXml, then walks down from the root with the
 * child, name and text helpers. formatsXmlFoldLines is built from those same helpers and converts
 * the point lengths they give into millimetres.
 */
#include "formats/FormatsXml.h"

#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/MeasurementUnits.h"

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cmath>

FormatsXmlResource loadFormatsXml(const QString& name)
{
    FormatsXmlResource result;
    const QString path = BundleResources::pathForResource(name, QStringLiteral("xml"));
    // A directory at the path counts as no resource, not as an unreadable one.
    if (path.isEmpty() || QFileInfo(path).isDir())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = FormatsXmlStatus::Unreadable;
        return result;
    }
    const QByteArray bytes = file.readAll();
    // readAll can return partial bytes when a read fails, so the error is checked before parsing.
    if (file.error() != QFileDevice::NoError) {
        result.status = FormatsXmlStatus::Unreadable;
        return result;
    }
    // Whitespace-only text is dropped by the parser.
    if (!result.document.setContent(bytes)) {
        result.status = FormatsXmlStatus::ParseFailed;
        return result;
    }
    // The first top-level node is the XML declaration, the second the root.
    const QDomNodeList top = result.document.childNodes();
    // The position decides, not the node's kind: a document without a declaration whose only node
    // is its root ends as NoRoot, and so does one with a comment between the declaration and the
    // root.
    if (top.count() < 2 || !top.at(1).isElement()) {
        result.status = FormatsXmlStatus::NoRoot;
        return result;
    }
    result.root = top.at(1).toElement();
    result.status = FormatsXmlStatus::Loaded;
    return result;
}

QList<QDomElement> formatsXmlChildElements(const QDomElement& parent)
{
    QList<QDomElement> children;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children.append(e);
    return children;
}

bool formatsXmlNameIs(const QDomElement& element, const char* name)
{
    return element.tagName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool formatsXmlText(const QDomElement& element, QString* text)
{
    // text() also gathers the text of nested elements. On false the caller's string is left
    // unchanged.
    const QString value = element.text();
    if (value.isEmpty())
        return false;
    if (text)
        *text = value;
    return true;
}

int formatsXmlIntValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        // Testing after each digit keeps the long long from overflowing however long the text is.
        // "2147483648" gives INT_MAX and "-2147483648" gives INT_MIN; "-12mm" stops at the letter
        // and gives -12.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

float formatsXmlLength(const QString& text, int* units)
{
    return GetFloatFromCFStringWithUnits(text, units);
}

std::vector<_foldLine> formatsXmlFoldLines(const QDomElement& foldLines, bool everyChild)
{
    std::vector<_foldLine> lines;
    _foldLine scratch;
    for (const QDomElement& line : formatsXmlChildElements(foldLines)) {
        // With `everyChild` true, an empty child after a line of size 5 adds a second line of size
        // 5; with false it adds nothing.
        if (!everyChild && !line.hasChildNodes())
            continue;
        for (const QDomElement& field : formatsXmlChildElements(line)) {
            QString text;
            if (!formatsXmlText(field, &text))
                continue;
            if (formatsXmlNameIs(field, "Size")) {
                scratch.size = formatsXmlLength(text) * kMillimetresPerPoint;
                // Size also sets the position, so a Position element takes effect only when it
                // follows Size within the same line.
                scratch.position = scratch.size;
            } else if (formatsXmlNameIs(field, "Type")) {
                scratch.type = formatsXmlIntValue(text);
            } else if (formatsXmlNameIs(field, "SizeType")) {
                scratch.sizeType = formatsXmlIntValue(text);
            } else if (formatsXmlNameIs(field, "Position")) {
                // The cast to float below rounds off a tiny remainder before ceil: -0.99999999
                // becomes -1, where ceil on the double would give 0. Other negative positions move
                // toward zero, so -1.5 becomes -1.
                double position = formatsXmlLength(text) * kMillimetresPerPoint;
                // Keeps -1 and -2 exact after the trip through points.
                if (position < 0.0)
                    position = std::ceil(float(position));
                scratch.position = position;
            }
        }
        lines.push_back(scratch);
    }
    return lines;
}
