// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/AboutWindows.h"

#include "platform/DesktopCalls.h"
#include "shell/WindowRegistry.h"
#include "widgets/CreelPicture.h"
#include "widgets/ScreenParts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace creel {
namespace {

// Each call scales the program picture anew to the given height, keeping its proportions, in a
// label with no text.
QLabel* picture(QWidget* parent, const QString& name, int height)
{
    auto* label = parts::label(parent, name, QString());
    label->setPixmap(creelPicture().scaledToHeight(height, Qt::SmoothTransformation));
    return label;
}

// Word wrap lets long notices break at the window's width instead of widening it.
QLabel* words(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = parts::label(parent, name, text);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Only the reference to registry is kept, so the registry must outlive the window.
ButtonClosedWindow::ButtonClosedWindow(WindowRegistry& registry, QWidget* parent)
    : QWidget(parent, Qt::Window), m_registry(registry)
{
}

// Clicking the button sets m_byButton before calling close(). That is the only way closeEvent lets
// the user close the window.
void ButtonClosedWindow::closeWith(QAbstractButton* button)
{
    connect(button, &QAbstractButton::clicked, this, [this] {
        // The flag must be set before close(), because closeEvent reads it while close() runs.
        m_byButton = true;
        close();
    });
    // Escape presses that button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape goes through click(), so it runs the same handler as a mouse click, and any other
    // slot on clicked as well.
    connect(escape, &QShortcut::activated, button, &QAbstractButton::click);
}

// A close from the title bar or the system menu is ignored unless it came through the button or
// the registry is closing every window; leaving the event untouched lets the close go ahead.
void ButtonClosedWindow::closeEvent(QCloseEvent* event)
{
    if (!m_byButton && !m_registry.isClosingAll())
        event->ignore();
}

// Lays out the pictures and name in a row, then version, notice, year, project address, build, the
// records folder, and a single Close button wired through closeWith.
AboutWindow::AboutWindow(const Services& services, WindowRegistry& registry, QWidget* parent)
    : ButtonClosedWindow(registry, parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(picture(this, QStringLiteral("Image1"), 80));
    auto* name = parts::label(this, QStringLiteral("Label1"), QStringLiteral("Creelwise"));
    QFont big = name->font();
    big.setBold(true);
    // The name is bold at 1.8 times the default point size; for example, 9 pt becomes 16.2 pt.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    name->setFont(big);
    top->addWidget(name, 1);
    top->addWidget(picture(this, QStringLiteral("Image2"), 50));
    layout->addLayout(top);
    layout->addWidget(parts::label(this, QStringLiteral("Label7"), QStringLiteral("Version: 3.0")));
    layout->addWidget(
        parts::label(this, QStringLiteral("Label5"), QStringLiteral("Software for the Fisherman")));
    layout->addWidget(words(this, QStringLiteral("Label6"),
                            QStringLiteral("Creelwise is free software under the GNU General "
                                           "Public License, version 3 or (at your option) any "
                                           "later version. It comes with ABSOLUTELY NO "
                                           "WARRANTY; see the file LICENSE.")));
    layout->addWidget(parts::label(
        this, QStringLiteral("Label2"),
        QStringLiteral("© %1 the Creelwise project").arg(QDate::currentDate().year())));
    layout->addWidget(parts::label(this, QStringLiteral("Label3"), projectAddress));
    layout->addWidget(parts::label(
        this, QStringLiteral("Label4"),
        QStringLiteral("Program build %1").arg(QCoreApplication::applicationVersion())));
    // An installed package keeps the records apart from the program: say where they are.
    auto* folder = words(this, QStringLiteral("lblDataFolder"),
                         QStringLiteral("Your records are kept in the folder \"%1\".")
                             .arg(QDir::toNativeSeparators(
                                 QDir(services.programFolder).absolutePath())));
    // Selectable by mouse, so the user can copy the folder path.
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(folder);
    auto* exit = parts::button(this, QStringLiteral("cmdExit"), QStringLiteral("OK"),
                               QStringLiteral(" Close "));
    // After this, the Close button and Escape are the user's only ways to close the window.
    closeWith(exit);
    layout->addWidget(exit, 0, Qt::AlignRight);
}

// The picture sits on the left, a frame holds the two notices and the buttons, and a smaller
// picture sits at the bottom right; Check Now hands updatesAddress to desktop::openWebAddress and
// Cancel closes through closeWith.
UpdateWindow::UpdateWindow(const Services& services, WindowRegistry& registry, QWidget* parent)
    : ButtonClosedWindow(registry, parent)
{
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("Check for Update"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture(this, QStringLiteral("Image1"), 70), 0, Qt::AlignTop);
    auto* frame = new QGroupBox(QStringLiteral("Software Update"), this);
    auto* column = new QVBoxLayout(frame);
    column->addWidget(words(frame, QStringLiteral("Label1"),
                            QStringLiteral("Click the \"Check Now\" button to go to the "
                                           "Creelwise website to look for any updates.")));
    column->addWidget(words(frame, QStringLiteral("Label2"),
                            QStringLiteral("You must be connected to the Internet and adjust "
                                           "any Firewall settings to allow the program to "
                                           "connect.")));
    auto* buttons = new QHBoxLayout;
    auto* check = parts::button(frame, QStringLiteral("cmdUpdate"), QStringLiteral("Check Now"));
    auto* cancel = parts::button(frame, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    // The browser fetches the page; this window waits for nothing.
    connect(check, &QPushButton::clicked, this,
            [this, services] { desktop::openWebAddress(services, this, updatesAddress); });
    closeWith(cancel);
    buttons->addWidget(check);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    layout->addWidget(frame, 1);
    layout->addWidget(picture(this, QStringLiteral("Image2"), 40), 0, Qt::AlignBottom);
}

// A plain QWidget rather than a ButtonClosedWindow, so any close goes through. Two link buttons
// are made from a small table, each opening its address in the desktop browser.
CreditsWindow::CreditsWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmCredit"));
    setWindowTitle(QStringLiteral("Picture Credit"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture(this, QStringLiteral("Image1"), 120), 0, Qt::AlignHCenter);
    layout->addWidget(words(this, QStringLiteral("Label1"),
                            QStringLiteral("The pictures of Creelwise are drawn by the program "
                                           "itself, in its own code: the bass, the window "
                                           "outlines and the moon.")));
    layout->addWidget(words(this, QStringLiteral("Label2"),
                            QStringLiteral("Nobody else's artwork is shown, so no artist is owed "
                                           "a credit here. The program's source and its "
                                           "contributors are on the project's site.")));
    auto* links = new QHBoxLayout;
    // Each tuple gives an object name, a caption and an address. The address is also passed as the
    // fourth argument of parts::button, the place where the main menu passes its tooltips.
    for (const auto& [name, caption, address] :
         {std::tuple{"cmdLink1", "Project site", projectAddress},
          std::tuple{"cmdLink2", "Updates", updatesAddress}}) {
        auto* b = parts::button(this, QLatin1String(name), QLatin1String(caption), address);
        // The address is copied into a named local so that each lambda captures its own QString by
        // value.
        const QString to = address;
        connect(b, &QPushButton::clicked, this,
                [this, services, to] { desktop::openWebAddress(services, this, to); });
        links->addWidget(b);
    }
    layout->addLayout(links);
    parts::closeOnEscape(this);
}

} // namespace creel
