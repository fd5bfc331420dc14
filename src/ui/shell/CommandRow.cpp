// The command row under the type tabs: source buttons, Load, Save and the mix options.
#include "ui/shell/CommandRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <initializer_list>

#include "app/AppState.h"
#include "app/MixCommand.h"

namespace vt2 {

namespace {

// Makes a control owned by `parent`. In the caption "&" marks the Alt key letter and "&&" shows a
// single ampersand.
template <typename Control>
Control* NewControl(QWidget* parent, const char* name, const char* caption) {
  auto* control = new Control(QString::fromLatin1(caption), parent);
  control->setObjectName(QLatin1String(name));
  return control;
}

// Load and Save keep one width whatever their caption, so the row never shifts.
void FitWidestCaption(QPushButton* button, std::initializer_list<const char*> captions) {
  // Each caption is set in turn and the button asked for its size, so font, style and margins
  // count. The caption it came with is put back at the end. A longer caption used later must join
  // the list, or it may not fit the fixed width.
  const QString designed = button->text();
  int width = 0;
  for (const char* caption : captions) {
    button->setText(QString::fromLatin1(caption));
    width = std::max(width, button->sizeHint().width());
  }
  button->setText(designed);
  button->setFixedWidth(width);
}

}  // namespace

// Builds the row as it looks for the first save game with nothing loaded. The Alt letters R, E, L,
// S, U and K, and M for the mix captions, differ from each other, which a new control should
// respect.
CommandRow::CommandRow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fraCommands"));
  m_source = new QWidget(this);
  m_source->setObjectName(QStringLiteral("fraSource"));
  m_source->setToolTip(QStringLiteral("Where the shown slot is loaded from and saved to"));
  // Both radio buttons have m_source as their parent, which makes Qt treat them as one group:
  // checking one clears the other.
  m_optSourceReg = NewControl<QRadioButton>(m_source, "optSourceReg", "&Registry");
  m_optSourceFile = NewControl<QRadioButton>(m_source, "optSourceFile", "Fil&e");
  m_optSourceReg->setChecked(true);
  auto* sourceLayout = new QHBoxLayout(m_source);
  sourceLayout->setContentsMargins(0, 0, 0, 0);
  sourceLayout->addWidget(m_optSourceReg);
  sourceLayout->addWidget(m_optSourceFile);

  m_cmdLoadData = NewControl<QPushButton>(this, "cmdLoadData", "&Load Data 1...");
  m_cmdSaveData = NewControl<QPushButton>(this, "cmdSaveData", "&Save Data 1...");
  // Save stays off until ShowSlot() finds data in the shown slot.
  m_cmdSaveData->setEnabled(false);
  FitWidestCaption(m_cmdLoadData, {"&Load Data 1...", "&Load Data 2...", "&Load Options Data...",
                                   "&Mix Save 1 && Save 2", "&Mix Mixed && Save 2"});
  FitWidestCaption(m_cmdSaveData, {"&Save Data 1...", "&Save Data 2...", "&Save Mixed Data...", "&Save Options Data..."});

  m_mix = new QWidget(this);
  m_mix->setObjectName(QStringLiteral("fraMixOptions"));
  m_chkAutoMix = NewControl<QCheckBox>(m_mix, "chkAutoMix", "A&uto Mix");
  m_chkKeepMixedData = NewControl<QCheckBox>(m_mix, "chkKeepMixedData", "&Keep mixed data");
  m_chkAutoMix->setChecked(true);
  m_chkKeepMixedData->setChecked(true);
  auto* mixLayout = new QHBoxLayout(m_mix);
  mixLayout->setContentsMargins(0, 0, 0, 0);
  mixLayout->addWidget(m_chkAutoMix);
  mixLayout->addWidget(m_chkKeepMixedData);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(m_source);
  row->addSpacing(6);
  row->addWidget(m_cmdLoadData);
  row->addWidget(m_cmdSaveData);
  row->addSpacing(6);
  row->addWidget(m_mix);
  // The stretch takes the spare width, so the controls stay together at the left when the window
  // grows.
  row->addStretch(1);
}

bool CommandRow::AutoMixChecked() const { return m_chkAutoMix->isChecked(); }

bool CommandRow::KeepMixedDataChecked() const { return m_chkKeepMixedData->isChecked(); }

std::vector<QWidget*> CommandRow::ReadingAreas() const { return {m_source, m_cmdLoadData, m_cmdSaveData, m_mix}; }

// Call this again after a load or a mix as well as after a slot change, since the enabled states
// are read from `state` only here. Save follows the same rule for every slot: it is on while that
// slot holds data.
void CommandRow::ShowSlot(const AppState& state, int slot, bool keepMixedData) {
  m_cmdSaveData->setEnabled(state.SlotLoaded(slot));
  switch (slot) {
    case kSaveGame1:
    case kSaveGame2:
      m_cmdLoadData->setEnabled(true);
      // The number shown is the slot plus one, so slot 0 reads "Load Data 1...".
      m_cmdLoadData->setText(QStringLiteral("&Load Data %1...").arg(slot + 1));
      m_cmdSaveData->setText(QStringLiteral("&Save Data %1...").arg(slot + 1));
      break;
    case kMixedSaveGame:
      m_cmdLoadData->setEnabled(state.SlotLoaded(kSaveGame1) && state.SlotLoaded(kSaveGame2));
      UpdateMixCaption(state, keepMixedData);
      m_cmdSaveData->setText(QStringLiteral("&Save Mixed Data..."));
      break;
    // Any slot not named above is treated as the options.
    default:
      m_cmdLoadData->setEnabled(true);
      m_cmdLoadData->setText(QStringLiteral("&Load Options Data..."));
      m_cmdSaveData->setText(QStringLiteral("&Save Options Data..."));
      break;
  }
}

// Writes to the Load button whatever slot is shown, so call it only while the Mixed Save Game is
// shown; otherwise a Load button would carry the mix caption.
void CommandRow::UpdateMixCaption(const AppState& state, bool keepMixedData) {
  m_cmdLoadData->setText(MixButtonCaption(state, keepMixedData));
}

}  // namespace vt2
