#include "shell/MainMenu.h"

#include "editor/ScreenParts.h"
#include "gear/OptionsWindow.h"
#include "planning/UtilitiesPanel.h"
#include "shell/WindowRegistry.h"
#include "tournament/LogsWindow.h"
#include "tournament/ScheduleWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// A command of the menu and the window it opens. Screens that are not part of this
// version have no maker: their command is shown, but disabled.
struct MenuCommand {
    const char* objectName;
    const char* caption;
    const char* tooltip;
    const char* window;
    bool minimizesMenu;
    QWidget* (*make)(const Services&, WindowRegistry&);
};

QWidget* makeSchedule(const Services& services, WindowRegistry&)
{
    return new ScheduleWindow(services);
}

QWidget* makeLogs(const Services& services, WindowRegistry& registry)
{
    return new LogsWindow(services, registry);
}

QWidget* makeUtilities(const Services& services, WindowRegistry& registry)
{
    return new UtilitiesPanel(services, registry);
}

QWidget* makeOptions(const Services& services, WindowRegistry&)
{
    return new OptionsWindow(services);
}

const MenuCommand screenCommands[] = {
    {"cmdSchedule", "Tournament Schedule", " View and Edit your Tournament Schedule ",
     "frmAddtourn", true, &makeSchedule},
    {"cmdLogs", "Tournament Logs", " View your Tournament Logs and access related information ",
     "frmLogs", true, &makeLogs},
    {"cmdPractise", "Practice / Fun Logs", " View Prefishing / Fun fishing Logs ", "frmPractise",
     true, nullptr},
    {"cmdGear", "Fishing Gear Logs", " Keep track of your Fishing Equipment ", "frmFishgear", true,
     nullptr},
    {"cmdUtilities", "Tournament Utilities", " Tools to help with Tournament Planning ",
     "frmUtilities", true, &makeUtilities},
    {"cmdOptions", "Database Options", " Insert items for use in other forms ", "frmOptions", true,
     &makeOptions},
    {"cmdDBexit", "Exit and Backup Database  ",
     " Close the Program and perform Database Maintenance ", "frmMaintenance", false, nullptr},
};

QPixmap creelPicture()
{
    QPixmap picture(200, 150);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xc8, 0xa8, 0x5a), 3));
    p.setBrush(QColor(0x4f, 0x7f, 0x3a));
    p.drawEllipse(QRectF(30, 45, 120, 60)); // the bass
    const QPolygonF tail{{150, 75}, {190, 45}, {190, 105}};
    p.drawPolygon(tail);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(52, 62, 12, 12));
    return picture;
}

} // namespace

MainMenu::MainMenu(const Services& services, WindowRegistry& registry, QWidget* parent)
    : ShapedWindow(parent), m_services(services), m_registry(registry)
{
    setObjectName(QStringLiteral("frmStart"));
    setWindowTitle(applicationTitle);
    buildCommands();
}

void MainMenu::buildCommands()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 18, 30, 22);

    auto* bar = parts::titleBar(this, applicationTitle);
    auto* title = bar->findChild<QLabel*>(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    title->setFont(titleFont);
    connect(bar->findChild<QPushButton*>(QStringLiteral("cmdMinimize")), &QPushButton::clicked,
            this, &QWidget::showMinimized);
    connect(bar->findChild<QPushButton*>(QStringLiteral("cmdExit")), &QPushButton::clicked, this,
            &QWidget::close);
    layout->addWidget(bar);
    layout->addSpacing(12);

    auto* middle = new QHBoxLayout;
    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    for (const MenuCommand& command : screenCommands) {
        auto* b = parts::button(this, QLatin1String(command.objectName),
                                QLatin1String(command.caption), QLatin1String(command.tooltip));
        b->setMinimumSize(260, 40);
        b->setEnabled(command.make != nullptr);
        if (command.make) {
            connect(b, &QPushButton::clicked, this, [this, command] {
                m_registry.open(
                    QLatin1String(command.window),
                    [this, command] { return command.make(m_services, m_registry); }, this,
                    command.minimizesMenu);
            });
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
    side->addWidget(picture);
    side->addStretch();
    middle->addLayout(side);
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    auto* about = parts::button(this, QStringLiteral("cmdAbout"), QStringLiteral("?"),
                                QStringLiteral(" About "));
    auto* update = parts::button(this, QStringLiteral("cmdUpdate"), QStringLiteral("Updates"),
                                 QStringLiteral(" Check for Updates "));
    about->setAccessibleName(QStringLiteral("About"));
    // The about box and the update window come with a later version.
    about->setEnabled(false);
    update->setEnabled(false);
    bottom->addWidget(about);
    bottom->addWidget(update);
    bottom->addStretch();
    auto* help =
        parts::label(this, QStringLiteral("Label3"), QStringLiteral("Press F1 Key to show Help"));
    bottom->addWidget(help);
    layout->addLayout(bottom);
}

void MainMenu::closeEvent(QCloseEvent* event)
{
    m_registry.closeAll();
    event->accept();
}

} // namespace creel
