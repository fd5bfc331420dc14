// Finding the Wine prefixes that hold the game's key: a home folder is built in a scratch folder
// with a prefix in each kind of place players keep them, and prefixes that must not be listed.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "storage/WinePrefixes.h"

namespace vt2 {
namespace {

// Keys are given in the Windows form, root included. WineKeyPlaceFor turns the root into a file,
// system.reg for HKEY_LOCAL_MACHINE and user.reg for HKEY_CURRENT_USER, and the rest into section
// names.
const QString kRetailKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys");
const QString kExtremeKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvex\\Veltrane\\BootSys");

// Registry text as Wine writes it.
const QByteArray kHeader = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
// A foreign key placed before the game's, so that a scan has to get past a section that does not
// match.
const QByteArray kOtherKey = "[Software\\\\Classes\\\\.txt] 1700000000\n#time=1da0\n@=\"txtfile\"\n\n";
// Builds one section: the bracketed name with a number after it, a #time line, the values and a
// blank line. `name` must already have its backslashes doubled, and `values` must bring its own
// line ends, or the next section would run into the last value.
QByteArray Section(const QByteArray& name, const QByteArray& values) {
  return "[" + name + "] 1700000000\n#time=1da0\n" + values + "\n";
}
// DataPC counts as the options and DataPSX as the save game. The backslash at the end of DataPC's
// first line continues the value on the next one, so DataPSX is found only by a scan that copes
// with continued lines.
const QByteArray kBothValues = "\"DataPC\"=hex:00,01,02,\\\n  03,04\n\"DataPSX\"=hex:0a,0b\n";
// After C++ unescaping each separator is still two backslashes, as in the file. The section names
// from WineKeyPlaceFor are compared with these constants, so they too are in the doubled form and
// lack the root.
const QByteArray kKey64 = "Software\\\\Wow6432Node\\\\Orvex\\\\Veltrane\\\\BootSys";
const QByteArray kKey32 = "Software\\\\Orvex\\\\Veltrane\\\\BootSys";

// Runs the scan on text in memory, with no file or prefix folder involved. QBuffer needs a pointer
// to a QByteArray it may change, hence the copy, which has to live as long as the buffer.
RegistryFileScan Scan(const QByteArray& text, const QString& key = kRetailKey) {
  QByteArray copy = text;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return ScanRegistryText(buffer, WineKeyPlaceFor(key).sections);
}

TEST(WineRegistryText, WhereAKeyLiesInAPrefix) {
  EXPECT_EQ(WineKeyPlaceFor(kRetailKey),
            (WineKeyPlace{"system.reg", {QString::fromLatin1(kKey64), QString::fromLatin1(kKey32)}}))
      << "the 32-bit view of a 64-bit prefix first, then a 32-bit prefix's";
  EXPECT_EQ(WineKeyPlaceFor(kExtremeKey), (WineKeyPlace{"user.reg", {QString::fromLatin1(kKey32)}}))
      << "the user's own keys are in user.reg, without the root";
}

TEST(WineRegistryText, WhatTheKeyHolds) {
  struct Case {
    const char* why;
    QByteArray text;
    bool key, save, options;
  } cases[] = {
      {"64-bit prefix, both values", kHeader + kOtherKey + Section(kKey64, kBothValues), true, true, true},
      {"32-bit prefix", kHeader + Section(kKey32, kBothValues), true, true, true},
      {"the save game only", kHeader + Section(kKey64, "\"DataPSX\"=hex:0a\n"), true, true, false},
      {"the key without values", kHeader + Section(kKey64, "\"Other\"=dword:00000001\n"), true, false, false},
      {"no key", kHeader + kOtherKey, false, false, false},
      {"names and keys in another case", kHeader + Section(kKey64.toUpper(), "\"datapsx\"=hex:0a\n"), true, true, false},
      {"Windows line ends", QByteArray(kHeader + Section(kKey64, kBothValues)).replace("\n", "\r\n"), true, true, true},
      {"a key whose name only starts with the game's", kHeader + Section(kKey64 + "2", kBothValues), false, false, false},
      {"the values of a key below the game's are not its own",
       kHeader + Section(kKey64, "") + Section(kKey64 + "\\\\Sub", kBothValues), true, false, false},
      {"a value name that only starts with DataPSX", kHeader + Section(kKey64, "\"DataPSX2\"=hex:0a\n"), true, false, false},
      {"values in the middle of a continued line are no values",
       kHeader + Section(kKey64, "\"Blob\"=hex:00,\\\n\"DataPSX\"=hex:0a\n"), true, true, false},
      {"an empty file", "", false, false, false},
  };
  // Each text is expected to be readable, even the empty one: `readable` tells whether the text
  // could be read, not whether the key is in it. A missing key shows only in hasKey.
  for (const Case& c : cases) {
    const RegistryFileScan scan = Scan(c.text);
    EXPECT_TRUE(scan.readable) << c.why;
    EXPECT_EQ(scan.hasKey, c.key) << c.why;
    EXPECT_EQ(scan.hasSaveGame, c.save) << c.why;
    EXPECT_EQ(scan.hasOptions, c.options) << c.why;
  }
}

// The key's section is followed by 2000 others, about 100 KB, so a scan that does not stop early
// is plain to see in bytesRead.
TEST(WineRegistryText, StopsOnceTheKeyHasBeenRead) {
  QByteArray after;
  for (int i = 0; i < 2000; ++i) after += Section("Software\\\\Zeta\\\\K" + QByteArray::number(i), "@=\"x\"\n");
  const QByteArray text = kHeader + Section(kKey64, "\"DataPSX\"=hex:0a\n") + after;
  const RegistryFileScan scan = Scan(text);
  EXPECT_TRUE(scan.hasSaveGame);
  // The key's section takes 90 bytes here and the heading of the next one 32. The limit of 200
  // thus lets the scan read the line that shows the section is over, plus a little more, but not
  // the rest.
  EXPECT_LT(scan.bytesRead, kHeader.size() + 200) << "read on past the key's section";

  // Without the key, the whole text is read.
  EXPECT_EQ(Scan(kHeader + after).bytesRead, kHeader.size() + after.size());
}

TEST(LutrisGameFiles, PrefixEntries) {
  // A prefix entry counts under whichever heading it stands. With the home /home/p,
  // "~/Games/veltrane" becomes /home/p/Games/veltrane and a bare "~" the home itself; quotes are
  // taken off before the path is judged, so ':' is dropped just like :/resource. An entry without
  // a value gives nothing.
  QByteArray text =
      "game:\n  exe: /x/vt2.exe\n  prefix: ~/Games/veltrane\nwine:\n  prefix: \"/opt/wine prefixes/vt2\"\n"
      "other:\n  prefix: 'quoted'\n  prefix: relative/folder\n  prefix:\n  prefixes: /not/this\n  prefix: ~\n"
      "  prefix: :/resource\n  prefix: ':'\n";
  QBuffer buffer(&text);
  buffer.open(QIODevice::ReadOnly);
  EXPECT_EQ(LutrisPrefixEntries(buffer, "/home/p"),
            (QStringList{"/home/p/Games/veltrane", "/opt/wine prefixes/vt2", "/home/p"}))
      << "relative folders, Qt resource names and other names are not prefixes";
}

// A home folder built in a scratch folder.
class HomeFolder : public ::testing::Test {
 protected:
  // Only joins the paths: nothing has to exist there yet, so it serves for link targets and
  // expected results too.
  QString At(const QString& relative) const { return QDir(home.path()).filePath(relative); }
  // A prefix with a system.reg (and user.reg) holding `system` (and `user`).
  QString Prefix(const QString& relative, const QByteArray& system, const QByteArray& user = kHeader) {
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so do
    // not compile in a function that returns a QString.
    EXPECT_TRUE(QDir().mkpath(At(relative)));
    Write(relative + "/system.reg", system);
    Write(relative + "/user.reg", user);
    // Gives the folder the look of a real prefix. Finding does not hang on it: .wine-pipe and
    // .wine-dangling further down have no drive_c and are still expected in the list.
    QDir().mkpath(At(relative + "/drive_c"));
    return At(relative);
  }
  // Makes the parent folders first, since QFile creates none. A failed ASSERT leaves only this
  // function; the calling test is marked as failed but goes on.
  void Write(const QString& relative, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(At(relative)).path());
    QFile file(At(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    file.write(bytes);
  }
  // GoogleTest makes a new fixture object for each test, so each starts with an empty home, which
  // is deleted with its contents when the test ends.
  QTemporaryDir home;
};

TEST_F(HomeFolder, FindsTheKeyInEveryKindOfPlace) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: Steam's folder is reached through a POSIX symbolic link, and Wine prefixes are looked for on other systems";
#else
  const QByteArray holds = kHeader + kOtherKey + Section(kKey64, kBothValues);
  const QByteArray lacks = kHeader + kOtherKey;
  struct Place {
    QString folder;
    QByteArray system;
    bool listed;
    const char* why;
  } places[] = {
      {".wine", holds, true, "Wine's default prefix"},
      {".wine-veltrane", kHeader + Section(kKey32, kBothValues), true, "a prefix of its own, 32-bit"},
      {".wine-other", lacks, false, "a prefix without the key"},
      {".local/share/wineprefixes/vt2", holds, true, "the wineprefixes folder"},
      {"lutris-elsewhere/vt2", holds, true, "a prefix named by a Lutris game file"},
      {"Games/veltrane", holds, true, "Lutris' games folder"},
      {".local/share/bottles/bottles/Veltrane", holds, true, "Bottles"},
      {".var/app/com.usebottles.bottles/data/bottles/bottles/Vt2", holds, true, "Bottles from Flatpak"},
      {".local/share/Steam/steamapps/compatdata/4711/pfx", holds, true, "Steam's Proton"},
      {".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata/12/pfx", holds, true, "Steam from Flatpak"},
      {".PlayOnLinux/wineprefix/Veltrane", holds, true, "PlayOnLinux"},
      {"Documents/my-prefix", holds, false, "a folder in no usual place"},
  };
  for (const Place& place : places) Prefix(place.folder, place.system);
  // lutris-elsewhere is no usual place, so this file is the only way to that prefix. Its "~" must
  // be resolved against the home handed to the finder, not that of the user who runs the tests.
  Write(".config/lutris/games/veltrane-1700000000.yml", "game:\n  prefix: ~/lutris-elsewhere/vt2\n");
  // ~/.steam/steam is a link to Steam's folder: its prefixes are the same ones.
  QDir().mkpath(At(".steam"));
  // The first argument is the target and the second the link's own name. The Proton prefix under
  // .local/share/Steam can now be reached by two paths but must be listed once, under the path
  // without the link.
  ASSERT_TRUE(QFile::link(At(".local/share/Steam"), At(".steam/steam")));

