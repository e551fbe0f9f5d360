#pragma once

// The web image search: one result page at a time from the image-search
// service (the setting "TLImageSearchHost": scheme, host and port), scanned
// for its results, whose thumbnails then load one after another in page
// order. The owner hears of it through three actions:
//   clear (search)       a page gave at least one result, before the first
//                        thumbnail loads: lay out itemCount placeholders;
//   add (search, item)   the thumbnail of item `current` came;
//   stop (search)        the page gave no result, could not be loaded, no
//                        service is set, or the run ended without its last
//                        result.
// A thumbnail that cannot be loaded is skipped and the next one loads. One
// search serves one owner for its whole life; a new search, stop and free
// cancel what runs, and no action of the old page follows. Main thread only.

#include "catalog/CCGoogleSearchItem.h"
#include "kernel/foundation/WebFetch.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class CCGoogleSearch : public QObject {
    Q_OBJECT

public:
    static const QString hostSettingKey; // "TLImageSearchHost"
    static constexpr int defaultTimeoutMilliseconds = 60000;
    // Result pages larger than this are refused.
    static constexpr qint64 maximumPageSize = qint64(4) * 1024 * 1024;
    // The number of results one page is asked for, and its room.
    static constexpr int resultsPerPage = 20;

    using Action = std::function<void(CCGoogleSearch*)>;
    using AddAction = std::function<void(CCGoogleSearch*, CCGoogleSearchItem*)>;

    CCGoogleSearch();
    // Stops and releases everything; no action follows.
    ~CCGoogleSearch() override;

    // The service's address from the setting: scheme, host and port of an
    // http or https URL; invalid when none is set or it is no such URL.
    static QUrl serviceAddress();
    // True when serviceAddress is valid.
    static bool isConfigured();
    // What an owner shows while no service is set.
    static QString notConfiguredMessage();
    // The time-out of the page and of every thumbnail (0: the default);
    // changeable for tests.
    static void setTimeoutMilliseconds(int milliseconds);

    // The receiver of the actions, not owned: once it is gone, no action is
    // sent. Without a target the actions are sent unguarded.
    void setTarget(QObject* target);
    void setClearAction(Action action) { m_clearAction = std::move(action); }
    void setAddAction(AddAction action) { m_addAction = std::move(action); }
    void setStopAction(Action action) { m_stopAction = std::move(action); }

    // Encodes the plain text (every UTF-8 byte as "%xx") and searches with
    // image-size type 1.
    void searchWithString(const QString& text);
    // Frees the previous search and asks for the page of the encoded query
    // text; returns at once. Without a service nothing is sent: it logs
    // "No image-search service is set (TLImageSearchHost)" and sends the
    // stop action.
    void searchWithString(const QString& encodedQuery, int imageSizeType);
    // While in use: cancels the page and every thumbnail load; the results
    // stay and no action is sent.
    void stop();
    // While in use: stop, then release the page and its results and leave
    // the in-use state.
    void free();

    bool isInUse() const { return m_inUse; }
    int itemCount() const { return m_count; }
    int current() const { return m_current; }
    // The result at the index of the page, or null.
    CCGoogleSearchItem* itemAtIndex(int index) const;
    // The page URL of the running search.
    const QUrl& searchURL() const { return m_searchURL; }

    // Steps of a run, called by the page and the items.
    void finishLoading();
    int parse();
    void startLoadThumbnails();
    void thumbnailDidFinishLoading(CCGoogleSearchItem* item);
    void thumbnailDidFailLoading(CCGoogleSearchItem* item);

private:
    void onPageFinished();
    // Starts the thumbnails from index k on, skipping those that cannot
    // start; the stop action when none is left.
    void loadFrom(int k);
    bool targetAlive() const { return !m_hasTarget || m_target; }
    void sendStop();

    QUrl m_searchURL;
    QString m_sourceHTML;
    std::vector<std::unique_ptr<CCGoogleSearchItem>> m_parsedHTML;
    int m_count = 0;
    int m_current = 0;
    Action m_clearAction;
    AddAction m_addAction;
    Action m_stopAction;
    QPointer<QObject> m_target;
    bool m_hasTarget = false;
    bool m_inUse = false;
    std::unique_ptr<WebFetch> m_URLConnection;
    QByteArray m_receivedData;
};
