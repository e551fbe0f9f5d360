// The tag reader against files made and tagged by outside tools at test
// time: a one-second tone from ffmpeg, tagged by id3v2, eyeD3, mid3v2
// (mutagen), AtomicParsley and ffmpeg. Each test is skipped when its tool
// is missing (scripts/setup installs them).
#include "import/AudioFixtures.h"
#include "import/AudioTagReader.h"
#include "import/ImportKeys.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// In milliseconds, so one minute. The limit holds for each started process, not for a whole test,
// and a test may start several.
constexpr int kToolTimeoutMs = 60000;

QString tool(const char* name)
{
    // Searches PATH and gives an empty string when nothing is found, which is what REQUIRE_TOOL
    // checks. An absolute path is checked as it stands, so run() can also be given one, as the
    // mutagen test does.
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Use this directly in a test body: GTEST_SKIP returns from the function it stands in, so inside a
// helper it would leave just the helper and the test would go on. The caller's semicolon ends the
// statement.
#define REQUIRE_TOOL(name)                                                                                             \
    if (tool(name).isEmpty())                                                                                          \
    GTEST_SKIP() << name << " is not installed (scripts/setup installs it)"

// Runs the tool; answers its standard output, fails the test on an error.
QByteArray run(const char* name, const QStringList& arguments)
{
    QProcess process;
    // The arguments go to the program as a list without a shell, so "Title One" arrives as one
    // argument and needs no quoting.
    process.start(tool(name), arguments);
    const bool finished = process.waitForFinished(kToolTimeoutMs);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. The test
    // therefore runs on after a failed tool, and later checks may fail as a consequence. A crashed
    // process also counts as finished, hence the separate look at the exit status. The message is
    // built only on failure.
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << name << " " << qPrintable(arguments.join(' ')) << ": " << process.readAllStandardError().constData();
    // Standard error stays a separate channel, so the genre listing parsed below holds no warnings
    // from the tool.
    return process.readAllStandardOutput();
}

class AudioToolFixturesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a folder
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }

    // Joins the name to the temporary folder and creates nothing. GoogleTest builds a new fixture
    // object for each test, so fixed names such as "cover.png" cannot clash between tests.
    QString path(const QString& name) const { return mDir.filePath(name); }

    // A one-second 440 Hz tone at 128 kbit/s, without tags.
    QString tone(const QString& name)
    {
        const QString file = path(name);
        // The extension decides twice: here it picks the encoder, and ffmpeg derives the container
        // from the output name.
        const bool mp4 = name.endsWith(QLatin1String(".m4a"));
        QStringList arguments { "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
            "sine=frequency=440:duration=1" };
        // The last two MP3 options keep ffmpeg from writing a Xing frame and an ID3v2 tag of its
        // own. What the reader finds then comes from the tagging tool, and the bit rate from the
        // plain audio frames. One second at 128 kbit/s is about 16000 bytes.
        arguments << (mp4
                ? QStringList { "-c:a", "aac" }
                : QStringList { "-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0", "-id3v2_version", "0" });
        // Drops the metadata ffmpeg would copy from its input. As output options these must stand
        // before the output file, so the file name comes last.
        arguments << "-map_metadata"
                  << "-1" << file;
        run("ffmpeg", arguments);
        return file;
    }

    QString cover()
    {
        const QString file = path("cover.png");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // Width 6 and height 4 differ, so swapped dimensions would show in the size checks. The
        // local QFile closes on return, which flushes the bytes before a tool opens the file.
        out.write(AudioFixtures::pngBytes(6, 4));
        return file;
    }

    QTemporaryDir mDir;
};

QString value(const QVariantMap& record, const char* key)
{
    // A missing key and an empty text both come out as an empty string here. Checks that compare
    // r.value() with a QVariant do so to avoid this conversion.
    return record.value(QLatin1String(key)).toString();
}

