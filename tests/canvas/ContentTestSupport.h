#pragma once

// The test bed of content brought into the design: pictures on the
// element, picture files, a clipboard of the test's own and a prompter
// that records what the canvas tells the user.

#include "DocViewTestSupport.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTPicture.h"
#include "platform/Prompter.h"

#include <QMimeData>
#include <QTemporaryDir>

class RecordingPrompter : public Prompter {
public:
    RecordingPrompter() { Prompter::setShared(this); }
    ~RecordingPrompter() override { Prompter::setShared(nullptr); }
    int alert(const QString& title, const QString& message, const QStringList&) override
    {
        titles << title;
        messages << message;
        return 0;
    }
    QString savePath(const QString&, const QString&, const QString&) override { return {}; }
    QStringList openPaths(const QString&, const QString&) override
    {
        ++openPanels;
        return openAnswer;
    }
    QStringList titles, messages, openAnswer;
    int openPanels = 0;
};

class ContentTest : public DocViewTest {
protected:
    ContentTest()
    {
        canvas->setClipboardMimeProvider([this] { return clipboard.get(); },
            [this](QMimeData* data) { clipboard.reset(data); });
    }

    // A bitmap picture file of the size and colour in the test's folder.
    QString pictureFile(const QString& name, QSize size = QSize(40, 20), QColor colour = Qt::red)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        image.save(path);
        return path;
    }
    static std::shared_ptr<PictureImage> bitmap(QSize size = QSize(100, 100), QColor colour = Qt::green)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        return PictureImage::fromBitmap(image);
    }
    // A picture of the image on the foreground list.
    CFTPicture* picture(double x, double y, double w, double h, std::shared_ptr<PictureImage> image = bitmap())
    {
        auto* c = new CFTPicture(CDDPicture(image));
        c->SetOrigin(x, y);
        c->SetSize(w, h);
        element()->AddObject(c, 0, false, false, 0, nullptr);
        return c;
    }
    const CFTCDDocument::ComponentList& front() const { return element()->GetComponents(0, false, false, 0); }
    static std::shared_ptr<PictureImage> imageOf(const CFTComponent* c)
    {
        auto* image = static_cast<PictureImage*>(c->GetObjectData());
        return image ? image->shared_from_this() : nullptr;
    }

    QTemporaryDir dir;
    std::unique_ptr<QMimeData> clipboard;
    RecordingPrompter prompter;
};
