// The About window: title, version, description and the painted logo.
#include "ui/windows/AboutWindow.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHash>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "app/Version.h"
#include "ui/port/DialogHelpKeys.h"
#include "ui/port/QtDialogPort.h"

namespace vt2 {

namespace {

// Paints the program's logo and icon in code, composes the title and description, and shows them
// in a modal dialog. PaintRacingLines serves both pictures: Vt2Logo calls it once on a fixed
// canvas, while the icon engine calls it for each size it has to paint and keeps the result. The
// dialog's constructor gathers the texts and the logo into its widgets, and ShowModal runs one
// such dialog from creation to closing. Text held as string views is converted with its length,
// since a view need not end in a null character.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The motif of logo and icon: two racing lines, one red and one blue, that run into one.
void PaintRacingLines(QPainter& painter, const QRectF& area, qreal width) {
  const qreal left = area.left();
  const qreal right = area.right();
  const qreal top = area.top();
  const qreal bottom = area.bottom();
  const qreal middle = (top + bottom) / 2;
  // The lines meet at 62% of the width: for the logo's area (left 14, width 222) that is x =
  // 151.64, at the middle height of 134.
  const qreal join = left + area.width() * 0.62;

  QPainterPath red;
  red.moveTo(left, top + area.height() * 0.12);
  // The second control point lies at the same height as the end point, so the curve reaches the
  // join level and runs into the straight piece without a kink. The blue curve mirrors this from
  // below.
  red.cubicTo(left + area.width() * 0.35, top, left + area.width() * 0.30, middle, join, middle);
  QPainterPath blue;
  blue.moveTo(left, bottom - area.height() * 0.12);
  blue.cubicTo(left + area.width() * 0.35, bottom, left + area.width() * 0.30, middle, join, middle);
  QPainterPath mixed;
  mixed.moveTo(join, middle);
  mixed.lineTo(right, middle);

  // Without this a brush set by the caller would fill the open curves as if they were closed
  // shapes.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(220, 40, 40), width, Qt::SolidLine, Qt::RoundCap));
  painter.drawPath(red);
  painter.setPen(QPen(QColor(40, 90, 230), width, Qt::SolidLine, Qt::RoundCap));
  painter.drawPath(blue);
  // Drawn last and wider, so that it covers the round ends of the red and blue lines at the join:
  // width 9 gives 11.7 here.
  painter.setPen(QPen(QColor(250, 200, 40), width * 1.3, Qt::SolidLine, Qt::RoundCap));
  painter.drawPath(mixed);
}

}  // namespace

QString ProgramTitleWithVersion() {
  return FromView(kProgramTitle) + QStringLiteral(" v") + QString::number(kVersionMajor) + QLatin1Char('.') +
         QString::number(kVersionMinor) + QLatin1Char('.') + QString::number(kVersionRevision);
}

QString BuiltInHomePage() { return FromView(kHomePageAddress); }

QString AboutText(const QString& homePage) {
  const QStringList lines = {
      QStringLiteral("This program pretend to be Veltrane save game editor."),
      QStringLiteral("Present version can load/display/edit/mix/save records from Vt2."),
      QStringLiteral("Also contains binary editor (expert tab)."),
      QString(),
      QStringLiteral("WARNING: IF YOU ARE NOT SURE WHAT YOU DOING, BETTER LEAVE EXPERT TAB WITHOUT ANY CHANGES. "
                     "YOU HAS BEEN WARNED!"),
      QString(),
      QStringLiteral("Why Mixer?"),
      QStringLiteral("Because I played Vt2 on my machine at the same time as my friends play on his own, when we "
                     "meet, we must search who is better on which track. Then we must play again to gain our record "
                     "on other machine. Usually we are better (or worse) than before..."),
      QString(),
      QStringLiteral("There is a racing game on a games console that can mix the records of two memory cards into "
                     "one."),
      QStringLiteral("So I made the same feature for Vt2, after finding where the game saves its save game data and "
                     "working out how that data is stored."),
      QString(),
      QStringLiteral("For more information look included help file."),
  };
  QString text;
  // The last line gets its CR LF too, so both pairs put before the address become blank lines.
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  // The address, set apart by two blank lines, only where the build names one.
  if (!homePage.isEmpty()) text += QStringLiteral("\r\n\r\n") + homePage + QStringLiteral("\r\n");
  return text;
}

QPixmap Vt2Logo() {
  // A new pixmap has undefined contents; the gradient below covers all of it before anything else
  // is drawn.
  QPixmap logo(250, 210);
  QPainter painter(&logo);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, 210);
  sky.setColorAt(0.0, QColor(18, 28, 66));
  sky.setColorAt(1.0, QColor(6, 10, 24));
  painter.fillRect(logo.rect(), sky);