TEST_F(AudioToolFixturesTest, Id3v2WritesVersion1AndVersion23)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("id3v2");
    const QString v1 = tone("v1.mp3");
    // "-1" asks for a version 1 tag, which stores the genre as a number: 17 goes in and the reader
    // must answer "Rock".
    run("id3v2",
        { "-1", "-t", "Title One", "-a", "Artist One", "-A", "Album One", "-y", "1999", "-T", "7", "-g", "17", v1 });
    QVariantMap r = getDataFromID3Tag(v1);
    EXPECT_EQ(value(r, ImportKeys::name), QStringLiteral("Title One"));
    EXPECT_EQ(value(r, ImportKeys::artist), QStringLiteral("Artist One"));
    EXPECT_EQ(value(r, ImportKeys::album), QStringLiteral("Album One"));
    EXPECT_EQ(value(r, ImportKeys::year), QStringLiteral("1999"));
    EXPECT_EQ(value(r, ImportKeys::trackNumber), QStringLiteral("7"));
    EXPECT_EQ(value(r, ImportKeys::genre), QStringLiteral("Rock"));
    EXPECT_EQ(r.value(ImportKeys::bitRate).toInt(), 128);
    EXPECT_EQ(value(r, ImportKeys::totalTime), QStringLiteral("0:01"));

    // A fresh tone, so nothing from the version 1 tag above can supply a value that the version 2
    // tag fails to give.
    const QString v23 = tone("v23.mp3");
    // The track "5/12" is one text in the tag; the reader must split it into track 5 of 12.
    run("id3v2", { "-2", "-t", "Title Two", "-a", "Artist Two", "-T", "5/12", "-g", "17", v23 });
    r = getDataFromID3Tag(v23);
    EXPECT_EQ(value(r, ImportKeys::name), QStringLiteral("Title Two"));
    EXPECT_EQ(value(r, ImportKeys::artist), QStringLiteral("Artist Two"));
    EXPECT_EQ(value(r, ImportKeys::trackNumber), QStringLiteral("5"));
    EXPECT_EQ(value(r, ImportKeys::totalTracks), QStringLiteral("12"));
    EXPECT_EQ(value(r, ImportKeys::genre), QStringLiteral("Rock"));
    EXPECT_EQ(r.value(ImportKeys::bitRate).toInt(), 128);
}

TEST_F(AudioToolFixturesTest, GenreListMatchesId3v2ButOne)
{
    REQUIRE_TOOL("id3v2");
    const QString listing = QString::fromUtf8(run("id3v2", { "-L" }));
    // A line such as " 17: Rock " gives the captures "17" and "Rock". The lazy group leaves
    // trailing spaces to the final \s*, and the multiline option lets ^ and $ match at every line
    // instead of just at the ends of the listing.
    const QRegularExpression line(QStringLiteral("^\\s*(\\d+):\\s*(.+?)\\s*$"), QRegularExpression::MultilineOption);
    QMap<int, QString> listed;
    for (auto it = line.globalMatch(listing); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        listed.insert(m.captured(1).toInt(), m.captured(2));
    }
    // Numbers 0 to 125 are compared below. A listing that was not parsed would report nearly every
    // number as different, so the test stops here instead.
    ASSERT_GE(listed.size(), 126);
    QList<int> differences;
    // A number absent from the listing reads as an empty text and so counts as a difference too.
    for (int n = 0; n < 126; ++n)
        if (listed.value(n) != genreName(n))
            differences.append(n);
    EXPECT_EQ(differences, QList<int> { 67 }) << qPrintable(listed.value(67));
    // Fixes the reader's own spelling of entry 67, which the comparison above does not: there any
    // text unlike the tool's would do.
    EXPECT_EQ(genreName(67), QStringLiteral("Psychadelic"));
}

TEST_F(AudioToolFixturesTest, EyeD3EncodingsAndPictures)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("eyeD3");
    // Both accented letters exist in Latin-1, so the same name can be written in all four
    // encodings.
    const QString artist = QStringLiteral("Tëst Ärtist");
    const QString picture = cover();
    for (const char* version : { "--to-v2.3", "--to-v2.4" }) {
        // Two encodings remain for version 2.3 and four for 2.4, so six files are made and read.
        for (const char* encoding : { "latin1", "utf8", "utf16", "utf16-be" }) {
            // Version 2.3 knows no UTF-8 or UTF-16-BE.
            if (QByteArray(version) == "--to-v2.3"
                && (QByteArray(encoding) == "utf8" || QByteArray(encoding) == "utf16-be"))
                continue;
            // Adding 5 skips "--to-", so "--to-v2.3" with "latin1" gives "eyed3-v2.3-latin1.mp3".
            const QString file
                = tone(QStringLiteral("eyed3-%1-%2.mp3").arg(QLatin1String(version + 5), QLatin1String(encoding)));
            run("eyeD3",
                { "--quiet", "--no-color", version, "--encoding", encoding, "-a", artist, "-t", "Song", "-A", "Album",
                    "--add-image", picture + ":FRONT_COVER", file });
            const QVariantMap r = getDataFromID3Tag(file);
            EXPECT_EQ(value(r, ImportKeys::artist), artist) << version << " " << encoding;
            EXPECT_EQ(value(r, ImportKeys::name), QStringLiteral("Song")) << version << " " << encoding;
            const QVariantList images = r.value(ImportKeys::images).toList();
            // Must be fatal, since first() below needs a list that is not empty. A failure also
            // ends the loops, so the remaining combinations are not tried.
            ASSERT_EQ(images.size(), 1) << version << " " << encoding;
            EXPECT_EQ(images.first().value<QImage>().size(), QSize(6, 4));
        }
    }
}

