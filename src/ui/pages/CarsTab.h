#pragma once
// The "Cars" page: which of the 60 cars are in play in the shown save game, and which car each of
// the four players has chosen, marked by painting the car's box in the player's colour.
//
// A box is checked exactly when its car is in play. Taking out the last "Type I" car, or the last
// "Type II" car while a campaign type above "Type I" is open, would crash the game; the page
// refuses such removals through the car check. The right mouse button (or Enter) on a car box
// gives the car to the player chosen in the selector.
//
// The page reads and writes only the current slot's block in the program's state; the player
// colours live there too. It is built when first shown or filled, from the car catalogue.
#include <QWidget>
#include <array>

#include "app/AppState.h"
#include "app/DialogPort.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace vt2 {

class PlayerColourBox;

class CarsTab : public QWidget {
  Q_OBJECT

 public:
  CarsTab(AppState& state, DialogPort& port, QWidget* parent = nullptr);

  // Sets the car boxes from the current slot (unchecked and disabled when it holds no data) and
  // paints the players' cars.
  void FillCarsTab();
  // Show: paints each shown player's car in the player's colour, player 1 last so that player 1
  // wins a shared car; otherwise gives every player's car the plain look.
  void PaintPlayerCars(bool show);
  // Gives car `car` to the player chosen in the selector.
  void SetPlayerCar(int car);
  // The colour chooser and the colour value message of player p.
  void ChoosePlayerColour(int player);
  void ShowColourValue(int player);

  QCheckBox* CarBox(int car) const { return m_cars.at(static_cast<std::size_t>(car)); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Look { Plain, NoData };
  void BuildControls();
  QWidget* BuildPlayerColumn();
  void CarClicked(int car, bool checked);
  void CarMouseDown(int car, Qt::MouseButton button);
  void SetLook(int car, Look look);
  void PaintForPlayer(int car, int player);
  void SelectPlayer(int player);
  bool SlotHasData() const;

  AppState& m_state;
  DialogPort& m_port;
  bool m_eventsEnabled = true;  // false while the page sets its own controls
  std::array<QCheckBox*, 60> m_cars{};
  std::array<QGroupBox*, 20> m_models{};
  std::array<QGroupBox*, 5> m_teams{};
  std::array<PlayerColourBox*, 4> m_colourBoxes{};
  std::array<QCheckBox*, 4> m_showPlayer{};
  QComboBox* m_selectPlayer = nullptr;
  QCheckBox* m_autoIncrease = nullptr;
  QCheckBox* m_alsoSet = nullptr;
  QLabel* m_demoPlayer = nullptr;
  BlockNotice::Handle m_blockNotice;
};

}  // namespace vt2
