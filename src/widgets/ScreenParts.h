// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace creel::parts {

// The window's own title line with its Minimize (cmdMinimize) and Close (cmdExit) buttons,
// for frameless windows. The buttons minimize and close the window.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    TitleBar(QWidget* window, const QString& title, const QString& titleName);
    QLabel* title() const { return m_title; }
    QPushButton* exitButton() const { return m_exit; }
    QPushButton* minimizeButton() const { return m_minimize; }

private:
    QLabel* m_title;
    QPushButton* m_exit;
    QPushButton* m_minimize;
};

// Small makers for the controls every screen has, so that each carries its name, caption
// and tooltip the same way.
QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption,
                    const QString& tooltip = QString());
QGroupBox* panel(QWidget* parent, const QString& objectName, const QString& title);
QLabel* label(QWidget* parent, const QString& objectName, const QString& text);
// "1 record was" or "12 records were", to begin what a finished task says.
QString recordsWere(qint64 count);
// A table of lines to read, not to type in: whole rows selected, the last column stretched.
QTableWidget* readOnlyTable(QWidget* parent, const QString& objectName, const QStringList& headers,
                            const QList<int>& widths);
TitleBar* titleBar(QWidget* window, const QString& title,
                   const QString& titleName = QStringLiteral("lblTitle"));

// A box that takes no typing takes the desktop's window colour behind its text, as
// read-only boxes do on the desktop, so that nobody types into a white box in vain. The
// text stays as it is, to be read and copied.
void lookReadOnly(QWidget* box, bool readOnly);

// A one-line box takes a text of any length: Qt's own limit of 32767 characters would cut a
// pasted text without a word.
void takeAnyLength(QLineEdit* box);

// Sizes and places a window before it first shows: centred on the screen of the window that
// opens it (the main screen when none does), no larger than that screen's free room unless
// its least size needs more, and never with its top left corner off the screen.
void placeOnScreen(QWidget* window, const QWidget* opener);

// Escape closes a side window.
void closeOnEscape(QWidget* window);

// The arrangement most record screens share: the title bar on top; the fields beside a
// column of fixed width that holds the panels which come and go (so the fields never
// shift); the grid with its caption below. Null entries of the column are left out.
void arrangeScreen(QWidget* window, QWidget* titleBar, QWidget* fields,
                   const QList<QWidget*>& column, int columnWidth, const QString& gridCaption,
                   QWidget* grid);

} // namespace creel::parts
