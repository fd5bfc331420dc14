// The record edit window: one record's driver name and time, its medal limits and medal.
#include "ui/windows/EditEntryWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStringView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/GameText.h"
#include "app/NumberField.h"
#include "app/Version.h"
#include "records/Medals.h"
#include "records/SaveGameLayout.h"
#include "texts/TextLines.h"
#include "ui/common/EventsGuard.h"
#include "ui/common/FitToFonts.h"
#include "ui/common/ReadableText.h"
#include "ui/common/WindowPlacement.h"
#include "ui/fields/KeyPadWindow.h"
#include "ui/fields/NumberField.h"
#include "ui/fields/PendingKeyField.h"
#include "ui/port/CommandGuard.h"
#include "ui/port/DialogHelpKeys.h"

namespace vt2 {

namespace {

constexpr int kSurvivorTable = 65;
constexpr int kNameLength = static_cast<int>(kRecordNameLength);
constexpr int kTimeLength = 2;
// The survivor placing is a whole byte: up to three digits, shown as stored.
constexpr int kPlacingLength = 3;
constexpr int kPlacingLimit = 255;
// The highest value of minutes, seconds and hundredths: without big values, and with them. The
// arrows always wrap at the first.
constexpr int kPlainLimit[3] = {59, 59, 99};
constexpr int kBigLimit = 99;

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

QLabel* NewLabel(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

}  // namespace

frmEditEntry::frmEditEntry(const WorkingRecord& entry, int track, bool demoEdition, bool allowBig, DialogPort& port,
                           QWidget* parent)
    : QDialog(parent), Trck(track), m_demo(demoEdition), m_port(port) {
  setObjectName(QStringLiteral("frmEditEntry"));
  setWindowTitle(QStringLiteral("Place on Track"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  // Until Accept replaces it, the result reads as cancelled, which is what EditRecord tests after
  // the window closes.
  m_result.name = std::string(kCancelMarker);
  BuildControls();

  // Opening: the remembered "Allow big values", then the entry as it is stored. No rule applies to
  // the stored values: a time above the plain limits ticks "Allow big values" for this entry, and
  // a field keeps its stored value (even one no rule allows) until it is edited.
  m_opened = entry;
  m_allowBigRemembered = allowBig;
  // A stored 75:10:00 ticks the box because 75 is above 59; 59:59:99 does not. Hundredths need no
  // test, as their plain limit is already 99.
  const bool big = !Survivor() && (entry.time.minutes > kPlainLimit[0] || entry.time.seconds > kPlainLimit[1]);
  m_chkAllowBig->setChecked(allowBig || big);
  // setChecked does not emit clicked, so AllowBigClicked has not run and the rules must be set
  // here, before the values go in.
  SetRules();
  m_txtName->setText(FromGameBytes(entry.name));
  CheckName();
  SelectWholeText(m_txtName);
  // Lives to the end of the constructor and works on the flag the number fields were given, so
  // filling them does not count as editing.
  EventsGuard opening(m_eventsEnabled);
  if (Survivor()) {
    // The survivor table has no NumberField for these two, so their text is set directly. It also
    // skips the medal limits, whose labels keep "--:--:--".
    m_txtTime[0]->setText(QStringLiteral("XX"));
    m_txtTime[1]->setText(QStringLiteral("XX"));
    m_time[2]->SetValue(entry.time.hundredths);
  } else {
    const MedalResult limits = Medal(track, RecordKey(track, entry.time), m_demo);
    m_txtCurrMedal->setText(FromStd(limits.letter));
    m_lblGoldT->setText(FromStd(FormatMedalTime(limits.gold)));
    m_lblSilverT->setText(FromStd(FormatMedalTime(limits.silver)));
    m_lblBrownT->setText(FromStd(FormatMedalTime(limits.bronze)));
    m_time[0]->SetValue(entry.time.minutes);
    m_time[1]->SetValue(entry.time.seconds);
    m_time[2]->SetValue(entry.time.hundredths);
  }
  // Must follow the filling above: AcceptNewRecord compares against these texts to tell an edited
  // field from an untouched one.
  for (int n = 0; n < 3; ++n) m_openedTimes[n] = m_txtTime[n]->text();
  adjustSize();
  setFixedSize(sizeHint());
  m_txtName->setFocus(Qt::OtherFocusReason);

  // The window sees its keys before its fields do (F1, F2, Enter, Escape).
  qApp->installEventFilter(this);
}

// The child widgets are destroyed only in the base class destructor, after this class's members
// are gone. The filter and the field callbacks, which use those members, therefore have to be cut
// off here.
frmEditEntry::~frmEditEntry() {
  qApp->removeEventFilter(this);
  // A focused time field loses the focus while the widgets go; its rules must not reach this
  // window then.
  for (NumberField* field : m_time)
    if (field != nullptr) field->Detach();
}

void frmEditEntry::BuildControls() {
  const QFont fixed = FixedPitchFont(QStringLiteral("Courier New"));

  m_txtName = new QLineEdit(this);
  m_txtName->setObjectName(QStringLiteral("txtName"));
  // Ten characters, counted as characters: an emoji is two units of the text but one character.
  m_txtName->setMaxLength(2 * kNameLength);
  m_txtName->setProperty(kCharacterLimitProperty, kNameLength);
  m_txtName->setFont(fixed);
  m_txtName->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(kNameLength + 2, QLatin1Char('W'))));
  m_txtName->setToolTip(tr("F4 or the middle button: the key pad"));
  PendingKeyField::Attach(m_txtName, m_port);
  connect(m_txtName, &QLineEdit::textChanged, this, Guarded(m_port, [this] {
            LimitNameCharacters();
            CheckName();
          }));
  auto* nameLabel = NewLabel(tr("&Name:"), "lblName", this);
  nameLabel->setBuddy(m_txtName);

  auto* timeRow = new QHBoxLayout;
  timeRow->setSpacing(2);
  const char* timeNames[3] = {"minutes", "seconds", "hundredths"};
  for (int n = 0; n < 3; ++n) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("txtTime_%1").arg(n));
    edit->setMaxLength(kTimeLength);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(edit->sizeHint().width() - 17 * edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) +
                        edit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 4);
    edit->setAccessibleName(tr(timeNames[n]));
    m_txtTime[n] = edit;
    if (n > 0) timeRow->addWidget(new QLabel(QStringLiteral(":"), this));
    timeRow->addWidget(edit);
  }
  if (Survivor()) {
    // Only the placing count: the two other fields hold "XX" and take no input.
    m_txtTime[0]->setEnabled(false);
    m_txtTime[1]->setEnabled(false);
    m_txtTime[2]->setAccessibleName(tr("placing"));
    m_txtTime[2]->setMaxLength(kPlacingLength);
  }
  for (int n = Survivor() ? 2 : 0; n < 3; ++n) {
    auto* field = new NumberField(m_txtTime[n], NumberRule{}, &m_eventsEnabled);
    field->accepted = Guarded(m_port, [this](int) { ShowMedal(); });
    field->rewriteOnLeave = [] { return true; };
    // Up past the top carries a unit into the field on the left, Down below 0 borrows one.
    if (n > 0 && !Survivor()) field->carried = Guarded(m_port, [this, n](int carry) { m_time[n - 1]->Step(carry); });
    m_time[n] = field;
  }
  auto* timeLabel = NewLabel(tr("&Time:"), "lblTime", this);
  timeLabel->setBuddy(m_txtTime[Survivor() ? 2 : 0]);

  m_txtCurrMedal = new QLineEdit(this);
  m_txtCurrMedal->setObjectName(QStringLiteral("txtCurrMedal"));
  m_txtCurrMedal->setReadOnly(true);
  m_txtCurrMedal->setFocusPolicy(Qt::NoFocus);
  m_txtCurrMedal->setAlignment(Qt::AlignCenter);
  m_txtCurrMedal->setFixedWidth(m_txtTime[0]->width());
  m_txtCurrMedal->setAccessibleName(tr("Medal"));
  timeRow->addSpacing(8);
  timeRow->addWidget(NewLabel(tr("Medal:"), "lblCurrMedal", this));
  timeRow->addWidget(m_txtCurrMedal);
  timeRow->addStretch(1);

  auto* limits = new QGroupBox(tr("Medal limits"), this);
  limits->setObjectName(QStringLiteral("fraMedals"));
  auto* limitGrid = new QGridLayout(limits);
  limitGrid->setVerticalSpacing(2);
  const auto limitRow = [&](int row, const QString& caption, const char* name, const char* valueName) {
    limitGrid->addWidget(NewLabel(caption, name, limits), row, 0);
    QLabel* value = NewLabel(QStringLiteral("--:--:--"), valueName, limits);
    value->setFont(fixed);
    limitGrid->addWidget(value, row, 1);
    return value;
  };
  m_lblGoldT = limitRow(0, tr("Gold:"), "lblGold", "lblGoldT");
  m_lblSilverT = limitRow(1, tr("Silver:"), "lblSilver", "lblSilverT");
  m_lblBrownT = limitRow(2, tr("Brown:"), "lblBrown", "lblBrownT");
  limitGrid->setColumnStretch(2, 1);

  m_chkAllowBig = new QCheckBox(tr("Allow big values"), this);
  m_chkAllowBig->setObjectName(QStringLiteral("chkAllowBig"));
  connect(m_chkAllowBig, &QCheckBox::clicked, this, Guarded(m_port, [this] { AllowBigClicked(); }));

  m_cmdOK = new QPushButton(tr("&OK"), this);
  m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
  m_cmdOK->setAutoDefault(false);
  m_cmdCancel = new QPushButton(tr("&Cancel"), this);
  m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  m_cmdCancel->setAutoDefault(false);
  connect(m_cmdOK, &QPushButton::clicked, this, Guarded(m_port, [this] { Accept(); }));
  connect(m_cmdCancel, &QPushButton::clicked, this, Guarded(m_port, [this] { reject(); }));

  auto* fields = new QGridLayout;
  fields->addWidget(nameLabel, 0, 0);
  fields->addWidget(m_txtName, 0, 1);
  fields->addWidget(timeLabel, 1, 0);
  fields->addLayout(timeRow, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_cmdOK);
  buttons->addWidget(m_cmdCancel);
  auto* root = new QVBoxLayout(this);
  root->addLayout(fields);
  root->addWidget(limits);
  root->addWidget(m_chkAllowBig);
  root->addLayout(buttons);

  QWidget* previous = m_txtName;
  for (QWidget* next : std::initializer_list<QWidget*>{m_txtTime[0], m_txtTime[1], m_txtTime[2], m_chkAllowBig,
                                                       m_cmdOK, m_cmdCancel}) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

