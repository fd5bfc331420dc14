#pragma once
// The palettes the widget tests run the program under, set on the application as a desktop would
// set them: a dark one, and a light one. In both, the palette's own pairs of text and ground
// (window text on the window, text on a field, button text on a button, highlighted text on the
// highlight) read at 4.5:1 or better, so that a colour that does not read is the program's own.
#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <memory>
#include <utility>

namespace vt2::test {

// A dark palette as dark desktop themes give it (Fusion's dark look): every role is set, in every
// group, so that nothing of a light palette is left in it.
inline QPalette DarkPalette() {
  QPalette dark;
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, QColor(53, 53, 53)},          {QPalette::WindowText, QColor(230, 230, 230)},
      {QPalette::Base, QColor(35, 35, 35)},            {QPalette::AlternateBase, QColor(45, 45, 45)},
      {QPalette::Text, QColor(230, 230, 230)},         {QPalette::PlaceholderText, QColor(160, 160, 160)},
      {QPalette::Button, QColor(60, 60, 60)},          {QPalette::ButtonText, QColor(230, 230, 230)},
      {QPalette::BrightText, QColor(255, 80, 80)},     {QPalette::Light, QColor(85, 85, 85)},
      {QPalette::Midlight, QColor(70, 70, 70)},        {QPalette::Mid, QColor(40, 40, 40)},
      {QPalette::Dark, QColor(25, 25, 25)},            {QPalette::Shadow, QColor(10, 10, 10)},
      {QPalette::Highlight, QColor(42, 130, 218)},     {QPalette::HighlightedText, QColor(Qt::black)},
      {QPalette::Link, QColor(110, 170, 255)},         {QPalette::LinkVisited, QColor(190, 140, 255)},
      {QPalette::ToolTipBase, QColor(25, 25, 25)},     {QPalette::ToolTipText, QColor(230, 230, 230)},
  };
  for (const auto& [role, colour] : roles) dark.setColor(role, colour);
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
  return dark;
}

// The Fusion style's own light palette, with a highlight dark enough for its white text (Fusion's
// #308cc6 gives white 3.6:1).
inline QPalette LightPalette() {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette light = fusion->standardPalette();
  light.setColor(QPalette::Highlight, QColor(0, 90, 170));
  light.setColor(QPalette::HighlightedText, QColor(Qt::white));
  return light;
}

// The application's palette for one test; the one before comes back at its end.
class ScopedPalette {
 public:
  explicit ScopedPalette(const QPalette& palette) : m_old(QApplication::palette()) { QApplication::setPalette(palette); }
  ~ScopedPalette() { QApplication::setPalette(m_old); }
  ScopedPalette(const ScopedPalette&) = delete;
  ScopedPalette& operator=(const ScopedPalette&) = delete;

 private:
  QPalette m_old;
};

}  // namespace vt2::test
