// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/UpgradeAtStart.h"

#include "data/SchemaSteps.h"
#include "data/StoreError.h"
#include "platform/Services.h"
#include "widgets/ScreenParts.h"
#include "widgets/TaskPanel.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace creel {
namespace {

// How long the work may take before its window shows: an up-to-date file, the usual case,
// is read in a few milliseconds and shows nothing.
constexpr int quietMilliseconds = 400;

QString phaseText(int phase)
{
    switch (phase) {
    case schema::UpgradePhase::Copying:
        return QStringLiteral("Keeping a copy of your records as they are…");
    case schema::UpgradePhase::Adding:
        return QStringLiteral("Adding what this version keeps…");
    default:
        return QStringLiteral("Reading your records…");
    }
}

} // namespace

QString upgradeAtStart(const QString& path)
{
    QDialog window;
    window.setObjectName(QStringLiteral("frmUpgrade"));
    window.setWindowTitle(applicationTitle);
    window.setWindowModality(Qt::ApplicationModal);
    // The window closes itself when the work ends; Escape and the close button cancel it.
    window.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(parts::label(&window, QStringLiteral("lblUpgrade"),
                                   QStringLiteral("Bringing your records up to this version of "
                                                  "Creelwise. This is done once.")));
    auto* task = new TaskPanel(&window, [](int phase, qint64) { return phaseText(phase); });
    layout->addWidget(task);
    window.setMinimumWidth(420);
    QObject::connect(&window, &QDialog::rejected, task, &TaskPanel::cancel);

    QString failure;
    QEventLoop wait;
    task->run(
        [path](TaskProgress& progress) { return schema::upgradeLogDatabase(path, &progress); },
        [&](TaskOutcome<schema::Upgrade> outcome) {
            if (outcome.error && outcome.error->kind() != StoreError::Kind::Cancelled)
                failure = outcome.error->message();
            wait.quit();
        });
    QTimer::singleShot(quietMilliseconds, &window, [&window, task] {
        if (task->isRunning()) {
            parts::placeOnScreen(&window, nullptr);
            window.show();
        }
    });
    wait.exec();
    return failure;
}

} // namespace creel