bool frmEditEntry::Survivor() const { return Trck == kSurvivorTable; }

void frmEditEntry::SetRules() {
  const bool big = m_chkAllowBig->isChecked();
  for (int n = 0; n < 3; ++n) {
    if (m_time[n] == nullptr) continue;
    const int highest = big ? kBigLimit : kPlainLimit[n];
    if (Survivor()) {
      // Any count the byte holds can be typed; the arrows wrap between 0 and 99 as elsewhere.
      m_time[n]->SetRule(NumberRule{0, kPlacingLimit, kPlacingLength, ArrowMode::Wrap, 0, kPlainLimit[n], true, false});
      continue;
    }
    m_time[n]->SetRule(NumberRule{0, highest, kTimeLength, ArrowMode::Wrap, 0, kPlainLimit[n], true, false});
  }
}

// Setting the flag first makes AllowBigChecked report the box from now on. The new rules must be
// in place before Recheck, so that a 75 in the minutes is judged by 59 once the box is cleared.
void frmEditEntry::AllowBigClicked() {
  m_allowBigClicked = true;
  SetRules();
  for (NumberField* field : m_time)
    if (field != nullptr) field->Recheck();
}

// Goes through AcceptNewRecord so that untouched fields count with their stored values. Only the
// letter is refreshed; the limit labels are filled once, at opening.
void frmEditEntry::ShowMedal() {
  const WorkingRecord entry = AcceptNewRecord();
  m_txtCurrMedal->setText(FromStd(Medal(Trck, RecordKey(Trck, entry.time), m_demo).letter));
}

