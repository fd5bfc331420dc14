#pragma once
// Files named on the command line, as the desktop's "Open With" passes them: opened at start-up as
// the Load command opens a file chosen in its Open dialog ("All supported"), with the same
// messages. The first save game goes into Save Game 1, the second into Save Game 2 (where the
// automatic mix then makes the Mixed Save Game, if it is on), an options file into Game Options.
// A file that cannot be loaded is reported as Load reports it and leaves its slot free for the
// next file of its kind; a file for which no slot is left is reported as not opened.
#include <QString>
#include <QStringList>
#include <functional>

#include "app/AppState.h"
#include "app/DialogPort.h"
#include "app/LoadCommand.h"

namespace vt2 {

enum class DataFileKind { SaveGame, Options };

// What a file holds, judged as Load judges it: the options block's size (5888 bytes) or registry
// text with the options value ("DataPC") and no save game value is an options file; anything else
// is taken for a save game, so that a file that is neither gets the message Load gives on a save
// game slot. A registry export of the game's whole key holds both values and counts as a save game.
DataFileKind KindOfDataFile(const QString& path);

// "Save Game 1 and 2 already hold files - not opened!" or "Game Options already holds a file - not
// opened!", with the file on a second line in brackets; title "WARNING", information icon, OK.
Message FileNotOpenedMessage(DataFileKind kind, const QString& path);

// A file named at start-up that was not opened, and why (the first line of the message it got).
struct NotOpenedFile {
  QString path;
  QString why;
  bool operator==(const NotOpenedFile&) const = default;
};
// "3 of 300 files not opened:" and one line per file "<file> - <why>" (the first 20, then "... and
// N more"); title "WARNING", information icon, OK.
Message FilesNotOpenedMessage(const QList<NotOpenedFile>& notOpened, qsizetype fileCount);

// Makes `slot` the shown slot with the file source chosen, as the user would before Load.
using FileSlotSelector = std::function<void(int slot)>;

// Opens `files` in order, each into the slot its kind takes next (see above). With several files,
// the messages of the files that were not opened come as one list at the end
// (FilesNotOpenedMessage); questions are asked as they come. With `keepLoadedSlots` (files handed
// to a window that is running already) a slot that holds data counts as taken, so that nothing the
// user has loaded is replaced.
void OpenFileArguments(AppState& state, DialogPort& port, LoadHooks& hooks, const QStringList& files,
                       const FileSlotSelector& selectSlot, bool keepLoadedSlots = false);

}  // namespace vt2
