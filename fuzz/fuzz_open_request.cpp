// Any bytes as what a second start sends the running window: reading them must never crash, must
// give a whole request only for well-formed text within the limits, and every request the window
// sends must read back as the same files, however the bytes arrive.
#include <QByteArray>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/OpenRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const vt2::OpenRequestParse parse = vt2::ParseOpenRequest(bytes);
  if (parse.state != vt2::OpenRequestState::Complete && !parse.files.isEmpty()) std::abort();
  if (parse.files.size() > vt2::kMaxOpenRequestFiles) std::abort();
  if (parse.state == vt2::OpenRequestState::Complete) {
    // A request read whole is one the window could have sent.
    if (vt2::ParseOpenRequest(vt2::EncodeOpenRequest(parse.files)).files != parse.files) std::abort();
  }
  // The input's lines as file names: sent and read back, in two pieces.
  QStringList files;
  for (const QByteArray& line : bytes.split('\n'))
    if (files.size() < vt2::kMaxOpenRequestFiles) files.append(QStringLiteral("/") + QString::fromUtf8(line).replace(QChar(u'\0'), u'_'));
  const QByteArray request = vt2::EncodeOpenRequest(files);
  if (request.size() <= vt2::kMaxOpenRequestSize) {
    const qsizetype cut = request.size() / 2;
    if (vt2::ParseOpenRequest(request.left(cut)).state != vt2::OpenRequestState::Incomplete) std::abort();
    const vt2::OpenRequestParse whole = vt2::ParseOpenRequest(request);
    QStringList expected;
    for (const QString& file : files) expected.append(QString::fromUtf8(file.toUtf8()));
    if (whole.state != vt2::OpenRequestState::Complete || whole.files != expected) std::abort();
  }
  return 0;
}
