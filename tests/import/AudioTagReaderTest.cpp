// The audio tag reader over hand-made files: ID3v1, ID3v2.2, 2.3 and 2.4
// frames, pictures, MPEG frame analysis, MPEG-4 atoms and damaged files.
#include "import/AudioTagReader.h"
#include "import/AudioFixtures.h"
#include "import/ImportKeys.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace AudioFixtures;

namespace {

// Checks the record that the audio tag reader makes of files assembled in memory. The usual path
// is to build the bytes with the fixtures, parse them under a fixed path and compare entries of
// the resulting map; only the tests about missing and oversized files go through the disk. An
// absent key and a key holding the empty text mean different things here, and the tests keep them
// apart. The frame analysis and a few small helpers are also called directly.
QVariantMap read(const QByteArray& file)
{
    return getDataFromID3TagBytes(file, QStringLiteral("/music/a.mp3"));
}

// Gives the empty text for a missing key as well, so tests that need the difference use contains()
// or compare the QVariant itself.
QString text(const QVariantMap& record, const char* key)
{
    return record.value(QLatin1String(key)).toString();
}

// A file that cannot be opened gives an empty record, while one that was read but holds nothing
// useful still gives its path.
TEST(AudioTagReaderTest, UnreadableAndTinyFiles)
{
    EXPECT_TRUE(getDataFromID3Tag(QStringLiteral("/nonexistent/file.mp3")).isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.mp3");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(id3v2(3, QByteArray()));
    file.close();
    const QVariantMap record = getDataFromID3Tag(path);
    EXPECT_EQ(record.keys(), QStringList { "Path" });
    EXPECT_EQ(text(record, ImportKeys::path), path);
    // Shorter than the ten bytes of a tag header, so the reader has to stop before it looks at the
    // size.
    EXPECT_EQ(read("ID3\3\0").keys(), QStringList { "Path" });
    // Long enough for a version-1 tag, but with neither a tag nor a sync word in it.
    EXPECT_EQ(read(QByteArray(200, 'x')).keys(), QStringList { "Path" });
}

TEST(AudioTagReaderTest, FilesAboveTheLimitAreNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.mp3");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A valid title stands at the front, so the empty record shows that the size alone led to the
    // refusal.
    file.write(id3v2(3, frame(3, "TIT2", textData(0, "Huge"))));
    ASSERT_TRUE(file.resize(maximumAudioFileSize + 1)); // sparse
    file.close();
    // Set up before the read so that it catches the message.
    TestSupport::LogCapture log;
    EXPECT_TRUE(getDataFromID3Tag(path).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("larger than"))) << qPrintable(log.lines().join('\n'));
}

TEST(AudioTagReaderTest, Version23TextFrames)
{
    // The title has a leading blank and a trailing zero, both of which must go. The comment's data
    // is the encoding byte, the language "eng", an empty description with its zero, then the text:
    // 1 + 3 + 1 + 4 = 9 bytes. The 64 zero bytes at the end are padding, where the reading of
    // frames has to stop.
    const QByteArray frames = frame(3, "TIT2", textData(0, " Song\0"_qba)) + frame(3, "TPE1", textData(3, "Band"))
        + frame(3, "TALB", textData(0, "Album")) + frame(3, "TCOM", textData(0, "Who"))
        + frame(3, "TBPM", textData(0, "120")) + frame(3, "TYER", textData(0, "1999"))
        + frame(3, "TRCK", textData(0, "5/12")) + frame(3, "TPOS", textData(0, "2"))
        + frame(3, "TCON", textData(0, "(17)")) + frame(3, "COMM", QByteArray("\0eng\0Nice", 9))
        + frame(3, "TLEN", textData(0, "5")) + QByteArray(64, '\0');
    const QVariantMap r = read(id3v2(3, frames));
    EXPECT_EQ(text(r, ImportKeys::name), QStringLiteral("Song"));
    EXPECT_EQ(text(r, ImportKeys::artist), QStringLiteral("Band"));
    EXPECT_EQ(text(r, ImportKeys::album), QStringLiteral("Album"));
    EXPECT_EQ(text(r, ImportKeys::composer), QStringLiteral("Who"));
    EXPECT_EQ(text(r, ImportKeys::bpm), QStringLiteral("120"));
    // Version 2.3 keeps the year as text; version 2.4 stores a number, so the type is compared
    // too.
    EXPECT_EQ(r.value(ImportKeys::year), QVariant(QStringLiteral("1999")));
    EXPECT_EQ(text(r, ImportKeys::trackNumber), QStringLiteral("5"));
    EXPECT_EQ(text(r, ImportKeys::totalTracks), QStringLiteral("12"));
    EXPECT_EQ(text(r, ImportKeys::discNumber), QStringLiteral("2"));
    // "2" has no slash, yet the key for the total is set, to the empty text. A missing key would
    // fail this comparison.
    EXPECT_EQ(r.value(ImportKeys::totalDiscs), QVariant(QStringLiteral("")));
    EXPECT_EQ(text(r, ImportKeys::genre), QStringLiteral("Rock"));
    EXPECT_EQ(text(r, ImportKeys::comment), QStringLiteral("Nice"));
}

TEST(AudioTagReaderTest, GenreTexts)
{
    struct Case {
        QByteArray value;
        const char* genre;
    };
    // Several values are separated by a zero byte. Plain names come before names found by number:
    // "(13)" followed by "Jazz" gives "Jazz/Pop", although the number was written first.
    // "(17)Rock" names the same genre twice and gives it once. Empty brackets count as number 0,
    // "Blues", and numbers outside the table, even one too large for an integer, give "Other".
    const Case cases[] = {
        { "(17)", "Rock" },
        { "Rock", "Rock" },
        { "(17)Rock", "Rock" },
        { "(200)", "Other" },
        { QByteArray("Rock\0(13)", 9), "Rock/Pop" },
        { "()", "Blues" },
        { "(99999999999999999999)", "Other" },
        { QByteArray("(13)\0Jazz", 9), "Jazz/Pop" },
    };
    for (const Case& c : cases) {
        // The conversion keeps the zero bytes inside the value, which the cases with two genres
        // rely on.
        const QVariantMap r = read(id3v2(4, frame(4, "TCON", textData(0, QString::fromLatin1(c.value)))));
        EXPECT_EQ(text(r, ImportKeys::genre), QString::fromUtf8(c.genre)) << c.value.constData();
    }
    // No value and a null text are answered alike, with no result instead of "Other".
    EXPECT_FALSE(getGenresFromStringV20(std::nullopt).has_value());
    EXPECT_FALSE(getGenresFromStringV20(QString()).has_value());
}

TEST(AudioTagReaderTest, Version24DateAndYear)
{
    const QVariantMap r
        = read(id3v2(4, frame(4, "TYER", textData(0, "1999")) + frame(4, "TDRC", textData(3, "2004-05-06"))));
    // The type is checked because a text "2004" would pass the next line as well.
    EXPECT_EQ(r.value(ImportKeys::year).typeId(), QMetaType::Int);
    EXPECT_EQ(r.value(ImportKeys::year).toInt(), 2004);
    // Each version has its own year frame: TYER is passed over in 2.4 and TDRC in 2.3, so neither
    // tag yields a year.
    EXPECT_FALSE(read(id3v2(4, frame(4, "TYER", textData(0, "1999")))).contains(ImportKeys::year));
    EXPECT_FALSE(read(id3v2(3, frame(3, "TDRC", textData(0, "2004")))).contains(ImportKeys::year));
}

TEST(AudioTagReaderTest, TextEncodingsReadTheSame)
{
    const QString artist = QStringLiteral("Tëst Ärtist");
    for (uchar encoding : { 0, 1, 2, 3 }) {
        // The terminator is as wide as a character: two zero bytes for the UTF-16 encodings 1 and
        // 2, one for the others. All four encodings are accepted in a 2.3 tag.
        const QVariantMap r = read(id3v2(3,
            frame(3, "TPE1", textData(encoding, artist) + QByteArray(encoding == 1 || encoding == 2 ? 2 : 1, '\0'))));
        EXPECT_EQ(text(r, ImportKeys::artist), artist) << int(encoding);
    }
    // Text that is not valid in its encoding sets the key to the empty text
    // and leaves the number pair alone.
    const QVariantMap bad = read(id3v2(3, frame(3, "TPE1", "\3\xff\xfe\xfd"_qba) + frame(3, "TRCK", "\3\xc3"_qba)));
    EXPECT_EQ(bad.value(ImportKeys::artist), QVariant(QStringLiteral("")));
    EXPECT_FALSE(bad.contains(ImportKeys::trackNumber));
}

TEST(AudioTagReaderTest, Version22Frames)
{
    // The picture frame of this version names its format with three letters, "PNG", where later
    // versions have a MIME type. The picture type 3, the description "d" and its zero complete the
    // 7 bytes before the image.
    const QByteArray frames = frame(2, "TT2", textData(0, "Old")) + frame(2, "TP1", textData(1, "Them"))
        + frame(2, "TRK", textData(0, "3/9")) + frame(2, "TYE", textData(0, "1987"))
        + frame(2, "TCO", textData(0, "(8)")) + frame(2, "COM", QByteArray("\0eng\0Hi", 7))
        + frame(2, "PIC", QByteArray("\0PNG\3d\0", 7) + pngBytes(3, 2));
    const QVariantMap r = read(id3v2(2, frames));
    EXPECT_EQ(text(r, ImportKeys::name), QStringLiteral("Old"));
    EXPECT_EQ(text(r, ImportKeys::artist), QStringLiteral("Them"));
    EXPECT_EQ(text(r, ImportKeys::trackNumber), QStringLiteral("3"));
    EXPECT_EQ(text(r, ImportKeys::totalTracks), QStringLiteral("9"));
    EXPECT_EQ(text(r, ImportKeys::year), QStringLiteral("1987"));
    EXPECT_EQ(text(r, ImportKeys::genre), QStringLiteral("Jazz"));
    EXPECT_EQ(text(r, ImportKeys::comment), QStringLiteral("Hi"));
    const QVariantList images = r.value(ImportKeys::images).toList();
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.first().value<QImage>().size(), QSize(3, 2));
}