// toUcs4 joins surrogate pairs, so ten emoji (20 units) pass while an eleventh letter is cut.
// setText moves the caret to the end, hence the saved position, limited to the shorter text. The
// textChanged it emits causes no endless loop, since the shortened text passes the size test.
void frmEditEntry::LimitNameCharacters() {
  const QList<uint> characters = QStringView(m_txtName->text()).toUcs4();
  if (characters.size() <= kNameLength) return;
  const int caret = m_txtName->cursorPosition();
  m_txtName->setText(QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kNameLength));
  m_txtName->setCursorPosition(std::min(caret, static_cast<int>(m_txtName->text().size())));
}

void frmEditEntry::CheckName() {
  // Red marks a name with a character the game cannot show, or one the game has no byte for at
  // all (it would be stored as "?"); the name is kept as typed anyway.
  const QString name = m_txtName->text();
  const std::string bytes = ToGameBytes(name);
  // The text takes black or white on the red, whichever reads; otherwise the application's field
  // colours.
  const bool red = FilterText(bytes, 1) != bytes || HasCharactersWithoutByte(name);
  const QPalette palette = red ? WithFieldGround(m_txtName->palette(), QColor(255, 0, 0))
                               : WithFieldRoles(m_txtName->palette(), QApplication::palette(m_txtName), QPalette::Base,
                                                QPalette::Text);
  if (palette == m_txtName->palette()) return;
  m_txtName->setPalette(palette);
}

