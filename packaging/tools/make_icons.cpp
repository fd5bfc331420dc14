// Writes the program's own icon (the one its windows show) as PNG files for the hicolor icon
// theme: <out>/hicolor/<n>x<n>/apps/<name>.png for each size given; or, with --ico, one Windows
// icon file holding a PNG picture of each size (the form Windows takes since Vista). Run at build
// time, offscreen.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QtEndian>
#include <cstdio>

#include "ui/windows/AboutWindow.h"

namespace {

QPixmap IconPixmap(const QIcon& icon, int size) {
  QPixmap pixmap = icon.pixmap(QSize(size, size));
  if (pixmap.size() != QSize(size, size)) pixmap = pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return pixmap;
}

void AppendLe16(QByteArray& out, int value) {
  char bytes[2];
  qToLittleEndian<quint16>(static_cast<quint16>(value), bytes);
  out.append(bytes, 2);
}
void AppendLe32(QByteArray& out, qsizetype value) {
  char bytes[4];
  qToLittleEndian<quint32>(static_cast<quint32>(value), bytes);
  out.append(bytes, 4);
}

// An icon file: a 6-byte header, a 16-byte entry per picture, then the pictures as PNG data.
bool WriteIco(const QIcon& icon, const QString& path, const QStringList& sizes) {
  QList<QByteArray> pictures;
  for (const QString& sizeText : sizes) {
    const int size = sizeText.toInt();
    if (size < 1 || size > 256) return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!IconPixmap(icon, size).save(&buffer, "PNG")) return false;
    pictures.append(png);
  }
  QByteArray out;
  AppendLe16(out, 0);  // reserved
  AppendLe16(out, 1);  // an icon, not a cursor
  AppendLe16(out, static_cast<int>(pictures.size()));
  qsizetype offset = 6 + 16 * pictures.size();
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    const int size = sizes[i].toInt();
    out.append(static_cast<char>(size == 256 ? 0 : size));  // 0 stands for 256
    out.append(static_cast<char>(size == 256 ? 0 : size));
    out.append('\0');  // no palette
    out.append('\0');  // reserved
    AppendLe16(out, 1);   // colour planes
    AppendLe16(out, 32);  // bits per pixel
    AppendLe32(out, pictures[i].size());
    AppendLe32(out, offset);
    offset += pictures[i].size();
  }
  for (const QByteArray& png : pictures) out.append(png);
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.flush();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments().mid(1);
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: make_icons OUTDIR NAME SIZE...\n       make_icons --ico FILE SIZE...\n");
    return 2;
  }
  const QIcon icon = vt2::Vt2Icon();
  if (args[0] == QStringLiteral("--ico")) {
    if (!WriteIco(icon, args[1], args.mid(2))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(args[1]));
      return 1;
    }
    return 0;
  }
  for (const QString& sizeText : args.mid(2)) {
    const int size = sizeText.toInt();
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(args[0]).arg(size);
    const QPixmap pixmap = IconPixmap(icon, size);
    if (!QDir().mkpath(folder) || !pixmap.save(folder + u'/' + args[1] + QStringLiteral(".png"))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
