#pragma once
// The About window: the program's title and version, a short description and the logo.
#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vt2 {

// "Vt2 Save Mixer v0.0.291"
QString ProgramTitleWithVersion();
// The description, 16 lines each ended by CR LF.
QString AboutText();
// The program's logo, 250 x 210 pixels, and the window icon drawn from the same motif.
QPixmap Vt2Logo();
QIcon Vt2Icon();

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  // Takes the icon of the window it opens over.
  explicit frmAbout(QWidget* parent = nullptr);

  // Opens the window modally over parent and returns when it is closed.
  static void ShowModal(QWidget* parent);

 private:
  QLabel* m_lblAbout = nullptr;
  QPlainTextEdit* m_txtAbout = nullptr;
  QLabel* m_picVt2SaveMixer = nullptr;
  QPushButton* m_cmdClose = nullptr;
};

}  // namespace vt2
