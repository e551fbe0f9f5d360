#pragma once

// The names the import shares: keys of data format records, of the user
// defaults of the format choice and of the records the tag reader fills.
namespace ImportKeys {

// A data format record {"description", "format", "delimiter"}.
inline constexpr char formatDescription[] = "description";
inline constexpr char formatString[] = "format";
inline constexpr char formatDelimiter[] = "delimiter";

// User defaults: the user's own formats by kind, and the title chosen last
// on each tab.
inline constexpr char customImportFormats[] = "CustomImportFormats";
inline constexpr char musicFormatTitle[] = "TLImportMusicFormatTitle";
inline constexpr char photoFormatTitle[] = "TLImportPhotoFormatTitle";
inline constexpr char dataFormatTitle[] = "TLImportDataFormatTitle";

// Kinds of data formats, the keys of "CustomImportFormats".
inline constexpr char kindMusic[] = "music";
inline constexpr char kindPhoto[] = "photo";
inline constexpr char kindFile[] = "file";
inline constexpr char kindFolder[] = "folder";

// Keys of the record the audio tag reader fills.
inline constexpr char path[] = "Path";
inline constexpr char name[] = "Name";
inline constexpr char artist[] = "Artist";
inline constexpr char album[] = "Album";
inline constexpr char composer[] = "Composer";
inline constexpr char year[] = "Year";
inline constexpr char genre[] = "Genre";
inline constexpr char bpm[] = "BPM";
inline constexpr char discNumber[] = "DiscNumber";
inline constexpr char totalDiscs[] = "TotalDiscs";
inline constexpr char trackNumber[] = "TrackNumber";
inline constexpr char totalTracks[] = "TotalTracks";
inline constexpr char comment[] = "Comment";
inline constexpr char images[] = "Images";
inline constexpr char totalTime[] = "Total Time";
inline constexpr char totalTimeSeconds[] = "Total Time Seconds";
inline constexpr char bitRate[] = "BitRate";

// Keys the import sheets add to their records and read from them.
inline constexpr char trackID[] = "Track ID";
inline constexpr char playlistTrackID[] = "Playlist Track ID";
inline constexpr char playlistName[] = "PlayList Name";
inline constexpr char totalDuration[] = "Total Duration";
inline constexpr char rowID[] = "Row ID";
// The user default of the import sheets' automatic-replace check box.
inline constexpr char automaticallyRearrangeDataHolders[] = "FTAutomaticallyRearrangeDataHolders";

} // namespace ImportKeys