TEST(AudioTagReaderTest, AttachedPictures)
{
    const QByteArray png = pngBytes(4, 3);
    // A version-2.4 frame whose size is written as a plain 32-bit number
    // (first, so a wrong size would also lose the frame after it), one in
    // UTF-16 with a description, and one that is no picture.
    // The long description makes the plain size differ from its reading as
    // seven bits a byte.
    const QByteArray plain = apicData(png, 0, QByteArray(200, 'd'));
    // Below 128 both ways of writing a size give the same bytes, 100 being 00 00 00 64 in each,
    // and the first frame would then prove nothing.
    ASSERT_GE(plain.size(), 128);
    // Building with version 3 inside a version-4 tag is what yields the plain size; the rest of
    // the frame header is laid out alike. In the second frame mid(1) drops the encoding byte,
    // which apicData writes itself, and the added zero joins the one from apicData to form the
    // two-byte terminator.
    const QByteArray frames = frame(3, "APIC", plain)
        + frame(4, "APIC", apicData(png, 1, textData(1, "Front").mid(1) + '\0'))
        + frame(4, "APIC", apicData("not a picture")) + frame(4, "TIT2", textData(0, "After"));
    const QVariantMap r = read(id3v2(4, frames));
    const QVariantList images = r.value(ImportKeys::images).toList();
    // Four frames, three of them pictures: the one without image data is left out of the list, not
    // stored as an empty image.
    ASSERT_EQ(images.size(), 2);
    const QImage image = images.first().value<QImage>();
    EXPECT_EQ(image.size(), QSize(4, 3));
    EXPECT_EQ(image.pixel(1, 1), 0xff2060a0u);
    // The title stands behind all the pictures, so it is only found if each frame before it was
    // stepped over by its right length.
    EXPECT_EQ(text(r, ImportKeys::name), QStringLiteral("After"));
}

