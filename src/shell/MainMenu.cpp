// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MainMenu.h"

#include "maintenance/BackupReminder.h"
#include "shell/WindowRegistry.h"
#include "widgets/CreelPicture.h"
#include "widgets/ScreenParts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// A command of the menu and the window it opens. Commands whose window is not in the
// catalog are shown, but disabled.
struct MenuCommand {
    const char* objectName;
    const char* caption;
    const char* tooltip;
    const char* window;
    bool minimizesMenu;
};

const MenuCommand screenCommands[] = {
    {"cmdSchedule", "Tournament Schedule", " View and Edit your Tournament Schedule ",
     "frmAddtourn", true},
    {"cmdLogs", "Tournament Logs", " View your Tournament Logs and access related information ",
     "frmLogs", true},
    {"cmdPractise", "Practice / Fun Logs", " View Prefishing / Fun fishing Logs ", "frmPractise",
     true},
    {"cmdGear", "Fishing Gear Logs", " Keep track of your Fishing Equipment ", "frmFishgear", true},
    {"cmdUtilities", "Tournament Utilities", " Tools to help with Tournament Planning ",
     "frmUtilities", true},
    {"cmdOptions", "Database Options", " Insert items for use in other forms ", "frmOptions", true},
    {"cmdDBexit", "Exit and Backup Database  ",
     " Close the Program and perform Database Maintenance ", "frmDbutility", false},
};

} // namespace

MainMenu::MainMenu(const Services& services, WindowRegistry& registry, QWidget* parent)
    : ShapedWindow(parent, Sizing::Fixed), m_services(services), m_registry(registry)
{
    setObjectName(QStringLiteral("frmStart"));
    setWindowTitle(applicationTitle);
    m_registry.adopt(objectName(), this);
    buildCommands();
}

void MainMenu::buildCommands()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 18, 30, 22);

    auto* bar = parts::titleBar(this, applicationTitle);
    QFont titleFont = bar->title()->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    bar->title()->setFont(titleFont);
    layout->addWidget(bar);
    layout->addSpacing(12);

    auto* middle = new QHBoxLayout;
    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    for (const MenuCommand& command : screenCommands) {
        auto* b = parts::button(this, QLatin1String(command.objectName),
                                QLatin1String(command.caption), QLatin1String(command.tooltip));
        b->setMinimumSize(260, 40);
        const QString window = QLatin1String(command.window);
        if (window == QLatin1String("frmDbutility")) {
            // The maintenance window works on the files alone: it is shown first, so that
            // the program does not end when the menu closes, then every other window goes.
            b->setEnabled(m_registry.catalog().contains(window));
            connect(b, &QPushButton::clicked, this, [this, window] {
                if (QWidget* maintenance = m_registry.open(window, this, false))
                    m_registry.closeAllExcept(maintenance);
            });
        } else {
            m_registry.connectCommand(b, window, this, command.minimizesMenu);
        }
        column->addWidget(b);
    }
    column->addStretch();
    middle->addLayout(column);
    middle->addStretch();

    auto* side = new QVBoxLayout;
    auto* picture = parts::label(this, QStringLiteral("Image1"), QString());
    picture->setPixmap(creelPicture());
    picture->setToolTip(QStringLiteral(" Click for picture credits "));
    m_registry.openOnClick(picture, QStringLiteral("frmCredit"), this);
    side->addWidget(picture);
    side->addStretch();
    middle->addLayout(side);
    layout->addLayout(middle, 1);

    // A quiet line, never a dialog: when the last backup was made, and a word when it is
    // time for another.
    m_backup = parts::label(this, QStringLiteral("lblBackup"), QString());
    m_backup->setWordWrap(true);
    layout->addWidget(m_backup);
    showBackupState();

    auto* bottom = new QHBoxLayout;
    auto* about = parts::button(this, QStringLiteral("cmdAbout"), QStringLiteral("?"),
                                QStringLiteral(" About "));
    auto* update = parts::button(this, QStringLiteral("cmdUpdate"), QStringLiteral("Updates"),
                                 QStringLiteral(" Check for Updates "));
    about->setAccessibleName(QStringLiteral("About"));
    // Small side windows: the menu stays as it is.
    m_registry.connectCommand(about, QStringLiteral("frmAbout"), this, false);
    m_registry.connectCommand(update, QStringLiteral("frmUpdate"), this, false);
    bottom->addWidget(about);
    bottom->addWidget(update);
    bottom->addStretch();
    auto* help =
        parts::label(this, QStringLiteral("Label3"), QStringLiteral("Press F1 Key to show Help"));
    bottom->addWidget(help);
    layout->addLayout(bottom);
}

void MainMenu::showBackupState()
{
    const backupreminder::State state = backupreminder::read(m_services.programFolder);
    const QDateTime now = m_services.clock->now();
    m_backup->setText(backupreminder::text(state, now));
    m_backup->setForegroundRole(backupreminder::isDue(state, now) ? QPalette::WindowText
                                                                  : QPalette::PlaceholderText);
}

bool MainMenu::event(QEvent* event)
{
    // Back on the menu the count of saves may have grown, or a backup been made.
    if (event->type() == QEvent::WindowActivate)
        showBackupState();
    return ShapedWindow::event(event);
}

void MainMenu::closeEvent(QCloseEvent* event)
{
    m_registry.closeAll();
    event->accept();
}

} // namespace creel
