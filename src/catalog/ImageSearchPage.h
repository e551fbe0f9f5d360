#pragma once

// The request and the scan of one result page of the web image search.
//
// Request: a GET of the service's "/images" with the query
// "imgsz=xxlarge&ie=UTF-8&oe=UTF-8&q=" (image-size type 1) or
// "imgsz=&ie=UTF-8&oe=UTF-8&q=" (type 2) followed by the query text, which
// the caller has percent-encoded.
//
// Scan: the page's bytes read as ISO Latin-1; for each result the markers
// "imgurl=", "imgrefurl=" and "<img src=" are found in that order, letter
// case ignored, white space before a value skipped. The image address runs
// to the next "&" (every "%2520" in it becomes "%20"), the web-site address
// to the next "&" (kept as scanned), the thumbnail address to the next
// blank. A result with an empty value is skipped and the scan goes on from
// where that value would have begun; a missing marker, or a value that runs
// to the end of the page, ends the scan with the results found before.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <vector>

namespace ImageSearchPage {

// The image-size types of a request.
enum ImageSizeType { ExtraLarge = 1, AnySize = 2 };

struct Result {
    QString thumbnail;
    QString image;
    QString webSite;
};

// The page URL on the service (scheme, host and port of `service`) for the
// encoded query text; type 2 asks any size, anything else type 1.
QUrl pageURL(const QUrl& service, const QString& encodedQuery, int imageSizeType);

// The query text of a further page: the encoded text followed by
// "&start=<first>&ndsp=<count>".
QString pagedQuery(const QString& encodedQuery, int first, int count);

// The results of a page, in page order.
std::vector<Result> scan(const QByteArray& page);

} // namespace ImageSearchPage
