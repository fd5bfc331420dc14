// The command-line help window, which also shows the "ASCII Table" help.
#include "ui/windows/CmdLnHelpWindow.h"

#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <cmath>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "app/CommandLine.h"
#include "texts/TextLines.h"
#include "ui/common/FitToFonts.h"
#include "ui/port/DialogHelpKeys.h"

namespace vt2 {

namespace {

// The placement rules count in twips on the window's outer size, frame and caption included.
// These allowances stand for that frame so the rules work on the client area Qt gives us.
constexpr int kFrameWidthTwips = 120;   // left and right border
constexpr int kFrameHeightTwips = 450;  // caption bar and borders

constexpr int kMinWindowWidthTwips = 1740;   // where the text box and the button reach their minima
constexpr int kMinWindowHeightTwips = 1515;

constexpr int kTextLeftTwips = 120;
constexpr int kTextTopTwips = 60;
constexpr int kTextWidthLessTwips = 360;
constexpr int kTextHeightLessTwips = 945;
constexpr int kMinTextWidthTwips = 1380;
constexpr int kMinTextHeightTwips = 570;

constexpr int kButtonWidthTwips = 1455;
constexpr int kButtonHeightTwips = 375;
constexpr int kButtonLeftLessTwips = 785;  // from half the window's width
constexpr int kButtonTopLessTwips = 870;   // from the window's height
constexpr int kMinButtonLeftTwips = 85;
constexpr int kMinButtonTopTwips = 705;

constexpr int Px(int twips) { return (twips + frmCmdLnHlp::kTwipsPerPixel / 2) / frmCmdLnHlp::kTwipsPerPixel; }

QFont HelpFont() { return FixedPitchFont(QStringLiteral("Courier New")); }

void ShowModal(QWidget* parent, const QString& caption, const QString& text) {
  frmCmdLnHlp window(parent);
  window.SetHelp(caption, text);
  window.exec();
}

}  // namespace

frmCmdLnHlp::frmCmdLnHlp(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCmdLnHlp"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setSizeGripEnabled(true);
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
  setWindowTitle(kCommandLineHelpCaption);

  m_txtCmdLnHlp = new QPlainTextEdit(this);
  m_txtCmdLnHlp->setObjectName(QStringLiteral("txtCmdLnHlp"));
  m_txtCmdLnHlp->setReadOnly(true);
  // Tables line up in columns; long lines scroll rather than wrap.
  m_txtCmdLnHlp->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_txtCmdLnHlp->setFont(HelpFont());
  m_txtCmdLnHlp->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
  m_cmdOK->setDefault(true);
  connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);

  // The window sees keys before its controls.
  m_txtCmdLnHlp->installEventFilter(this);
  m_cmdOK->installEventFilter(this);

  setMinimumSize(Px(kMinWindowWidthTwips - kFrameWidthTwips), Px(kMinWindowHeightTwips - kFrameHeightTwips));
  resize(Px(kClientWidthTwips), Px(kClientHeightTwips));
  PlaceControls();
  SetHelp(kCommandLineHelpCaption, CommandLineHelpText());
}

void frmCmdLnHlp::SetHelp(const QString& caption, const QString& text) {
  setWindowTitle(caption);
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  m_txtCmdLnHlp->setPlainText(shown);
  if (!isVisible()) FitLongestLine();
}

void frmCmdLnHlp::FitLongestLine() {
  // The designed width, or wider where the font (at the system's scaling) needs it, so that the
  // longest line shows without a horizontal scroll bar; never wider than the screen.
  const QFontMetrics metrics(m_txtCmdLnHlp->font());
  int longest = 0;
  const QStringList lines = m_txtCmdLnHlp->toPlainText().split(QLatin1Char('\n'));
  for (const QString& line : lines) longest = std::max(longest, metrics.horizontalAdvance(line));
  const int margins = 2 * m_txtCmdLnHlp->frameWidth() +
                      2 * static_cast<int>(std::ceil(m_txtCmdLnHlp->document()->documentMargin())) +
                      m_txtCmdLnHlp->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_txtCmdLnHlp) +
                      metrics.averageCharWidth();  // the cursor's room after the last character
  const int textWidth = longest + margins;
  // The text box is as wide as the window less its allowance (PlaceControls).
  int width = std::max(Px(kClientWidthTwips), textWidth + Px(kTextWidthLessTwips - kFrameWidthTwips));
  if (const QScreen* screen = this->screen()) width = std::min(width, screen->availableGeometry().width() - 32);
  resize(width, height());
}

void frmCmdLnHlp::ShowCommandLineHelp(QWidget* parent) {
  ShowModal(parent, kCommandLineHelpCaption, CommandLineHelpText());
}

void frmCmdLnHlp::ShowAsciiHelp(QWidget* parent) {
  const std::string_view caption = kAsciiHelpCaption;
  const std::string_view text = AsciiTableHelpText();
  ShowModal(parent, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool frmCmdLnHlp::HandleKey(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    m_cmdOK->click();
    return true;
  }
  if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
    m_txtCmdLnHlp->setFocus(Qt::ShortcutFocusReason);
    m_txtCmdLnHlp->selectAll();
    return true;
  }
  return HandleDialogF1(this, event->key());  // F1: the help window over this one
}

bool frmCmdLnHlp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event))) return true;
  // Keep the text box from claiming Ctrl+A as its own shortcut before the key arrives.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) ||
        (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)) {
      event->accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmCmdLnHlp::keyPressEvent(QKeyEvent* event) {
  if (HandleKey(event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmCmdLnHlp::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceControls();
}

void frmCmdLnHlp::PlaceControls() {
  if (m_txtCmdLnHlp == nullptr || m_cmdOK == nullptr) return;
  const int windowWidth = width() * kTwipsPerPixel + kFrameWidthTwips;
  const int windowHeight = height() * kTwipsPerPixel + kFrameHeightTwips;
  const int textWidth = std::max(windowWidth - kTextWidthLessTwips, kMinTextWidthTwips);
  const int textHeight = std::max(windowHeight - kTextHeightLessTwips, kMinTextHeightTwips);
  // The designed button, or larger where the desktop's font needs it: a higher button keeps its
  // distance to the window's edge and takes the extra height from the text box.
  const QSize button = QSize(Px(kButtonWidthTwips), Px(kButtonHeightTwips)).expandedTo(m_cmdOK->sizeHint());
  const int higher = button.height() - Px(kButtonHeightTwips);
  m_txtCmdLnHlp->setGeometry(Px(kTextLeftTwips), Px(kTextTopTwips), Px(textWidth), Px(textHeight) - higher);
  const int buttonLeft = std::max(windowWidth / 2 - kButtonLeftLessTwips, kMinButtonLeftTwips);
  const int buttonTop = std::max(windowHeight - kButtonTopLessTwips, kMinButtonTopTwips);
  m_cmdOK->setGeometry(QRect(QPoint(Px(buttonLeft), Px(buttonTop) - higher), button));
}

}  // namespace vt2
