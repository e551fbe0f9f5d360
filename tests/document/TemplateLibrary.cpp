#include "TemplateLibrary.h"

#include "document/CCDDocument.h"
#include "formats/CCDDesignElementFormat.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"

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

QString templateLibraryFolder(const QString& library)
{
    return QDir(library).filePath(QStringLiteral("Tessaline/Templates 2"));
}
