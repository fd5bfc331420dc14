#pragma once
// The row under the type tabs: where the shown slot's data comes from (fraSource), Load and Save,
// and the mix options (fraMixOptions). The type tabs thus get the window's whole width, which the
// track tabs need. The row only shows; the main window connects its controls to the commands.
#include <QWidget>
#include <vector>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace vt2 {

struct AppState;

class CommandRow : public QWidget {
  Q_OBJECT

 public:
  explicit CommandRow(QWidget* parent);

  QRadioButton* SourceRegistry() const { return m_optSourceReg; }
  QRadioButton* SourceFile() const { return m_optSourceFile; }
  QPushButton* LoadButton() const { return m_cmdLoadData; }
  QPushButton* SaveButton() const { return m_cmdSaveData; }
  QCheckBox* AutoMix() const { return m_chkAutoMix; }
  QCheckBox* KeepMixedData() const { return m_chkKeepMixedData; }
  bool AutoMixChecked() const;
  bool KeepMixedDataChecked() const;
  // The row's areas in reading order: the source buttons, Load, Save, the mix options.
  std::vector<QWidget*> ReadingAreas() const;

  // Load and Save for the shown slot: their captions, and which of them can run. The Mixed Save
  // Game's Load is the mix, which needs both save games.
  void ShowSlot(const AppState& state, int slot, bool keepMixedData);
  // The mix button's caption, after "Keep mixed data" changed.
  void UpdateMixCaption(const AppState& state, bool keepMixedData);

 private:
  QWidget* m_source = nullptr;
  QWidget* m_mix = nullptr;
  QRadioButton* m_optSourceReg = nullptr;
  QRadioButton* m_optSourceFile = nullptr;
  QPushButton* m_cmdLoadData = nullptr;
  QPushButton* m_cmdSaveData = nullptr;
  QCheckBox* m_chkAutoMix = nullptr;
  QCheckBox* m_chkKeepMixedData = nullptr;
};

}  // namespace vt2
