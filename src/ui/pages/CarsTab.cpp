// The "Cars" page: the car boxes, the players' cars and colours, and the car check on edits.
#include "ui/pages/CarsTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>

#include "app/Edition.h"
#include "app/Version.h"
#include "options/BonusCatalogue.h"
#include "options/CarRules.h"
#include "options/ProgressTable.h"
#include "ui/common/EventsGuard.h"
#include "ui/common/ReadableText.h"
#include "ui/pages/EditionPresentation.h"
#include "ui/port/CommandGuard.h"

namespace vt2 {

namespace {

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString ProgramTitle() { return FromView(kProgramTitle); }

// 0x00BBGGRR as the game and the command line give colours; the top byte is not a colour.
QColor ColourOf(std::uint32_t value) {
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor ButtonFace() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

void SetColours(QWidget* widget, const QColor& background, const QColor* text) {
  QPalette palette = widget->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Window, background);
  if (text != nullptr) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::WindowText, *text);
      palette.setColor(group, QPalette::ButtonText, *text);
    }
  }
  widget->setPalette(palette);
}

// A car's box: reports every mouse button going down, and Enter as the right button, before the
// box handles the event as usual (the left button then toggles it).
class CarTypeBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  std::function<void(Qt::MouseButton)> mouseDown;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (mouseDown) mouseDown(event->button());
    QCheckBox::mousePressEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      event->accept();
      if (mouseDown) mouseDown(Qt::RightButton);
      return;
    }
    QCheckBox::keyPressEvent(event);
  }
};

// A caption beside a check box that wraps in a narrow column; a click on it works the box.
class BoxCaption : public QLabel {
 public:
  BoxCaption(const QString& text, QCheckBox* box, QWidget* parent) : QLabel(text, parent), m_box(box) {
    setWordWrap(true);
    setBuddy(box);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_box->isEnabled()) {
      m_box->setFocus(Qt::MouseFocusReason);
      m_box->click();
    }
  }

 private:
  QCheckBox* m_box;
};

// A check box whose caption wraps: the box carries the caption as its accessible name, the
// caption is shown by a label beside it.
QCheckBox* AddWrappedCheckBox(QWidget* parent, QVBoxLayout* layout, const char* name, const char* caption) {
  const QString text = QString::fromLatin1(caption);
  auto* box = new QCheckBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setAccessibleName(text);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(box, 0, Qt::AlignTop);
  row->addWidget(new BoxCaption(text, box, parent), 1);
  layout->addLayout(row);
  return box;
}

}  // namespace

// A player's colour swatch. Click or Space chooses the player, double click or Enter opens the
// colour chooser, the right button shows the colour value. While it has the focus it shows the
// focus mark, a small circle near its top left corner.
class PlayerColourBox : public QWidget {
 public:
  explicit PlayerColourBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(21, 21);  // 315 twips
    setAutoFillBackground(true);
  }
  void SetColour(std::uint32_t value) {
    QPalette palette = this->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      palette.setColor(group, QPalette::Window, ColourOf(value));
    setPalette(palette);
  }
  void SetMark(bool shown) {
    m_mark = shown;
    update();
  }
  bool MarkShown() const { return m_mark; }

  std::function<void()> selected;
  std::function<void()> colourAsked;
  std::function<void()> valueAsked;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The outline parts the swatch from the window; the focus mark lies on the player's colour.
    painter.setPen(QPen(QApplication::palette().color(QPalette::Active, QPalette::WindowText), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_mark) {
      // A circle of 100 twips around (156, 156) twips.
      painter.setPen(QPen(ReadableTextOn(palette().color(QPalette::Window)), 1));
      painter.setRenderHint(QPainter::Antialiasing);
      painter.drawEllipse(QPointF(10.4, 10.4), 6.7, 6.7);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton) {
      if (valueAsked) valueAsked();
      return;
    }
    if (event->button() == Qt::LeftButton && selected) selected();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && colourAsked) colourAsked();
  }
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Space:
        if (selected) selected();
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (colourAsked) colourAsked();
        return;
      default: QWidget::keyPressEvent(event);
    }
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    SetMark(true);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    SetMark(false);
  }

 private:
  bool m_mark = false;
};

