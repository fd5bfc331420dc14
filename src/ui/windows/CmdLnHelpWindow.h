#pragma once
// The command-line help window. The same window shows the "ASCII Table" help with its own caption
// and text. Resizable (maximise, no minimise), modal, created for each opening.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace vt2 {

class frmCmdLnHlp : public QDialog {
  Q_OBJECT

 public:
  // Sizes in twips (1/1440 inch); 15 twips make one pixel at 96 dots per inch.
  static constexpr int kTwipsPerPixel = 15;
  static constexpr int kClientWidthTwips = 9135;   // 609 px
  static constexpr int kClientHeightTwips = 6765;  // 451 px

  explicit frmCmdLnHlp(QWidget* parent = nullptr);

  // Sets the caption and the text; the text's CR LF line breaks become "\n".
  void SetHelp(const QString& caption, const QString& text);

  // Fill and show the window modally over `parent` (which lends its icon).
  static void ShowCommandLineHelp(QWidget* parent);
  static void ShowAsciiHelp(QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Esc, Ctrl+A and F1, wherever the focus is; true when the key was used.
  bool HandleKey(QKeyEvent* event);
  void PlaceControls();
  // Widens the window where its font needs it to show the longest line whole.
  void FitLongestLine();

  QPlainTextEdit* m_txtCmdLnHlp = nullptr;
  QPushButton* m_cmdOK = nullptr;
};

}  // namespace vt2