TEST(AudioTagReaderTest, Version1Tag)
{
    // "0000" stands for no year, and 255 is a genre number outside the table.
    const QByteArray tag = id3v1("Title", "Artist", "Album", "0000", 7, 255);
    const QVariantMap r = read(mpegAudio("\xff\xfb\x90\x64", 4000) + tag);
    EXPECT_EQ(text(r, ImportKeys::name), QStringLiteral("Title"));
    EXPECT_EQ(text(r, ImportKeys::artist), QStringLiteral("Artist"));
    EXPECT_EQ(text(r, ImportKeys::album), QStringLiteral("Album"));
    EXPECT_EQ(text(r, ImportKeys::comment), QStringLiteral("comment"));
    EXPECT_EQ(text(r, ImportKeys::genre), QStringLiteral("Other"));
    EXPECT_FALSE(r.contains(ImportKeys::year));
    EXPECT_EQ(text(r, ImportKeys::trackNumber), QStringLiteral("7"));
    // Fields that a version-1 tag cannot hold are set to the empty text and not left out, unlike
    // the year above.
    for (const char* key : { ImportKeys::composer, ImportKeys::bpm, ImportKeys::discNumber, ImportKeys::totalDiscs,
             ImportKeys::totalTracks })
        EXPECT_EQ(r.value(key), QVariant(QStringLiteral(""))) << key;
    // The header in front of the tag is still analysed, so a version-1 file gets its bit rate too.
    EXPECT_EQ(r.value(ImportKeys::bitRate).toInt(), 128);

    // The file is nothing but the 128-byte tag. The byte 0xe9 must be read as Latin-1, since alone
    // it is not valid UTF-8.
    const QVariantMap latin = read(id3v1("T\xe9st", "", "", "1984", 0, 17));
    EXPECT_EQ(text(latin, ImportKeys::name), QStringLiteral("Tést"));
    EXPECT_EQ(text(latin, ImportKeys::year), QStringLiteral("1984"));
    EXPECT_EQ(text(latin, ImportKeys::genre), QStringLiteral("Rock"));
}