TEST_F(AudioToolFixturesTest, MutagenVersion24MultiValues)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("mid3v2");
    const QString file = tone("multi.mp3");
    run("mid3v2", { "--TCON", "Rock", "--TDRC", "2004-05-06", "--TRCK", "5", file });
    QVariantMap r = getDataFromID3Tag(file);
    EXPECT_EQ(value(r, ImportKeys::genre), QStringLiteral("Rock"));
    // Converting the whole text "2004-05-06" to a number would give 0, so the reader must have cut
    // the date down to its year.
    EXPECT_EQ(r.value(ImportKeys::year).toInt(), 2004);
    EXPECT_EQ(value(r, ImportKeys::trackNumber), QStringLiteral("5"));
    EXPECT_EQ(r.value(ImportKeys::totalTracks), QVariant(QStringLiteral("")));
    // Two values of one frame, written through the library mid3v2 uses, by
    // mid3v2's own interpreter (another python3 earlier on PATH may lack it).
    QFile script(tool("mid3v2"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // The script's first line names its interpreter: "#!/usr/bin/python3" loses two characters and
    // leaves "/usr/bin/python3". The second trim allows for a space after the "#!".
    const QByteArray interpreter = script.readLine().trimmed().mid(2).trimmed();
    ASSERT_FALSE(interpreter.isEmpty()) << "mid3v2 names no interpreter";
    // encoding=3 is UTF-8 in ID3v2.4. The frame holds a plain name and a number in brackets; 13 is
    // Pop, and the reader joins both values with a slash.
    run(interpreter.constData(),
        { "-c",
            "import sys; from mutagen.id3 import ID3, TCON; t = ID3(sys.argv[1]); "
            "t.setall('TCON', [TCON(encoding=3, text=['Rock', '(13)'])]); t.save(sys.argv[1], v2_version=4)",
            file });
    r = getDataFromID3Tag(file);
    EXPECT_EQ(value(r, ImportKeys::genre), QStringLiteral("Rock/Pop"));
}

TEST_F(AudioToolFixturesTest, AtomicParsleyItemsAndCover)
{
    REQUIRE_TOOL("ffmpeg");
    REQUIRE_TOOL("AtomicParsley");
    const QString file = tone("tagged.m4a");
    // --overWrite puts the result into the given file rather than a new one beside it, so the same
    // path can be read afterwards.
    run("AtomicParsley",
        { file, "--title", "Song", "--artist", "Band", "--album", "Record", "--genre", "Jazz", "--comment", "Note",
            "--year", "2004-05-06T07:08:09Z", "--artwork", cover(), "--overWrite" });
    const QVariantMap r = getDataFromID3Tag(file);
    EXPECT_EQ(value(r, ImportKeys::name), QStringLiteral("Song"));
    EXPECT_EQ(value(r, ImportKeys::artist), QStringLiteral("Band"));
    EXPECT_EQ(value(r, ImportKeys::album), QStringLiteral("Record"));
    EXPECT_EQ(value(r, ImportKeys::comment), QStringLiteral("Note"));
    EXPECT_EQ(value(r, ImportKeys::year), QStringLiteral("2004"));
    EXPECT_EQ(r.value(ImportKeys::totalTime), QVariant(QStringLiteral("")));
    const QVariantList images = r.value(ImportKeys::images).toList();
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.first().value<QImage>().size(), QSize(6, 4));
}

TEST_F(AudioToolFixturesTest, FfmpegMpeg4WithCoverAndProtectedSampleEntry)
{
    REQUIRE_TOOL("ffmpeg");
    const QString plain = tone("plain.m4a");
    const QString file = path("ffmpeg.mp4");
    // Maps the audio of the first input and the picture of the second into one file. The audio is
    // copied without encoding it again, and attached_pic marks the video stream as a cover.
    run("ffmpeg",
        { "-nostdin", "-loglevel", "error", "-y", "-i", plain, "-i", cover(), "-map", "0", "-map", "1", "-c:a", "copy",
            "-c:v", "png", "-disposition:v", "attached_pic", "-metadata", "title=Song", "-metadata", "artist=Band",
            "-metadata", "date=2004", file });
    QVariantMap r = getDataFromID3Tag(file);
    EXPECT_EQ(value(r, ImportKeys::name), QStringLiteral("Song"));
    EXPECT_EQ(value(r, ImportKeys::artist), QStringLiteral("Band"));
    EXPECT_EQ(value(r, ImportKeys::year), QStringLiteral("0"));
    EXPECT_EQ(r.value(ImportKeys::totalTime), QVariant(QStringLiteral("")));
    EXPECT_EQ(r.value(ImportKeys::images).toList().size(), 1);

    // The same audio under the protected sample entry's name.
    QFile in(plain);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    const qsizetype entry = bytes.indexOf("mp4a");
    ASSERT_GE(entry, 0);
    // Both names have four bytes, so the box sizes and offsets in the file stay valid. Only the
    // first "mp4a" is changed.
    bytes.replace(entry, 4, "drms");
    // Reads the changed bytes from memory; the file on disk keeps its "mp4a".
    r = getDataFromID3TagBytes(bytes, plain);
    EXPECT_EQ(value(r, ImportKeys::totalTime), QStringLiteral("0:01"));
}

} // namespace