  // A chequered finish strip along the bottom edge.
  const int cell = 10;
  for (int row = 0; row < 2; ++row) {
    // 25 cells of 10 pixels fill the width of 250, and two rows from y = 190 end at the bottom
    // edge, 210. A change of the logo's size must be carried through here.
    for (int column = 0; column < 25; ++column) {
      const QColor colour = (row + column) % 2 == 0 ? QColor(235, 235, 235) : QColor(25, 25, 25);
      painter.fillRect(column * cell, 190 + row * cell, cell, cell, colour);
    }
  }

  PaintRacingLines(painter, QRectF(14, 92, 222, 84), 9);

  QFont big(QStringLiteral("Sans Serif"));
  // Sized in pixels, not points, so the lettering keeps its proportion to the fixed canvas
  // whatever the screen's resolution.
  big.setPixelSize(64);
  big.setBold(true);
  big.setItalic(true);
  painter.setFont(big);
  painter.setPen(QColor(250, 200, 40));
  painter.drawText(QRect(0, 6, 250, 74), Qt::AlignCenter, QStringLiteral("Vt2"));

  QFont small(QStringLiteral("Sans Serif"));
  small.setPixelSize(18);
  small.setBold(true);
  small.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  painter.setFont(small);
  painter.setPen(QColor(230, 235, 250));
  painter.drawText(QRect(0, 70, 250, 24), Qt::AlignCenter, QStringLiteral("SAVE MIXER"));
  // Ended by hand: the painter would otherwise still be active on the pixmap while it is being
  // returned.
  painter.end();
  return logo;
}

namespace {

// The program's icon, painted at a size only when that size is first asked for: most runs never
// need more than one size, and the window shows sooner.
class LogoIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // A request above the largest painted size is stretched here: for 100 x 100, pixmap() gives 64
    // x 64 and drawPixmap enlarges it to the rectangle.
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int side = BestSide(size);
    QPixmap result = Painted(side);
    // Only shrinks: a request for 40 takes the 48 picture and scales it down, while one for 100
    // gets the 64 picture as it is.
    if (side > std::min(size.width(), size.height()))
      result = result.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Disabled and other special looks come from the application's style, which needs an
    // application object. They are derived anew on each call; the cache holds just the normal
    // picture.
    if (mode != QIcon::Normal && qApp != nullptr) {
      QStyleOption option;
      option.palette = QApplication::palette();
      result = QApplication::style()->generatedIconPixmap(mode, result, &option);
    }
    (void)state;
    return result;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    // Must agree with what pixmap() delivers for square requests: 40 gives 40, 100 gives 64.
    const int side = std::min(BestSide(size), std::min(size.width(), size.height()));
    return {side, side};
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int side : kSides) sizes.append(QSize(side, side));
    return sizes;
  }
  // The copy takes the sizes painted so far along; Qt's implicit sharing makes this cheap, and
  // afterwards each engine fills its own cache.
  QIconEngine* clone() const override { return new LogoIconEngine(*this); }
  QString key() const override { return QStringLiteral("Vt2LogoIcon"); }

 private:
  // Must stay in ascending order: BestSide takes the first entry that is large enough and falls
  // back on the last.
  static constexpr int kSides[] = {16, 32, 48, 64};

  // The smallest painted size that covers the request, or the largest.
  static int BestSide(const QSize& size) {
    // The shorter edge decides, so a 40 x 20 request looks for 20 and gets 32.
    const int wanted = std::min(size.width(), size.height());
    for (const int side : kSides)
      if (side >= wanted) return side;
    return kSides[std::size(kSides) - 1];
  }
  QPixmap Painted(int side) {
    auto found = m_painted.constFind(side);
    if (found != m_painted.constEnd()) return found.value();
    QPixmap pixmap(side, side);
    pixmap.fill(QColor(18, 28, 66));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Margin and line width grow with the side: 16 gives a margin of 2 and an area of 12 x 12, 64
    // gives 8 and 48 x 48.
    const qreal margin = side / 8.0;
    PaintRacingLines(painter, QRectF(margin, margin, side - 2 * margin, side - 2 * margin), side / 7.0);
    painter.end();
    // Stored after the painter has ended, so the shared copy in the cache is complete.
    m_painted.insert(side, pixmap);
    return pixmap;
  }

  // Keyed by side in pixels; as Painted is called with BestSide's results alone, it holds at most
  // one entry per value of kSides.
  QHash<int, QPixmap> m_painted;
};

}  // namespace

