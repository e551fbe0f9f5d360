// Template packages for the assistant's tests and benchmark, written with
// the document's own writer, and a template library laid out as the
// program finds it (the shared content library's "Tessaline/Templates 2").
#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

class CFTCDDocument;

// The element of a template being made and its index, to put components in.
using TemplateElementFiller = std::function<void(CFTCDDocument* element, int index)>;

// Writes a template package at the path (its folders made): one design
// element per kind of `types`, each with its kind's built-in format, filled
// by `fill` when given. False when it cannot be written.
bool writeTemplate(const QString& path, const QList<int>& types, const TemplateElementFiller& fill = {});

// Puts a merge text on the element: an extended text in the frame holding
// `text`, whose data format and delimiter an import fills it through.
void addMergeText(CFTCDDocument* element, const QRectF& frame, const QString& text, const QString& format,
    const QString& delimiter);

// The library folder of the shared content library at `library`:
// "<library>/Tessaline/Templates 2".
QString templateLibraryFolder(const QString& library);
