#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace creel::parts {

// Small makers for the controls every screen has, so that each carries its name, caption
// and tooltip the same way.
QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption,
                    const QString& tooltip = QString());
QGroupBox* panel(QWidget* parent, const QString& objectName, const QString& title);
QLabel* label(QWidget* parent, const QString& objectName, const QString& text);
// The window's own title line and its Minimize and Close buttons for frameless windows.
QWidget* titleBar(QWidget* window, const QString& title,
                  const QString& titleName = QStringLiteral("lblTitle"));

} // namespace creel::parts
