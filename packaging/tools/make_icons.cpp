// Writes the program's own icon (the one its windows show) as PNG files for the hicolor icon
// theme: <out>/hicolor/<n>x<n>/apps/<name>.png for each size given. Run at build time, offscreen.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

#include "ui/windows/AboutWindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments().mid(1);
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: make_icons OUTDIR NAME SIZE...\n");
    return 2;
  }
  const QIcon icon = vt2::Vt2Icon();
  for (const QString& sizeText : args.mid(2)) {
    const int size = sizeText.toInt();
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(args[0]).arg(size);
    QPixmap pixmap = icon.pixmap(QSize(size, size));
    if (pixmap.size() != QSize(size, size)) pixmap = pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!QDir().mkpath(folder) || !pixmap.save(folder + u'/' + args[1] + QStringLiteral(".png"))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
