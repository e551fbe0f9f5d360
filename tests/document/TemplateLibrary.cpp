/*
 * Builds template packages by passing elements through CCDDocument and its writer. Each requested
 * kind becomes a new element that takes its type, then its built-in format, and joins the document
 * before the caller's filler runs, so a filler sees an element that is already set up. A single
 * write at the end decides the result. A filler can call addMergeText to put import fields on its
 * element.
 */
#include "TemplateLibrary.h"

#include "document/CCDDocument.h"
#include "formats/CCDDesignElementFormat.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/CFTTextServices.h"

#include <QDir>
#include <QFileInfo>

bool writeTemplate(const QString& path, const QList<int>& types, const TemplateElementFiller& fill)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    CCDDocument document(std::make_unique<CFTCDDocumentController>());
    for (int i = 0; i < types.size(); ++i) {
        auto* element = new CFTCDDocument();
        element->setDocumentType(static_cast<documentType>(types[i]));
        const auto format = CCDDesignElementFormat::designElementFormat(types[i], QString());
        CCDDocument::setDesignElementFormat(format.get(), element, QString());
        document.addDesignElement(element);
        if (fill)
            fill(element, i);
    }
    document.setDesignElementIndex(0);
    QString error;
    return document.writeToPath(path, false, &error);
}

void addMergeText(CFTCDDocument* element, const QRectF& frame, const QString& text, const QString& format,
    const QString& delimiter)
{
    // The cast is unchecked, so it relies on newTextExt making a CFTTextExt; the text's real frame
    // is set by the next call.
    auto* merge = static_cast<CFTTextExt*>(CFTTextServices::shared().newTextExt(10, 10));
    CFTTextServices::shared().InitWithOneTextBlockHavingOrigin(merge, frame.x(), frame.y(), frame.width(), frame.height());
    merge->SetString(CDDString(text));
    merge->SetFormatString(CDDString(format));
    merge->SetDelimeterString(CDDString(delimiter));
    element->AddObject(merge, 0, false, false, 0, nullptr);
}

QString templateLibraryFolder(const QString& library)
{
    return QDir(library).filePath(QStringLiteral("Tessaline/Templates 2"));
}
