// An import sheet as the new-document assistant's import step uses it: the
// sheet of a template's category (music, photos, files), made by the import
// subsystem's factory that the program installs at start and embedded in
// the step. The step asks it to load its source, and when the user
// finishes takes its records (an import record list) and artworks (maps
// with an optional "Image Path" and "image") into the new project; the new
// document's window then takes the sheet itself.
#pragma once

#include <QObject>
#include <QVariantList>

#include <functional>
#include <memory>

class QWidget;

class AssistantImportSheet : public QObject {
    Q_OBJECT
public:
    // The template categories, by their import step.
    enum Category { Music = 0, Photo = 1, Data = 2 };

    // The sheet of the category, or null when the factory gives none (no
    // factory installed: no sheet). Null puts no factory.
    using Factory = std::function<std::unique_ptr<AssistantImportSheet>(int category)>;
    static void setFactory(Factory factory);
    static std::unique_ptr<AssistantImportSheet> create(int category);

    // The category the sheet imports for.
    virtual int category() const = 0;
    // The sheet's content, shown inside the assistant's import step.
    virtual QWidget* getView() = 0;
    // The sheet has loaded its source already.
    virtual bool isImported() const = 0;
    // Loads the source: the music library or the photo library, or (for
    // files, every time the step is shown) its folder again.
    virtual void loadData() = 0;
    // The records of the selected rows (all shown rows when none is
    // selected), at most 400.
    virtual QVariantList getData() const = 0;
    // The artworks of the same rows; empty for files.
    virtual QVariantList getArtWorks() const = 0;
    // The sheet's "replace automatically" choice.
    virtual void setAutomaticallyRearrangeDataHolders(bool on) = 0;
    // The assistant's window was updated or resized.
    virtual void windowDidUpdate() {}
    virtual void windowDidResize() {}
};
