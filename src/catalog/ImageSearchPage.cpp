// The web image search's request and result-page scan.
#include "catalog/ImageSearchPage.h"

namespace ImageSearchPage {

namespace {

const QString kPath = QStringLiteral("/images");
// Both query texts end in "q=", so pageURL can append the encoded search text directly.
const QString kExtraLargeQuery = QStringLiteral("imgsz=xxlarge&ie=UTF-8&oe=UTF-8&q=");
const QString kAnySizeQuery = QStringLiteral("imgsz=&ie=UTF-8&oe=UTF-8&q=");
const QString kImageMarker = QStringLiteral("imgurl=");
const QString kSiteMarker = QStringLiteral("imgrefurl=");
const QString kThumbnailMarker = QStringLiteral("<img src=");

// Where one value was found: its text, and where the scan goes on.
struct Value {
    // Missing ends the whole scan, while Empty drops only the current result; `next` therefore has
    // a meaning only for Found and Empty.
    enum class State { Found, Empty, Missing } state = State::Missing;
    QString text;
    qsizetype next = 0;
};

// The value after the next marker from `from`, up to the terminator.
Value valueAfter(const QString& page, qsizetype from, const QString& marker, QChar terminator)
{
    Value value;
    const qsizetype at = page.indexOf(marker, from, Qt::CaseInsensitive);
    if (at < 0)
        return value;
    qsizetype start = at + marker.size();
    while (start < page.size() && page.at(start).isSpace())
        ++start;
    const qsizetype end = page.indexOf(terminator, start);
    // A value running to the end of the page ends the scan.
    if (end < 0)
        return value;
    // For an empty value the scan resumes at the terminator, which lies behind the marker, so the
    // same marker cannot be found again and the caller's loop moves on.
    value.next = start;
    if (end == start) {
        value.state = Value::State::Empty;
        return value;
    }
    value.state = Value::State::Found;
    value.text = page.mid(start, end - start);
    value.next = end;
    return value;
}

} // namespace

QUrl pageURL(const QUrl& service, const QString& encodedQuery, int imageSizeType)
{
    QUrl url;
    // Only scheme, host and port are taken over; a path, query or user name in `service` is
    // dropped. Without an explicit port, port() answers -1, and setPort(-1) leaves it unset.
    url.setScheme(service.scheme());
    url.setHost(service.host());
    url.setPort(service.port());
    url.setPath(kPath);
    // Tolerant mode reads valid percent escapes as escapes, so the text the caller has encoded is
    // not encoded a second time.
    url.setQuery((imageSizeType == AnySize ? kAnySizeQuery : kExtraLargeQuery) + encodedQuery, QUrl::TolerantMode);
    return url;
}

QString pagedQuery(const QString& encodedQuery, int first, int count)
{
    return QStringLiteral("%1&start=%2&ndsp=%3").arg(encodedQuery).arg(first).arg(count);
}

std::vector<Result> scan(const QByteArray& page)
{
    // Latin-1 maps every byte to one character, so the decoding cannot fail, whatever character
    // set the page uses.
    const QString text = QString::fromLatin1(page);
    std::vector<Result> results;
    qsizetype position = 0;
    while (position < text.size()) {
        const Value image = valueAfter(text, position, kImageMarker, QLatin1Char('&'));
        if (image.state == Value::State::Missing)
            break;
        if (image.state == Value::State::Empty) {
            position = image.next;
            continue;
        }
        const Value site = valueAfter(text, image.next, kSiteMarker, QLatin1Char('&'));
        if (site.state == Value::State::Missing)
            break;
        if (site.state == Value::State::Empty) {
            position = site.next;
            continue;
        }
        const Value thumbnail = valueAfter(text, site.next, kThumbnailMarker, QLatin1Char(' '));
        if (thumbnail.state == Value::State::Missing)
            break;
        // The position moves on before the test for an empty value, so that the `continue` also
        // makes progress.
        position = thumbnail.next;
        if (thumbnail.state == Value::State::Empty)
            continue;
        QString address = image.text;
        // Undoes one level of double encoding for blanks only: "a%2520b.jpg" becomes "a%20b.jpg",
        // while "%252F" stays as it is.
        address.replace(QLatin1String("%2520"), QLatin1String("%20"));
        results.push_back(Result { thumbnail.text, address, site.text });
    }
    return results;
}

} // namespace ImageSearchPage
