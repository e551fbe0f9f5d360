// The design galleries' shared reading, validation and buttons.
#include "catalog/ui/CCDGalleryBrowserView.h"

#include "widgets/CCScrollViewWithText.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Gallery contents come from disk: a posted notification or a direct loadPictures call runs the
// subclass's readGallery, and the count it returns is kept in _nItems next to _isLoaded. A later
// validation adds up entryCount over the subclass's folders and reads again only when that sum
// differs or nothing was read yet. A subclass hands its buttons to setUpViews, which makes the
// scroll view the content layout works on.
constexpr int kControlsHeight = 30;

// Depth-first, in name order within a folder. The prefix grows with the depth: "b.png" inside "a"
// is reported as "a/b.png". Links to folders are not followed, so a link back to a parent cannot
// make the recursion endless.
void walk(const QString& folder, const QString& prefix, const std::function<bool(const QString&)>& accept,
    QStringList& found)
{
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString relative = prefix.isEmpty() ? entry.fileName() : prefix + QLatin1Char('/') + entry.fileName();
        if (accept(entry.fileName()))
            found << relative;
        // A document package is a folder: its inside is not walked.
        else if (entry.isDir() && !entry.isSymLink())
            walk(entry.filePath(), relative, accept, found);
    }
}

} // namespace

CCDGalleryBrowserView::CCDGalleryBrowserView(const QString& reloadName, const QString& validateName, QWidget* parent)
    : CCDMinSizeView(parent)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    mTokens.push_back(center.observe(reloadName, QVariant(), [this](const Notification&) { needsReloadData(); }));
    if (!validateName.isEmpty())
        mTokens.push_back(
            center.observe(validateName, QVariant(), [this](const Notification&) { needsValidateData(); }));
}

CCDGalleryBrowserView::~CCDGalleryBrowserView()
{
    // The handlers hold a plain pointer to this view, so they must be unregistered before it is
    // gone.
    for (NotificationCenter::Token token : mTokens)
        NotificationCenter::defaultCenter().remove(token);
}

QStringList CCDGalleryBrowserView::filesBelow(
    const QString& folder, const std::function<bool(const QString& name)>& accept)
{
    QStringList found;
    if (!folder.isEmpty())
        walk(folder, QString(), accept, found);
    return found;
}

int CCDGalleryBrowserView::entryCount(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    return int(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size());
}

QString CCDGalleryBrowserView::baseName(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix();
    // The extra 1 takes off the dot: "a.b.png" has 7 characters and the suffix "png", which leaves
    // "a.b".
    return suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
}

bool CCDGalleryBrowserView::loadPictures(bool read, bool scroll)
{
    if (read) {
        _nItems = readGallery();
        _isLoaded = true;
    }
    if (scroll)
        scrollToRecent();
    return _isLoaded;
}

void CCDGalleryBrowserView::needsReloadData()
{
    loadPictures(true, true);
}

void CCDGalleryBrowserView::needsValidateData()
{
    // The sum has to be comparable with what readGallery returned; a subclass that returns another
    // kind of count is read again at every validation.
    int count = 0;
    for (const QString& folder : folders())
        count += entryCount(folder);
    if (_isLoaded && count == _nItems)
        return;
    loadPictures(true, true);
}

void CCDGalleryBrowserView::updateWithCoreView(CFTCDView* view)
{
    mCoreView = view;
    coreViewChanged(view);
}

void CCDGalleryBrowserView::setUpViews(QWidget* catalog, const QList<QPushButton*>& buttons)
{
    m_scrollView = new CCScrollViewWithText(this);
    m_scrollView->setObjectName(QStringLiteral("galleryScrollView"));
    m_scrollView->setDrawEmptyString(false);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    if (catalog)
        catalog->setParent(m_scrollView);
    if (!buttons.isEmpty()) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("controlsBox"));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 4);
        // The stretch pushes the button row to the bottom of the box, which is at least 50 high
        // while the buttons take 24.
        column->addStretch(1);
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        for (QPushButton* button : buttons) {
            button->setParent(box);
            button->setFixedHeight(kControlsHeight - 6);
            row->addWidget(button);
        }
        column->addLayout(row);
        // This lays the view out at once and ends in layoutContent, so the scroll view and the
        // buttons must be in place by now.
        setConrolsBox(box);
    }
}

void CCDGalleryBrowserView::layoutContent()
{
    // A resize can come before setUpViews has made the scroll view.
    if (m_scrollView)
        m_scrollView->setGeometry(contentArea());
}

void CCDGalleryBrowserView::rearrange(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // One component after the other from the root.
    QString path;
    for (const QString& part : QDir::cleanPath(folder).split(QLatin1Char('/'))) {
        // "/home/u" splits into "", "home" and "u", so path becomes "/", "/home/" and "/home/u/".
        // The result of mkdir is ignored because it also fails for a folder that exists.
        path += part.isEmpty() && path.isEmpty() ? QStringLiteral("/") : part + QLatin1Char('/');
        QDir().mkdir(path);
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
