/*
 * Holds the user's custom elements in memory and moves them to and from a single preference as a
 * list of dictionaries. The elements are shared pointers, so an edit made through one shows in the
 * list at once. Inserting, removing or replacing changes memory only, and store() has to be called
 * to keep the result.
 */
#include "formats/CCDCustomElementList.h"

#include "formats/FormatsEnvironment.h"
#include "kernel/foundation/PropertyList.h"

#include <QDebug>
#include <QFileInfo>

namespace {
const QString kListKey = QStringLiteral("CustomDesignElementList");
} // namespace

CCDCustomElementList* CCDCustomElementList::getShared()
{
    static CCDCustomElementList shared;
    // A second static makes load() run once, after the list itself has been constructed.
    static const bool loaded = (shared.load(), true);
    Q_UNUSED(loaded);
    return &shared;
}

CCDCustomElementList::Element CCDCustomElementList::elementAtIndex(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return _elementArray.at(index);
}

CCDCustomElementList::Element CCDCustomElementList::elementWithName(const QString& name) const
{
    for (const Element& element : _elementArray)
        if (element->name() == name)
            return element;
    return nullptr;
}

void CCDCustomElementList::insertElement(const Element& element, int index)
{
    if (index < 0 || index > count()) {
        qWarning("CCDCustomElementList(insertElement:atIndex:): Invalid index=%d; (count=%d)", index, count());
        return;
    }
    // A null element is dropped without a warning; elementWithName() and store() dereference the
    // entries unchecked.
    if (element)
        _elementArray.insert(index, element);
}

void CCDCustomElementList::removeElementAtIndex(int index)
{
    if (index < 0 || index >= count()) {
        qWarning("CCDCustomElementList(removeElementAtIndex:): Invalid index=%d; (count=%d)", index, count());
        return;
    }
    _elementArray.removeAt(index);
}

void CCDCustomElementList::replaceElement(const Element& element, int index)
{
    if (index < 0 || index >= count()) {
        qWarning("CCDCustomElementList(replaceElement:atIndex:): Invalid index=%d; (count=%d)", index, count());
        return;
    }
    if (element)
        _elementArray[index] = element;
}

void CCDCustomElementList::load()
{
    // Cleared before the early returns below, so a reload that finds presets or no usable
    // preference leaves the list empty.
    _elementArray.clear();
    const QString settingsPath = formatsUserSettingsPath();
    QVariantMap settings;
    if (QFileInfo::exists(settingsPath) && readPropertyListFile(settingsPath, &settings)
        && settings.contains(QStringLiteral("UserSizePresets")))
        return;
    const QVariant stored = formatsPreference(kListKey);
    // A string list passes this test too, but its items are not maps and are skipped below.
    if (stored.typeId() != QMetaType::QVariantList && stored.typeId() != QMetaType::QStringList)
        return;
    for (const QVariant& item : stored.toList())
        if (item.typeId() == QMetaType::QVariantMap)
            _elementArray.append(std::make_shared<CCDCustomElement>(item.toMap()));
}

void CCDCustomElementList::store()
{
    QVariantList list;
    // Each dictionary is put in as a value, so later edits to an element need another store().
    for (const Element& element : _elementArray)
        list.append(element->dictionary());
    setFormatsPreference(kListKey, list);
}

void CCDCustomElementList::remove()
{
    removeFormatsPreference(kListKey);
    _elementArray.clear();
}
