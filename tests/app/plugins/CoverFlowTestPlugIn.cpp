// The cover-flow plug-in the assistant's tests load: its view is an empty
// widget, and it records what the program asks of it in the root object's
// property "calls" (QStringList): "setParent", "setSelectedImageIndex:<i>",
// "setupWithDocumentPath:<file name>:<number of previews>". Set
// "selected" (int) for what selectedImageIndex answers.
// Built in variants by definitions: TL_TEST_COVER_FLOW_HOLLOW leaves the
// interface out of the object, TL_TEST_COVER_FLOW_IID names the metadata's
// id.
#include "app/ICoverFlowView.h"

#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#ifndef TL_TEST_COVER_FLOW_IID
#define TL_TEST_COVER_FLOW_IID ICoverFlowView_iid
#endif

#if defined(TL_TEST_COVER_FLOW_HOLLOW)
class CoverFlowTestPlugIn : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TL_TEST_COVER_FLOW_IID FILE "CoverFlowTestPlugIn.json")
};
#else
class CoverFlowTestPlugIn : public QObject, public ICoverFlowView {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TL_TEST_COVER_FLOW_IID FILE "CoverFlowTestPlugIn.json")
    Q_INTERFACES(ICoverFlowView)

public:
    int deltaMovement() const override { return 0; }
    void setPrimera(bool) override { record(QStringLiteral("setPrimera")); }
    void setLoaded(bool) override { record(QStringLiteral("setLoaded")); }
    int selectedImageIndex() const override { return property("selected").isValid() ? property("selected").toInt() : -1; }
    void setSelectedImageIndex(int index) override { record(QStringLiteral("setSelectedImageIndex:%1").arg(index)); }
    void setupWithDocumentPath(const QString& path, const QVariantList& documentArray) override
    {
        record(QStringLiteral("setupWithDocumentPath:%1:%2").arg(QFileInfo(path).fileName()).arg(documentArray.size()));
    }
    QWidget* view() override
    {
        if (!mView) {
            mView = new QWidget;
            mView->setObjectName(QStringLiteral("coverFlowView"));
        }
        return mView;
    }
    void setParent(ICoverFlowParent* parent) override
    {
        mParent = parent;
        record(QStringLiteral("setParent"));
    }

private:
    void record(const QString& call)
    {
        QStringList calls = property("calls").toStringList();
        calls << call;
        QObject::setProperty("calls", calls);
    }
    QPointer<QWidget> mView;
    ICoverFlowParent* mParent = nullptr;
};
#endif

#include "CoverFlowTestPlugIn.moc"