WorkingRecord frmEditEntry::AcceptNewRecord() const {
  WorkingRecord entry;
  // A field the user left as it opened keeps the stored value.
  const int opened[3] = {m_opened.time.minutes, m_opened.time.seconds, m_opened.time.hundredths};
  const auto value = [&](int n) {
    if (m_txtTime[n]->text() == m_openedTimes[n]) return opened[n];
    return std::clamp(FieldValue(m_txtTime[n]->text()), 0, Survivor() ? kPlacingLimit : kBigLimit);
  };
  entry.time = RecordTime{value(0), value(1), value(2)};
  entry.name = m_txtName->text() == FromGameBytes(m_opened.name) ? m_opened.name
                                                                  : ToGameBytes(m_txtName->text()).substr(0, kRecordNameLength);
  return entry;
}

WorkingRecord frmEditEntry::OpenedRecord() const { return m_opened; }

// Ticked for this entry only (its stored time needs it): the choice remembered is the user's.
bool frmEditEntry::AllowBigChecked() const {
  // For a stored 75 minutes the box opens ticked, yet without a click this returns the earlier
  // remembered choice.
  return m_allowBigClicked ? m_chkAllowBig->isChecked() : m_allowBigRemembered;
}

// Declining the question returns with the window still open and the result still marked as
// cancelled. The result is set before accept() closes the window, because EditRecord reads it as
// soon as exec returns.
void frmEditEntry::Accept() {
  // A character without a byte would be lost: the user agrees first, or goes on editing.
  if (HasCharactersWithoutByte(m_txtName->text()) && !ConfirmReplacedCharacters(m_port)) return;
  m_result = AcceptNewRecord();
  accept();
}

// accept(), reject() and the title bar's close button all end here, so any outcome but Accepted
// leaves the cancel marker in the name.
void frmEditEntry::done(int result) {
  if (result != QDialog::Accepted) m_result.name = std::string(kCancelMarker);
  QDialog::done(result);
}

bool frmEditEntry::eventFilter(QObject* watched, QEvent* event) {
  // The filter sits on the application and sees key presses for other windows too; the window()
  // test lets those pass. The cast is valid only after isWidgetType().
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this && isVisible()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning true ends delivery, so the focused field does not receive a key handled here.
    // Enter accepts from every control except Cancel, the check box included.
    if (GuardedEvent(m_port, [&] {
          if (HandleDialogHelpKey(this, key)) return true;
          switch (key) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
              // On the focused Cancel button Enter cancels, as the button says.
              if (focusWidget() == m_cmdCancel) {
                reject();
              } else {
                Accept();
              }
              return true;
            case Qt::Key_Escape: reject(); return true;
            default: return false;
          }
        }))
      return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmEditEntry::PlaceOver(const QWidget* mainWindow) {
  if (mainWindow == nullptr) return;
  const QRect main = mainWindow->frameGeometry();
  const QSize frame = FrameSize(this, mainWindow);
  const int keyPad = TwipsToPixels(mainWindow, frmKeyPad::kWindowHeightTwips);
  int left = main.left() + (main.width() / 2 - frame.width() / 2);
  // Centres the pair, not this window alone. With the main window at top 100 and 800 high, a frame
  // of 300 and a key pad of 200, top is 100 + 400 - 250 = 250, and the pair spans 250 to 750.
  int top = main.top() + (main.height() / 2 - (frame.height() + keyPad) / 2);
  // Both windows wholly on the main window's screen: the key pad opens right below this one.
  if (QScreen* screen = mainWindow->screen()) {
    const QRect area = screen->availableGeometry();
    // QRect::right() and bottom() are the last pixel inside, hence the + 1. The outer max wins
    // when the screen is too small, so the top left corner stays visible.
    left = std::max(area.left(), std::min(left, area.right() + 1 - frame.width()));
    top = std::max(area.top(), std::min(top, area.bottom() + 1 - frame.height() - keyPad));
  }
  move(left, top);
}

}  // namespace vt2
