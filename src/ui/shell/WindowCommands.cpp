// About and Exit in the corner of the slot tabs' row.
#include "ui/shell/WindowCommands.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

namespace vt2 {

// Builds two push buttons in a tight row, hangs itself in the tab widget's top right corner and
// passes their clicks on as its own signals, so whoever creates it decides what About and Exit do.
WindowCommands::WindowCommands(QTabWidget* slotTabs) : QWidget(slotTabs) {
  setObjectName(QStringLiteral("fraWindowCommands"));
  auto* about = new QPushButton(QStringLiteral("&About"), this);
  about->setObjectName(QStringLiteral("cmdAbout"));
  auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
  exit->setObjectName(QStringLiteral("cmdExit"));
  auto* layout = new QHBoxLayout(this);
  // Only the bottom edge keeps a gap, two pixels under the buttons.
  layout->setContentsMargins(0, 0, 0, 2);
  layout->setSpacing(4);
  layout->addWidget(about);
  layout->addWidget(exit);
  slotTabs->setCornerWidget(this, Qt::TopRightCorner);
  connect(about, &QPushButton::clicked, this, &WindowCommands::aboutClicked);
  connect(exit, &QPushButton::clicked, this, &WindowCommands::exitClicked);
}

}  // namespace vt2
