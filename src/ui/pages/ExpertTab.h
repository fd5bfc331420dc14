#pragma once
// The "Expert" page: a bit-level editor of any 13 consecutive bytes of the shown slot's block,
// shown three ways at once: 13 decimal fields, 104 bit boxes (bit 7 leftmost) and a line of 13
// characters. Every change goes into the block at once. Two labels document the progress table
// (save games) and the cheat bytes (options), so that the base 1024 shows the progress table.
//
// The base field and each kind's remembered base live here. The byte fields, the bit boxes and
// the labels are built when the page is first shown or filled; until then only the base row exists.
#include <QString>
#include <QWidget>
#include <array>

#include "app/AppState.h"
#include "app/DialogPort.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vt2 {

class NumberField;

class ExpertTab : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kByteCount = 13;
  static constexpr int kBitCount = 8 * kByteCount;

  ExpertTab(AppState& state, DialogPort& port, QWidget* parent = nullptr);
  ~ExpertTab() override;

  // Fills the byte fields, the bit boxes and the character line from the shown slot's block
  // (empty and disabled when the slot holds no data).
  void FillBinaryEditor();

  // The shown slot changed kind (0 save game, 1 options): the base shown is remembered for the
  // kind left, the other kind's base comes back, and the matching layout text shows.
  void SlotKindChanged(int oldKind, int newKind);

  // Puts a text into the base field from code ("/base:"), taken whole and then checked by the
  // base rule: beyond the block it becomes the highest base, below 0 it becomes 0.
  void SetBaseText(const QString& text);
  // The paging keys: the base moves by `step` (13 a page, 65 five pages), is checked as typed
  // text is, and the base field takes the focus with its text selected.
  void MoveBase(int step);

  // The numeric value of the base field, and the base the editor shows (offset of its first byte).
  int BaseValue() const;
  int EditorBase() const { return m_editorBase; }
  // The position of the first byte shown, counted from 1 (the base + 1).
  int EditByte() const { return m_editorBase + 1; }
  // The base last shown for each kind: 0 save game, 1 options.
  int BaseByteMemory(int kind) const { return m_baseByteMemory.at(kind); }

  QLineEdit* BaseField() const { return m_txtBaseByte; }
  // Builds the byte fields, bit boxes and labels if they are not yet.
  void BuildEditor();
  bool EditorBuilt() const { return m_built; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildBaseRow();
  void SyncBaseRange();
  void BaseAccepted(int base);
  void ByteAccepted(int field, int value);
  void ShowEditorBits(int field);
  void ShowEditorText();
  void BitClicked(int box);
  void ToggleEditorBit(int box);
  void ShowBitTable();
  void ShowRangeMessage();
  void ShowOffsetMessage(int field);
  bool SlotHasData() const { return m_state.SlotLoaded(m_state.currentSlot); }
  int FieldOf(QObject* watched) const;

  AppState& m_state;
  DialogPort& m_port;
  bool m_eventsEnabled = true;  // false while the page sets its own controls
  bool m_built = false;
  int m_editorBase = 1024;
  int m_kind = 0;  // the kind of slot shown: 0 save game, 1 options
  std::array<int, 2> m_baseByteMemory{1024, 38};

  QLineEdit* m_txtBaseByte = nullptr;
  NumberField* m_base = nullptr;
  QPushButton* m_cmdPrevByte = nullptr;
  QPushButton* m_cmdNextByte = nullptr;
  std::array<QLineEdit*, kByteCount> m_txtByte{};
  std::array<NumberField*, kByteCount> m_byte{};
  std::array<QCheckBox*, kBitCount> m_chk1024{};
  QLabel* m_lblWeights = nullptr;
  QLineEdit* m_txtAscii = nullptr;
  std::array<QLabel*, 2> m_lblBitTable{};
  BlockNotice::Handle m_blockNotice;
};

}  // namespace vt2
