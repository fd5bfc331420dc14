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
// The home page built into the program (VT2_HOME_PAGE); empty when the build names none.
QString BuiltInHomePage();
// The description, each line ended by CR LF: 16 lines, the last the home page; without a home
// page the 13 lines before it (the blank lines that set the address apart go with it).
QString AboutText(const QString& homePage = BuiltInHomePage());
// The program's logo, 250 x 210 pixels, and the window icon drawn from the same motif.
QPixmap Vt2Logo();
QIcon Vt2Icon();

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  // Takes the icon of the window it opens over; `homePage` ends the description.
  explicit frmAbout(QWidget* parent = nullptr, const QString& homePage = BuiltInHomePage());

  // Opens the window modally over parent and returns when it is closed.
  static void ShowModal(QWidget* parent, const QString& homePage = BuiltInHomePage());

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* m_lblAbout = nullptr;
  QPlainTextEdit* m_txtAbout = nullptr;
  QLabel* m_picVt2SaveMixer = nullptr;
  QPushButton* m_cmdClose = nullptr;
};

}  // namespace vt2