// The QIcon takes ownership of the engine; nothing is painted yet.
QIcon Vt2Icon() { return QIcon(new LogoIconEngine); }

frmAbout::frmAbout(QWidget* parent, const QString& homePage) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  if (parent != nullptr) setWindowIcon(parent->windowIcon());
  setWindowTitle(QStringLiteral("About ") + ProgramTitleWithVersion());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  m_picVt2SaveMixer = new QLabel(this);
  m_picVt2SaveMixer->setObjectName(QStringLiteral("picVt2SaveMixer"));
  m_picVt2SaveMixer->setPixmap(Vt2Logo());
  // Equal to the size of Vt2Logo's pixmap, so the picture is neither cut nor padded.
  m_picVt2SaveMixer->setFixedSize(250, 210);

  m_lblAbout = new QLabel(ProgramTitleWithVersion() + QStringLiteral(" - records mixer and save game editor for Vt2"),
                          this);
  m_lblAbout->setObjectName(QStringLiteral("lblAbout"));
  QFont titleFont = m_lblAbout->font();
  titleFont.setBold(true);
  m_lblAbout->setFont(titleFont);
  m_lblAbout->setWordWrap(true);

  m_txtAbout = new QPlainTextEdit(this);
  m_txtAbout->setObjectName(QStringLiteral("txtAbout"));
  m_txtAbout->setReadOnly(true);
  m_txtAbout->setPlainText(ToDisplayText(AboutText(homePage)));
  m_txtAbout->setMinimumSize(420, 210);

  m_cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
  m_cmdClose->setDefault(true);
  connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);

  // The inner layouts are made without a parent; adding them to the root layout hands over their
  // ownership. The stretch factors give extra room to the text box, while the logo stays at the
  // top left.
  auto* text = new QVBoxLayout;
  text->addWidget(m_lblAbout);
  text->addWidget(m_txtAbout, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(m_picVt2SaveMixer, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_cmdClose);
  auto* root = new QVBoxLayout(this);
  root->addLayout(top, 1);
  root->addLayout(buttons);
  // Escape closes the window: QDialog rejects on Escape and swallows the key.
}

void frmAbout::ShowModal(QWidget* parent, const QString& homePage) {
  // Lives on the stack, so its child widgets go with it once exec() returns. The result is
  // dropped, as closing is the sole outcome.
  frmAbout about(parent, homePage);
  about.exec();
}

// Keys the focused child leaves unhandled arrive here. Those that are not taken for help must go
// on to QDialog, or Escape and Enter would stop working.
void frmAbout::keyPressEvent(QKeyEvent* event) {
  if (HandleDialogF1(this, event->key())) return;  // F1: the help window over this one
  QDialog::keyPressEvent(event);
}

}  // namespace vt2