CarsTab::CarsTab(AppState& state, DialogPort& port, QWidget* parent)
    : QWidget(parent), m_state(state), m_port(port) {
  BuildControls();
  if (m_state.gameEdition == kEditionDemo) ApplyEditionPresentation(this, m_state);
  m_blockNotice = m_state.blockNotice.Listen([this](int slot, const void* changedBy) {
    if (changedBy != this && slot == m_state.currentSlot && IsSaveGameSlot(slot)) FillCarsTab();
  });
}

void CarsTab::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  auto* teamsLayout = new QHBoxLayout;
  teamsLayout->setSpacing(2);
  for (int team = 0; team < kCarTeamCount; ++team) {
    auto* teamFrame = new QGroupBox(FromView(CarTeamCaption(team)), this);
    teamFrame->setObjectName(QStringLiteral("frmeCarGroup_%1").arg(team));
    m_teams[team] = teamFrame;
    auto* teamLayout = new QVBoxLayout(teamFrame);
    teamLayout->setContentsMargins(3, 2, 3, 3);
    teamLayout->setSpacing(1);
    for (int m = 0; m < kModelsPerTeam; ++m) {
      const int model = team * kModelsPerTeam + m;
      auto* modelFrame = new QGroupBox(FromView(CarModelCaption(model)), teamFrame);
      modelFrame->setObjectName(QStringLiteral("frmeCarType_%1").arg(model));
      m_models[model] = modelFrame;
      auto* modelLayout = new QVBoxLayout(modelFrame);
      modelLayout->setContentsMargins(4, 1, 2, 2);
      modelLayout->setSpacing(0);
      for (int type = 0; type < 3; ++type) {
        const int car = model * 3 + type;
        auto* box = new CarTypeBox(FromView(kCarTypeCaptions[type]), modelFrame);
        box->setObjectName(QStringLiteral("chkCarType_%1").arg(car));
        box->setAccessibleName(QStringLiteral("%1 %2").arg(modelFrame->title(), box->text()));
        box->setBackgroundRole(QPalette::Window);  // a button would fill with the button colour
        box->setAutoFillBackground(true);
        box->setEnabled(false);
        box->mouseDown = Guarded(m_port, [this, car](Qt::MouseButton button) { CarMouseDown(car, button); });
        connect(box, &QCheckBox::clicked, this, Guarded(m_port, [this, car](bool checked) { CarClicked(car, checked); }));
        m_cars[car] = box;
        modelLayout->addWidget(box);
      }
      teamLayout->addWidget(modelFrame);
    }
    teamLayout->addStretch(1);
    teamsLayout->addWidget(teamFrame);
  }
  layout->addLayout(teamsLayout);
  QWidget* players = BuildPlayerColumn();
  // The car frames keep their size; the player column takes what is left.
  players->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  players->setMinimumWidth(150);
  layout->addWidget(players, 1);
}