  // The lists are compared in order, so the rows of `places` also fix the order in which the
  // finder reports its places. Moving a row changes what is expected.
  QStringList expected;
  for (const Place& place : places)
    if (place.listed) expected.append(At(place.folder));
  EXPECT_EQ(WinePrefixesHoldingKey(home.path(), kRetailKey), expected);

  // The scan also lists prefixes that lack the key, with hasKey false, while
  // WinePrefixesHoldingKey leaves them out. So .wine-other must turn up here, and
  // Documents/my-prefix must not, although it holds the key.
  const QList<WinePrefixFound> all = ScanWinePrefixes(home.path(), kRetailKey);
  for (const Place& place : places) {
    const auto found = std::find_if(all.begin(), all.end(), [&](const WinePrefixFound& f) { return f.path == At(place.folder); });
    const bool usualPlace = place.folder != "Documents/my-prefix";
    EXPECT_EQ(found != all.end(), usualPlace) << place.why;
    if (found != all.end()) {
      EXPECT_EQ(found->scan.hasKey, place.listed) << place.why;
    }
  }
#endif
}

TEST_F(HomeFolder, TheUsersOwnKeyIsReadFromUserReg) {
  // The section is named kKey32, which is also one of the names looked for with the retail key.
  // Only the choice of file tells the two apart: the retail search reads system.reg, which has
  // just the header here, and must find nothing.
  Prefix(".wine", kHeader, kHeader + Section(kKey32, "\"DataPSX\"=hex:0a\n"));
  EXPECT_EQ(WinePrefixesHoldingKey(home.path(), kExtremeKey), QStringList{At(".wine")});
  EXPECT_TRUE(WinePrefixesHoldingKey(home.path(), kRetailKey).isEmpty());
}

TEST_F(HomeFolder, RegistryFilesThatCannotBeReadAreSkipped) {
#ifdef _WIN32
  // The body has to stay in the #else branch: mkfifo, chmod and geteuid come from headers that are
  // not included on Windows, so a skip alone would not let it compile.
  GTEST_SKIP() << "not on Windows: unreadable registry files are made with a named pipe, a dangling symbolic link and POSIX modes";
#else
  const QByteArray holds = kHeader + Section(kKey64, kBothValues);
  Prefix(".wine", holds);
  // A folder where the registry file should be.
  QDir().mkpath(At(".wine-folder/system.reg"));
  // A pipe: opening it would wait for a writer for ever.
  QDir().mkpath(At(".wine-pipe"));
  ASSERT_EQ(mkfifo(At(".wine-pipe/system.reg").toLocal8Bit().constData(), 0600), 0);
  // A link to nowhere.
  QDir().mkpath(At(".wine-dangling"));
  ASSERT_TRUE(QFile::link(At("nowhere/system.reg"), At(".wine-dangling/system.reg")));
  // A file its owner may not read (the superuser reads it all the same).
  Prefix(".wine-locked", holds);
  // The mode is taken away only after Prefix has written the file, which could not be opened for
  // writing otherwise.
  ASSERT_EQ(chmod(At(".wine-locked/system.reg").toLocal8Bit().constData(), 0), 0);
  const bool lockedReadable = geteuid() == 0;

  // A prefix whose registry file cannot be read is still listed, with `readable` false; only
  // WinePrefixesHoldingKey drops it.
  const QList<WinePrefixFound> all = ScanWinePrefixes(home.path(), kRetailKey);
  QStringList unreadable;
  for (const WinePrefixFound& found : all)
    if (!found.scan.readable) unreadable.append(QFileInfo(found.path).fileName());
  QStringList expected{".wine-dangling", ".wine-folder", ".wine-pipe"};
  // The finder's order is by name here, so .wine-locked belongs between .wine-folder and
  // .wine-pipe, at index 2. For the superuser the file is readable and moves to the list of
  // prefixes holding the key instead.
  if (!lockedReadable) expected.insert(2, ".wine-locked");
  EXPECT_EQ(unreadable, expected);
  QStringList holding{At(".wine")};
  if (lockedReadable) holding.append(At(".wine-locked"));
  EXPECT_EQ(WinePrefixesHoldingKey(home.path(), kRetailKey), holding);
#endif
}

TEST_F(HomeFolder, HugeRegistryFiles) {
  // Tens of megabytes of other keys with the game's key last, as in a prefix with much installed.
  QByteArray many;
  const QByteArray value = "\"Data\"=hex:" + QByteArray("00,").repeated(24) + "00\n";
  // The size so far serves as the key's number, which keeps the names different because it grows
  // with each section. At up to 140 bytes a section this makes about 180,000 of them.
  while (many.size() < 24 * 1024 * 1024)
    many += Section("Software\\\\Classes\\\\K" + QByteArray::number(many.size()), value);
  Prefix(".wine-huge", kHeader + many + Section(kKey64, kBothValues));
  // One line of 24 megabytes, and the key after it.
  Prefix(".wine-one-line", kHeader + QByteArray(24 * 1024 * 1024, 'x') + "\n" + Section(kKey64, "\"DataPC\"=hex:00\n"));
  // The key's name at the start of a line longer than what is looked at.
  Prefix(".wine-long-key", kHeader + "[" + kKey64 + "] " + QByteArray(4 * kRegistryLineKept, '7') + "\n" + kBothValues);
  // The key's name beyond the part of a long line that is looked at.
  Prefix(".wine-late-key", kHeader + QByteArray(2 * kRegistryLineKept, ' ') + "[" + kKey64 + "]\n" + kBothValues);

  QMap<QString, RegistryFileScan> scans;
  for (const WinePrefixFound& found : ScanWinePrefixes(home.path(), kRetailKey))
    scans.insert(QFileInfo(found.path).fileName(), found.scan);
  // Must come before the lookups: operator[] of a QMap adds an empty scan for a name it does not
  // know, and the EXPECT_FALSE on .wine-late-key would then pass without that prefix ever having
  // been listed.
  ASSERT_EQ(scans.size(), 4);
  EXPECT_TRUE(scans[".wine-huge"].hasSaveGame && scans[".wine-huge"].hasOptions) << "the key after 24 MB";
  EXPECT_TRUE(scans[".wine-one-line"].hasKey && scans[".wine-one-line"].hasOptions) << "the key after a 24 MB line";
  EXPECT_TRUE(scans[".wine-long-key"].hasKey && scans[".wine-long-key"].hasSaveGame)
      << "a key line longer than what is looked at";
  // The blanks before the bracket are exactly twice kRegistryLineKept. A reader that cut long
  // lines into pieces of that length and took each piece for a new line would see the bracket at
  // the start of one and wrongly report the key.
  EXPECT_FALSE(scans[".wine-late-key"].hasKey) << "a bracket in the middle of a line starts no key";
}

// Files that are no regular files of a sane size, wherever the finder reads: it never waits on
// them and never reads them without end.
TEST_F(HomeFolder, PipesDevicesAndEndlessFilesAreNeverReadIntoForever) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: the endless files are a named pipe, /dev/zero and /proc/self/pagemap";
#else
  const QByteArray holds = kHeader + Section(kKey64, kBothValues);
  Prefix(".wine", holds);
  // Lutris game files: a pipe (opening it would wait for a writer), a link to /dev/zero (endless
  // zeros without a line end), and a link to an endless file that says it is empty.
  QDir().mkpath(At(".config/lutris/games"));
  ASSERT_EQ(mkfifo(At(".config/lutris/games/pipe.yml").toLocal8Bit().constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", At(".config/lutris/games/zero.yml")));
  ASSERT_TRUE(QFile::link("/proc/self/pagemap", At(".config/lutris/games/pagemap.yml")));
  // Names a prefix outside the usual places, so it is found only if the bad files beside this one
  // do not end the reading of the folder.
  Write(".config/lutris/games/good.yml", "game:\n  prefix: " + At("lutris/vt2").toUtf8() + "\n");
  Prefix("lutris/vt2", holds);
  // Registry files: a link to /dev/zero, to /proc/self/pagemap, and a sparse file larger than any
  // registry (it would take a minute to read through).
  QDir().mkpath(At(".wine-zero"));
  ASSERT_TRUE(QFile::link("/dev/zero", At(".wine-zero/system.reg")));
  QDir().mkpath(At(".wine-pagemap"));
  ASSERT_TRUE(QFile::link("/proc/self/pagemap", At(".wine-pagemap/system.reg")));
  QDir().mkpath(At(".wine-sparse"));
  {
    // The inner block closes the file before the search starts. resize() sets the length to 2 GiB
    // without writing data, so a file system with sparse files spends next to no space on it.
    QFile sparse(At(".wine-sparse/system.reg"));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    ASSERT_TRUE(sparse.resize(2LL * 1024 * 1024 * 1024));
  }
  // Steam's library list as a pipe.
  QDir().mkpath(At(".local/share/Steam/steamapps"));
  // The library list is read on the way to Steam's prefixes, so a plain open of this pipe would
  // hang the whole search, not just one prefix.
  ASSERT_EQ(mkfifo(At(".local/share/Steam/steamapps/libraryfolders.vdf").toLocal8Bit().constData(), 0600), 0);

  QElapsedTimer timer;
  timer.start();
  const QList<WinePrefixFound> all = ScanWinePrefixes(home.path(), kRetailKey);
  // The two seconds on top of the budget are slack for a slow machine and for work already begun
  // when the time runs out.
  EXPECT_LT(timer.elapsed(), kPrefixSearchBudgetMs + 2000) << "the search ends";
  QMap<QString, RegistryFileScan> scans;
  for (const WinePrefixFound& found : all) scans.insert(QFileInfo(found.path).fileName(), found.scan);
  EXPECT_TRUE(scans[".wine"].hasKey);
  EXPECT_TRUE(scans["vt2"].hasKey) << "the good game file is read";
  for (const char* endless : {".wine-zero", ".wine-sparse"}) {
    // Checked first, because the lookup below would add an empty scan for a missing name and hide
    // that the prefix was not listed.
    ASSERT_TRUE(scans.contains(endless)) << endless;
    EXPECT_FALSE(scans[endless].readable) << endless << ": no regular file of a sane size";
  }
  ASSERT_TRUE(scans.contains(".wine-pagemap"));
  // The size reported for this file cannot be relied on, so the limit has to hold for the bytes
  // really read. Whether the scan calls the file readable is left open.
  EXPECT_LE(scans[".wine-pagemap"].bytesRead, kRegistryFileLimit) << "a file that says it is empty is read no further";
  EXPECT_FALSE(scans[".wine-pagemap"].hasKey);
#endif
}

TEST_F(HomeFolder, TheSearchStopsAtItsTimeBudget) {
  const QByteArray holds = kHeader + Section(kKey64, kBothValues);
  // The number is padded to two digits, giving .wine-00 to .wine-29.
  for (int i = 0; i < 30; ++i) Prefix(QStringLiteral(".wine-%1").arg(i, 2, 10, QChar('0')), holds);
  // With a minute to spend all 30 are found, which shows that it is the budget, and not the
  // folders, that cuts the next search short.
  EXPECT_EQ(ScanWinePrefixes(home.path(), kRetailKey, 60000).size(), 30);
  QElapsedTimer timer;
  timer.start();
  // With no time at all the finder may list prefixes or return nothing; both pass. What it may not
  // do is report one as read.
  const QList<WinePrefixFound> none = ScanWinePrefixes(home.path(), kRetailKey, 0);
  EXPECT_LT(timer.elapsed(), 1000);
  for (const WinePrefixFound& found : none) EXPECT_FALSE(found.scan.readable) << found.path.toStdString();
}

TEST(SteamLibraries, EveryLibraryTheListNames) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: Steam keeps Wine prefixes (Proton's) only on other systems, with paths of theirs";
#else
  struct Case {
    const char* what;
    QByteArray vdf;
    QStringList folders;
  } cases[] = {
      {"the newer form",
       "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/anna/.local/share/Steam\"\n\t\t\"apps\"\n\t\t{\n"
       "\t\t\t\"228980\"\t\t\"123\"\n\t\t}\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/games/SteamLibrary\"\n"
       "\t\t\"label\"\t\t\"\"\n\t}\n}\n",
       {"/home/anna/.local/share/Steam", "/mnt/games/SteamLibrary"}},
      {"the older form", "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n\t\"1\"\t\t\"/media/disk/Steam\"\n}\n",
       {"/media/disk/Steam"}},
      {"escapes and comments", "// made by Steam\n\"libraryfolders\" { \"1\" { \"PATH\" \"/mnt/a \\\"b\\\"\\\\c\" } }",
       {"/mnt/a \"b\"\\c"}},
      {"relative paths and cut text", "\"libraryfolders\" { \"1\" { \"path\" \"games\" } \"2\" { \"path\" \"/mnt/c", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SteamLibraryFolders(c.vdf), c.folders) << c.what;
#endif
}

TEST_F(HomeFolder, GamesInASecondSteamLibraryAreFound) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: Steam keeps Wine prefixes (Proton's) only on other systems, with paths of theirs";
#else
  const QByteArray holds = kHeader + Section(kKey64, kBothValues);
  // disk2 is no usual place, so the prefix can only be found through the library list written
  // below.
  const QString library = At("disk2/SteamLibrary");
  Prefix("disk2/SteamLibrary/steamapps/compatdata/4711/pfx", holds);
  Write(".local/share/Steam/steamapps/libraryfolders.vdf",
        "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + At(".local/share/Steam").toUtf8() +
            "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + library.toUtf8() + "\"\n\t}\n}\n");
  // The list also names Steam's own folder, which has no compatdata here; it must add no entry and
  // cause no failure.
  EXPECT_EQ(WinePrefixesHoldingKey(home.path(), kRetailKey), QStringList{library + "/steamapps/compatdata/4711/pfx"});
#endif
}

}  // namespace
}  // namespace vt2