TEST(AudioTagReaderTest, Version2TagWinsOverVersion1)
{
    const QVariantMap r = read(
        id3v2(3, frame(3, "TIT2", textData(0, "Two"))) + QByteArray(300, '\0') + id3v1("One", "X", "", "", 1, 1));
    EXPECT_EQ(text(r, ImportKeys::name), QStringLiteral("Two"));
    // The two tags are not merged: the artist exists only in the version-1 tag and does not fill
    // the gap.
    EXPECT_FALSE(r.contains(ImportKeys::artist));
}

TEST(AudioTagReaderTest, MpegFrameAnalysis)
{
    QVariantMap r;
    const QByteArray cbr = mpegAudio("\xff\xfb\x90\x64", 4000000);
    fillBitRateAndDuration(reinterpret_cast<const uchar*>(cbr.constData()), cbr.size(), r);
    // At 128 kbit/s, 4,000,000 bytes are 32,000,000 / 128,000 = 250 seconds.
    EXPECT_EQ(r.value(ImportKeys::totalTimeSeconds).toInt(), 250);
    EXPECT_EQ(text(r, ImportKeys::totalTime), QStringLiteral("4:10"));
    EXPECT_EQ(r.value(ImportKeys::bitRate).toInt(), 128);

    struct Case {
        QByteArray header;
        qint64 xingFrames;
        int seconds; // 0: none stored
        int bitRate; // 0: none stored
    };
    // With a frame count, the time comes from the samples: 10000 * 1152 / 44100 is 261 seconds,
    // and 32,000,000 bits over that time give 122 kbit/s. MPEG-2 has half the samples per frame at
    // half the rate, 576 / 22050, and so the same result. Without a count its 80 kbit/s give 400
    // seconds. Bit-rate index 15 stores -1 as the bit rate but no time.
    const Case cases[] = {
        { "\xff\xfb\x90\x64", 10000, 261, 122 },
        { "\xff\xfb\x90\x64", 0, 250, 128 }, // a count of 0 keeps the plain estimate
        { "\xff\xfb\xf0\x64", -1, 0, -1 }, // bit-rate index 15
        { "\xff\xfb\x00\x64", -1, 0, 0 }, // free format
        { "\xff\xf3\x90\xc4", -1, 400, 80 }, // MPEG-2 layer III, mono
        { "\xff\xf3\x90\xc4", 10000, 261, 122 }, { "\xff\xeb\x90\x64", -1, 0, 0 }, // reserved version
    };
    for (const Case& c : cases) {
        QVariantMap record;
        const QByteArray audio = mpegAudio(c.header, 4000000, c.xingFrames);
        fillBitRateAndDuration(reinterpret_cast<const uchar*>(audio.constData()), audio.size(), record);
        // A missing key converts to 0, which is why 0 in the table stands for nothing stored.
        EXPECT_EQ(record.value(ImportKeys::totalTimeSeconds).toInt(), c.seconds) << c.header.toHex().constData();
        EXPECT_EQ(record.contains(ImportKeys::totalTime), c.seconds != 0);
        EXPECT_EQ(record.value(ImportKeys::bitRate).toInt(), c.bitRate) << c.header.toHex().constData();
    }
    // A sync word at the very end: nothing read past it.
    QVariantMap none;
    // The sync bytes are the last two of four, so the rest of the frame header would lie outside
    // the buffer.
    const QByteArray tail("\0\0\xff\xfb", 4);
    fillBitRateAndDuration(reinterpret_cast<const uchar*>(tail.constData()), tail.size(), none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(AudioTagReaderTest, AudioBehindTheTag)
{
    // 160,000 bytes at 128 kbit/s last 10 seconds; the sync word has to be found behind the tag's
    // frames.
    const QVariantMap r = read(id3v2(3, frame(3, "TIT2", textData(0, "S"))) + mpegAudio("\xff\xfb\x90\x64", 160000));
    EXPECT_EQ(r.value(ImportKeys::totalTimeSeconds).toInt(), 10);
}

TEST(AudioTagReaderTest, DamagedTags)
{
    // Sizes past the end are cut there: the tag, a frame, a picture.
    const QByteArray longFrame = frame(3, "TIT2", textData(0, "Cut"), 5000);
    // Both sizes are too large at once, the frame's 5000 and the tag's 100000, and the title still
    // comes out whole.
    EXPECT_EQ(text(read(id3v2(3, longFrame, 0, 100000)), ImportKeys::name), QStringLiteral("Cut"));
    EXPECT_EQ(
        text(read(id3v2(2, frame(2, "TT2", textData(0, "Cut"), 0xFFFFFF))), ImportKeys::name), QStringLiteral("Cut"));
    // Cutting the size to the file is not enough for a picture: half a PNG cannot be decoded, so
    // no images key is set at all.
    const QByteArray png = pngBytes(2, 2);
    EXPECT_FALSE(
        read(id3v2(3, frame(3, "APIC", apicData(png.left(png.size() / 2)), 100000))).contains(ImportKeys::images));
    // A frame area under four bytes, and an extended header larger than the
    // tag, read no frames.
    EXPECT_EQ(read(id3v2(3, "TIT", 0, 3) + QByteArray(20, '\0')).keys(), QStringList { "Path" });
    // 0x0FFFFFFF is the largest number that four bytes of seven bits can hold. The flag 0x40
    // announces the extended header.
    const QByteArray extended = synchsafe(0x0FFFFFFF) + frame(3, "TIT2", textData(0, "Hidden"));
    EXPECT_FALSE(read(id3v2(3, extended, 0x40)).contains(ImportKeys::name));
    // The tag declares five bytes, but fewer follow, too few even for the four-byte size of the
    // extended header.
    EXPECT_FALSE(read(QByteArray("ID3\3\0\x40\0\0\0\x05", 10) + "\0\0").contains(ImportKeys::name));
    // An extended header within the tag: frames behind it.
    const QByteArray small = synchsafe(6) + QByteArray(2, '\0') + frame(3, "TIT2", textData(0, "Shown"));
    EXPECT_EQ(text(read(id3v2(3, small, 0x40)), ImportKeys::name), QStringLiteral("Shown"));
    // Unknown versions read no frames; empty frames read nothing past them.
    EXPECT_FALSE(read(id3v2(5, frame(3, "TIT2", textData(0, "V5")))).contains(ImportKeys::name));
    // The title has no data at all, the comment ends within its language code and the picture has
    // only its encoding byte. The text keys are still set, to the empty text.
    const QVariantMap empty
        = read(id3v2(3, frame(3, "TIT2", QByteArray()) + frame(3, "COMM", "\0e"_qba) + frame(3, "APIC", "\0"_qba)));
    EXPECT_EQ(empty.value(ImportKeys::name), QVariant(QStringLiteral("")));
    EXPECT_EQ(empty.value(ImportKeys::comment), QVariant(QStringLiteral("")));
}

TEST(AudioTagReaderTest, Mpeg4Items)
{
    const QByteArray png = pngBytes(5, 5);
    // "\251" is the byte 0xA9 that begins these item names. Data type 14 marks a PNG and 13 a
    // JPEG; the second cover has no image data and is dropped, so one image remains.
    const QList<QByteArray> items { item("\251nam", "Song"), item("\251ART", "Band"), item("\251alb", "Record"),
        item("\251cmt", "Note"), item("\251gen", "Jazz"), item("\251day", "2004-05-06T07:08:09Z"),
        item("covr", png, 14), item("covr", "broken", 13), item("trkn", QByteArray(8, '\0'), 0) };
    const QVariantMap r = read(mp4File("mp4a", 44100, { { 43, 1024 } }, items));
    EXPECT_EQ(text(r, ImportKeys::name), QStringLiteral("Song"));
    EXPECT_EQ(text(r, ImportKeys::artist), QStringLiteral("Band"));
    EXPECT_EQ(text(r, ImportKeys::album), QStringLiteral("Record"));
    EXPECT_EQ(text(r, ImportKeys::comment), QStringLiteral("Note"));
    EXPECT_EQ(text(r, ImportKeys::genre), QStringLiteral("Jazz"));
    // Only the year is taken from the full timestamp.
    EXPECT_EQ(text(r, ImportKeys::year), QStringLiteral("2004"));
    EXPECT_EQ(r.value(ImportKeys::totalTime), QVariant(QStringLiteral(""))); // no "drms"
    const QVariantList images = r.value(ImportKeys::images).toList();
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.first().value<QImage>().size(), QSize(5, 5));

    // A bare year lacks the rest of the timestamp and is not recognised as a date, so the text is
    // "0" and not "2004".
    EXPECT_EQ(
        text(read(mp4File("mp4a", 44100, {}, { item("\251day", "2004") })), ImportKeys::year), QStringLiteral("0"));
}

TEST(AudioTagReaderTest, Mpeg4ProtectedAudioTime)
{
    struct Case {
        quint32 rate;
        QList<std::pair<quint32, quint32>> entries;
        const char* time;
    };
    // The time is the sum of count times delta over the rate: 43 * 1024 + 68 = 44100 units at
    // 44100 Hz make one second. The product in the second case exceeds the signed 64-bit range but
    // fits the unsigned one, and the text then starts with days. A rate of 0 must not be divided
    // by and gives no time, as does an empty table.
    const Case cases[] = {
        { 44100, { { 43, 1024 }, { 1, 68 } }, "0:01" },
        { 44100, { { 0xFFFFFFFF, 0xFFFFFFFF } }, "4841360141:9:17:44" }, // the sum needs 64 bits
        { 0, { { 43, 1024 } }, "" }, // a rate of 0
        { 44100, {}, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(read(mp4File("drms", c.rate, c.entries, {})), ImportKeys::totalTime), QString::fromUtf8(c.time))
            << c.rate;
    // Entries counted past the end of the table are cut there.
    QByteArray file = mp4File("drms", 44100, { { 44100, 3 } }, {});
    const qsizetype stts = file.indexOf("stts");
    // The position found is that of the name, so 4 bytes of name and 4 of version and flags lie
    // before the entry count. Only one entry is really there: 44100 * 3 units at 44100 Hz are 3
    // seconds.
    file.replace(stts + 8, 4, bigEndian(0x7FFFFFFF));
    EXPECT_EQ(text(read(file), ImportKeys::totalTime), QStringLiteral("0:03"));
    // A truncated item value is cut at the end.
    const QByteArray whole = mp4File("mp4a", 1, {}, { item("\251nam", "Truncated") });
    // The item is the last thing in the file, so the cut removes "ted". The enclosing atoms now
    // all declare three bytes too many as well.
    EXPECT_EQ(text(read(whole.left(whole.size() - 3)), ImportKeys::name), QStringLiteral("Trunca"));
}

TEST(AudioTagReaderTest, Helpers)
{
    // Seven bits count in each byte: 2 * 128 + 1 = 257.
    const uchar packed[] = { 0x00, 0x00, 0x02, 0x01 };
    EXPECT_EQ(packedLengthFrom(packed), 257u);
    const uchar large[] = { 0xff, 0xff, 0xff, 0xff };
    // Bytes with the top bit set are not valid here; the answer is one above 0x0FFFFFFF, the
    // largest length that can be written.
    EXPECT_EQ(packedLengthFrom(large), 0x10000000u);
    // The text ends at the zero byte even though the length given includes the "z" behind it; then
    // blanks and control characters are trimmed at both ends. With length 3 only the "a" is
    // reached.
    const uchar padded[] = { '\t', ' ', 'a', 'b', ' ', '\r', 0, 'z' };
    EXPECT_EQ(getString(padded, 8), QStringLiteral("ab"));
    EXPECT_EQ(getString(padded, 3), QStringLiteral("a"));
    // 126 names mean the valid numbers run from 0 to 125. 126 and -1 lie just outside on either
    // side and give "Other".
    EXPECT_EQ(genres().size(), 126);
    // Names are compared letter by letter, so the spelling in the table is part of what is
    // expected.
    EXPECT_EQ(genreName(67), QStringLiteral("Psychadelic"));
    EXPECT_EQ(genreName(40), QStringLiteral("AlternRock"));
    EXPECT_EQ(genreName(125), QStringLiteral("Dance Hall"));
    EXPECT_EQ(genreName(126), QStringLiteral("Other"));
    EXPECT_EQ(genreName(-1), QStringLiteral("Other"));
}

} // namespace
