#pragma once

// The import sources that have a sheet, by the tag the sheet answers
// (`tag`): the Import pane, the new-document assistant and the sheet
// registry (CCDImportSheetFactory) name a source by it.
enum class ImportSourceTag {
    None = 0,
    iTunes = 1, // the music library
    mp3Files = 2, // music folders read through their tags
    CDDB = 3, // an audio CD looked up in the CD database
    iPhoto = 5, // photo library
    Aperture = 6, // photo library
    Finder = 9, // a folder's files
    TextFile = 10, // a delimited text file
    Disco = 11, // the Disco disc catalog
};