QWidget* CarsTab::BuildPlayerColumn() {
  const CommandLineOptions& options = m_state.commandLine;
  auto* column = new QWidget(this);
  column->setObjectName(QStringLiteral("carsPlayers"));
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 4, 0, 0);

  auto* players = new QGridLayout;
  players->setHorizontalSpacing(6);
  for (int p = 0; p < kPlayerCount; ++p) {
    auto* colour = new PlayerColourBox(column);
    colour->setObjectName(QStringLiteral("picPlayerCol_%1").arg(p));
    colour->setAccessibleName(QStringLiteral("Colour of Player %1").arg(p + 1));
    colour->setToolTip(QStringLiteral("Click: choose Player %1; double click: colour; right click: colour value").arg(p + 1));
    colour->SetColour(m_state.playerColours[p]);
    colour->selected = Guarded(m_port, [this, p] { SelectPlayer(p); });
    colour->colourAsked = Guarded(m_port, [this, p] { ChoosePlayerColour(p); });
    colour->valueAsked = Guarded(m_port, [this, p] { ShowColourValue(p); });
    m_colourBoxes[p] = colour;

    auto* show = new QCheckBox(QStringLiteral("Player %1").arg(p + 1), column);
    show->setObjectName(QStringLiteral("chkShowPlayer_%1").arg(p));
    show->setToolTip(QStringLiteral("Show the car of Player %1 in the player's colour").arg(p + 1));
    show->setBackgroundRole(QPalette::Window);
    show->setAutoFillBackground(true);
    show->setChecked(options.showPlayer[p]);
    show->installEventFilter(this);
    connect(show, &QCheckBox::clicked, this, Guarded(m_port, [this] {
      PaintPlayerCars(false);
      PaintPlayerCars(true);
    }));
    m_showPlayer[p] = show;
    players->addWidget(colour, p, 0);
    players->addWidget(show, p, 1);
  }
  players->setColumnStretch(1, 1);
  layout->addLayout(players);

  auto* selectRow = new QHBoxLayout;
  auto* selectLabel = new QLabel(QStringLiteral("Set car for:"), column);
  m_selectPlayer = new QComboBox(column);
  m_selectPlayer->setObjectName(QStringLiteral("cboSelectPlayer"));
  for (int p = 0; p < kPlayerCount; ++p) m_selectPlayer->addItem(QStringLiteral("Player %1").arg(p + 1));
  m_selectPlayer->setCurrentIndex(options.selectedPlayer);
  selectLabel->setBuddy(m_selectPlayer);
  selectRow->addWidget(selectLabel);
  selectRow->addWidget(m_selectPlayer, 1);
  layout->addLayout(selectRow);

  auto* hint = new QLabel(QStringLiteral("Right mouse button (or Enter) on a car sets it for this player."), column);
  hint->setWordWrap(true);
  layout->addWidget(hint);

  m_autoIncrease = AddWrappedCheckBox(column, layout, "chkAutoIncreasePN", "Auto Increase Player No after selection");
  m_autoIncrease->setChecked(options.autoIncreasePlayer);
  m_alsoSet = AddWrappedCheckBox(column, layout, "chkAlsoSet", "Set car for Player with first mouse button too");
  m_alsoSet->setChecked(options.alsoSetCar);

  m_demoPlayer = new QLabel(column);
  m_demoPlayer->setObjectName(QStringLiteral("lblDemoPlayer"));
  m_demoPlayer->setWordWrap(true);
  m_demoPlayer->setVisible(false);  // the demo edition shows it
  layout->addWidget(m_demoPlayer);
  layout->addStretch(1);
  return column;
}

bool CarsTab::SlotHasData() const {
  return IsSaveGameSlot(m_state.currentSlot) && m_state.SlotLoaded(m_state.currentSlot);
}

void CarsTab::SetLook(int car, Look look) {
  QCheckBox* box = m_cars[car];
  if (look == Look::NoData) {
    SetColours(box, ButtonFace(), nullptr);
    return;
  }
  const QColor text = m_state.gameEdition == kEditionDemo
                         ? DemoBlue()
                         : QApplication::palette().color(QPalette::Active, QPalette::WindowText);
  SetColours(box, ButtonFace(), &text);
}

void CarsTab::PaintForPlayer(int car, int player) {
  // Any colour a player picks: black or white text, whichever reads better on it.
  const QColor background = ColourOf(m_state.playerColours[player]);
  const QColor text = ReadableTextOn(background);
  SetColours(m_cars[car], background, &text);
}

void CarsTab::FillCarsTab() {
  EventsGuard guard(m_eventsEnabled);
  if (!SlotHasData()) {
    for (int car = 0; car < kCarCount; ++car) {
      m_cars[car]->setChecked(false);
      m_cars[car]->setEnabled(false);
      SetLook(car, Look::NoData);
    }
    return;
  }
  const auto block = m_state.CurrentBlock();
  for (int car = 0; car < kCarCount; ++car) {
    m_cars[car]->setChecked(CarInPlay(block, car));
    m_cars[car]->setEnabled(true);
    SetLook(car, Look::Plain);
  }
  PaintPlayerCars(true);
}

