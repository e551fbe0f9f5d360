#include "FuzzSupport.h"
#include "catalog/ImageSearchPage.h"

// The scan of a web image-search result page: any bytes, every result's
// values non-empty and taken from the page.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    const QByteArray page = fuzzInput(data, size);
    const QString text = QString::fromLatin1(page);
    for (const ImageSearchPage::Result& result : ImageSearchPage::scan(page)) {
        fuzzCheck(!result.image.isEmpty() && !result.webSite.isEmpty() && !result.thumbnail.isEmpty(), "no empty value");
        fuzzCheck(text.contains(result.webSite) && text.contains(result.thumbnail), "values come from the page");
        fuzzCheck(!result.webSite.contains(QLatin1Char('&')) && !result.thumbnail.contains(QLatin1Char(' ')),
            "values end at their terminators");
    }
    return 0;
}
