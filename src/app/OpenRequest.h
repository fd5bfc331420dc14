#pragma once
// What a second start of the window tells the one already running: the files named on its command
// line, to be opened there as that window's own file arguments (an empty list: just come to the
// front). The request travels over a local socket as text:
//
//   vt2-open            the first line
//   /home/anna/a%20b.reg  one line per file, its full path in UTF-8, percent-encoded
//   (empty line)        the end
//
// The running window reads what arrives and acts only on a whole, well-formed request within the
// limits below; anything else is dropped.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "storage/Platform.h"

namespace vt2 {

inline constexpr qsizetype kMaxOpenRequestSize = 256 * 1024;
inline constexpr qsizetype kMaxOpenRequestFiles = 64;

// The request for `files` (full paths).
QByteArray EncodeOpenRequest(const QStringList& files);

enum class OpenRequestState { Incomplete, Complete, Invalid };

struct OpenRequestParse {
  OpenRequestState state = OpenRequestState::Incomplete;
  QStringList files;  // Complete: the files, in order
};

// Reads the bytes received so far. Incomplete: wait for more (within kMaxOpenRequestSize);
// Invalid: a wrong first line, a file that is no full path, too many files or too many bytes.
OpenRequestParse ParseOpenRequest(const QByteArray& received);

// What the running window answers once it has taken a whole request; a second start that gets no
// answer opens a window of its own, so that no file named is lost.
inline constexpr char kOpenRequestAnswer[] = "vt2-opened\n";

// The name of the running window's local socket: one window per user, and one per home folder, so
// that tests with homes of their own never meet. Outside Windows a full path in `runtimeFolder`,
// the user's own runtime folder (XDG_RUNTIME_DIR, mode 0700), where no other user can put a socket
// in its place; empty when there is none (then every start opens a window of its own). On Windows
// a pipe name from `userName` (its letters and digits) and a digest of `homeFolder`; the server
// lets only this user connect.
QString OpenRequestServerName(Platform platform, const QString& userName, const QString& runtimeFolder,
                              const QString& homeFolder);

}  // namespace vt2