void CarsTab::PaintPlayerCars(bool show) {
  if (!SlotHasData()) return;  // nothing to paint; the boxes keep the no-data look
  const auto block = m_state.CurrentBlock();
  // Player 1 last, so that the first player's colour wins a car chosen by several players.
  for (int p = kPlayerCount - 1; p >= 0; --p) {
    const std::optional<int> car = PlayerCar(block, p);
    if (!car) continue;
    if (!show) {
      SetLook(*car, Look::Plain);
    } else if (m_showPlayer[p]->isChecked()) {
      PaintForPlayer(*car, p);
    }
  }
}

void CarsTab::SetPlayerCar(int car) {
  if (!SlotHasData()) return;
  const int p = m_selectPlayer->currentIndex();
  if (!m_showPlayer[p]->isChecked()) {
    m_port.Inform(ProgramTitle(), QStringLiteral("To see what you set just enable Player %1 color").arg(p + 1));
  }
  const auto block = m_state.CurrentBlock();
  if (const std::optional<int> old = PlayerCar(block, p)) SetLook(*old, Look::Plain);
  StorePlayerCar(block, p, car);
  PaintPlayerCars(true);
  m_state.BlockChanged(m_state.currentSlot, this);
}

void CarsTab::CarMouseDown(int car, Qt::MouseButton button) {
  if (button != Qt::RightButton && !m_alsoSet->isChecked()) return;
  SetPlayerCar(car);
  if (m_autoIncrease->isChecked()) SelectPlayer((m_selectPlayer->currentIndex() + 1) % kPlayerCount);
}

void CarsTab::CarClicked(int car, bool checked) {
  if (!m_eventsEnabled || !SlotHasData()) return;
  const auto block = m_state.CurrentBlock();
  SetCarInPlay(block, car, checked);
  // Refused only when this very removal leaves the game without a car it needs; a fault of the
  // other type that the save game already had is the car check's business, not this box's.
  const int fault = checked ? 0 : RemovalFault(block, car);
  if (fault == 0) {
    m_state.BlockChanged(m_state.currentSlot, this);
    return;
  }
  // The game would crash: the car goes back into play, and the block is as it was.
  {
    EventsGuard guard(m_eventsEnabled);
    m_cars[car]->setChecked(true);
    SetCarInPlay(block, car, true);
  }
  m_port.Inform(ProgramTitle(), FromView(fault == 1 ? kLastTypeOneCarText : kLastTypeTwoCarText));
}

void CarsTab::SelectPlayer(int player) { m_selectPlayer->setCurrentIndex(player); }

void CarsTab::ChoosePlayerColour(int player) {
  const std::optional<std::uint32_t> colour =
      m_port.ChooseColour(QStringLiteral("Select Color for Player %1").arg(player + 1), m_state.playerColours[player]);
  if (!colour) return;
  m_state.playerColours[player] = *colour;
  m_colourBoxes[player]->SetColour(*colour);
  PaintPlayerCars(true);
  m_colourBoxes[player]->SetMark(true);
}

void CarsTab::ShowColourValue(int player) {
  const QColor text = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
  for (QCheckBox* show : m_showPlayer) SetColours(show, ButtonFace(), &text);
  for (PlayerColourBox* box : m_colourBoxes) box->SetMark(false);
  const std::uint32_t value = m_state.playerColours[player];
  m_port.Show(Message{ProgramTitle(),
                      QStringLiteral("Color Value: %1 (&h%2)").arg(value).arg(QString::number(value, 16).toUpper()),
                      MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok});
  m_colourBoxes[player]->SetMark(true);
}

bool CarsTab::eventFilter(QObject* watched, QEvent* event) {
  // A player's show box marks the focus with the highlight colour behind it.
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    for (QCheckBox* show : m_showPlayer) {
      if (watched != show) continue;
      // The caption takes the highlighted text colour with it, so that it stays readable.
      const bool focused = event->type() == QEvent::FocusIn;
      const QPalette& system = QApplication::palette();
      const QColor text = system.color(QPalette::Active, focused ? QPalette::HighlightedText : QPalette::WindowText);
      SetColours(show, focused ? system.color(QPalette::Active, QPalette::Highlight) : ButtonFace(), &text);
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vt2
