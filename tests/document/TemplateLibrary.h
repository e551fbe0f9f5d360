// Template packages for the assistant's tests and benchmark, written with
// the document's own writer, and a template library laid out as the
// program finds it (the shared content library's "Tessaline/Templates 2").
#pragma once

#include <QList>
#include <QString>

#include <functional>

class CFTCDDocument;

// The element of a template being made and its index, to put components in.
using TemplateElementFiller = std::function<void(CFTCDDocument* element, int index)>;

// Writes a template package at the path (its folders made): one design
// element per kind of `types`, each with its kind's built-in format, filled
// by `fill` when given. False when it cannot be written.
bool writeTemplate(const QString& path, const QList<int>& types, const TemplateElementFiller& fill = {});

// The library folder of the shared content library at `library`:
// "<library>/Tessaline/Templates 2".
QString templateLibraryFolder(const QString& library);
