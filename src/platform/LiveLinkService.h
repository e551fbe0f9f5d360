#pragma once

// Live links: a picture made in another application (the text-art editor
// that comes with the program) keeps the data that item had there; the
// user may open it for editing in that application again, and every edit
// saved there comes back into the picture.
//
// The service opens an item's data for editing and answers a link, which
// hears of the item until it is closed. On Linux an item opens only in an
// editor named by the setting "TLLiveLinkEditors" (a map from the item's
// application identifier, the data's "BundleIdentifier", to the editor's
// program path): the program is started with an argument list, never a
// shell, and given two files of a private exchange folder, the picture and
// the item data (an XML property list). When the editor rewrites the
// picture file, the new picture (and the data file, read as a property
// list dictionary) is handed to the link's delegate as an edit received.
// Tests install a service of their own.

#include <QByteArray>
#include <QString>

#include <memory>

class LiveLink;

// Who hears of a link: the canvas that opened it.
class LiveLinkDelegate {
public:
    virtual ~LiveLinkDelegate() = default;
    // The link is closed; the service forgets it after this call.
    virtual void liveLinkDidClose(LiveLink* link) = 0;
    // An edited item came back: its picture file bytes (any image form),
    // the bytes of its item data file (a property list; empty when none
    // came) and its item key.
    virtual void liveLinkDidReceiveEdit(
        LiveLink* link, const QByteArray& image, const QByteArray& data, const QString& itemKey)
        = 0;
};

// One item open in its source application.
class LiveLink {
public:
    virtual ~LiveLink() = default;
    const QString& itemKey() const { return mItemKey; }
    void setItemKey(const QString& key) { mItemKey = key; }
    // What the opener keeps with the link (the canvas: its picture).
    void* representedObject() const { return mRepresented; }
    void setRepresentedObject(void* object) { mRepresented = object; }
    // Stops hearing of the item (the delegate is told once).
    virtual void close() = 0;

private:
    QString mItemKey;
    void* mRepresented = nullptr;
};

class LiveLinkService {
public:
    // The setting naming the editors that may start.
    static constexpr const char* editorsKey = "TLLiveLinkEditors";
    // The data key of the item's application identifier, and of its name.
    static constexpr const char* bundleIdentifierKey = "BundleIdentifier";
    static constexpr const char* applicationNameKey = "ApplicationName";

    virtual ~LiveLinkService();

    // Whether an application of that identifier can edit items here.
    virtual bool isEditorAvailable(const QString& bundleIdentifier) const = 0;
    // Opens the item of the application (its data as property-list bytes,
    // its current picture as image file bytes) for editing, with the
    // source name (the window's title) shown there; null when it cannot be
    // opened (no allowed editor, a failed start), with a log line.
    virtual std::shared_ptr<LiveLink> openItemForEditing(const QString& bundleIdentifier, const QByteArray& data,
        const QByteArray& image, const QString& sourceName, LiveLinkDelegate* delegate, const QString& itemKey)
        = 0;

    // The installed service (the Linux one unless a test set another).
    static LiveLinkService& shared();
    // Null puts the Linux one back; the caller keeps it alive meanwhile.
    static void setShared(LiveLinkService* service);
};
