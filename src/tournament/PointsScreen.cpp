// SPDX-License-Identifier: GPL-3.0-or-later
#include "tournament/PointsScreen.h"

#include "data/DataSource.h"
#include "editor/FormScreen.h"
#include "ledger/Standing.h"
#include "shell/WindowRegistry.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// The standing computed from the logs for the trail shown, beside the typed figures: it reads
// again when another record shows and when the window comes back to the front, since the
// rule and the logs change in other windows.
class StandingPanel : public QGroupBox {
public:
    // Builds the two labels and the Standing command, then ties a fresh computation to each record
    // move and to the screen's activation; the closing update fills the labels before any signal
    // arrives. The registry is captured by reference in the command's handler, so it has to
    // outlive this panel.
    StandingPanel(FormScreen& screen, WindowRegistry& registry)
        : QGroupBox(QStringLiteral("Computed Standing"), &screen), m_screen(screen)
    {
        setObjectName(QStringLiteral("jcStanding"));
        auto* column = new QVBoxLayout(this);
        m_rule = parts::label(this, QStringLiteral("lblStandingRule"), QString());
        m_points = parts::label(this, QStringLiteral("lblStandingPoints"), QString());
        for (QLabel* label : {m_rule, m_points}) {
            label->setWordWrap(true);
            column->addWidget(label);
        }
        m_open = parts::button(this, QStringLiteral("cmdStanding"), QStringLiteral("Standing"),
                               QStringLiteral(" Show the Standing computed from the Logs "));
        column->addWidget(m_open);
        // invokeMethod finds showTrail by name at run time: a window without a showTrail(QString)
        // slot makes the call return false, and the click does nothing further.
        connect(m_open, &QPushButton::clicked, this, [this, &registry] {
            // The standing window takes the trail by name: no screen knows another's class.
            if (QWidget* window = registry.open(QStringLiteral("frmStanding"), &m_screen, false))
                QMetaObject::invokeMethod(window, "showTrail", Q_ARG(QString, trail()));
        });
        // Each move to another record recomputes, so the labels never keep the previous trail's
        // figures.
        connect(screen.source(), &DataSource::currentChanged, this, &StandingPanel::update);
        // The filter watches the screen rather than this group box, so eventFilter sees the
        // screen's own activation.
        screen.installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the screen's activation triggers a recompute; every event is still passed on to the
        // base filter and never swallowed, so the screen handles it as before.
        if (watched == &m_screen && event->type() == QEvent::WindowActivate)
            update();
        return QGroupBox::eventFilter(watched, event);
    }

private:
    // The trail of the record shown; none on an empty list or a new record.
    QString trail() const
    {
        return m_screen.source()->browsedField(QStringLiteral("Tournment Trail")).toString();
    }

    void update()
    {
        const QString name = trail();
        // Both labels are cleared first, so an empty trail, a missing rule or a failure leaves no
        // figures from the previous record behind.
        m_rule->clear();
        m_points->clear();
        if (name.isEmpty())
            return;
        // The first lambda takes a reason text and puts it in the rule label, the one place a
        // failure shows; the second holds the work.
        guardedBy(
            [this](const QString& why) { m_rule->setText(why); },
            [this, &name] {
                const QString database = m_screen.services().logDatabase();
                const std::optional<ledger::PointsRule> rule = ledger::loadRule(database, name);
                if (!rule) {
                    m_rule->setText(QStringLiteral("No points rule for this trail yet: set one "
                                                   "under Standing."));
                    return;
                }
                const QDate today = m_screen.services().clock->today();
                const int startMonth = ledger::startMonthSetting(m_screen.services().programFolder);
                // The standing year begins in the set start month: with a start month of 10, today
                // in month 3 counts in the previous calendar year and today in month 11 in the
                // current one; a start month of 1 always gives the current year.
                const int year = today.month() >= startMonth ? today.year() : today.year() - 1;
                const ledger::Standing standing =
                    ledger::computeStanding(database, name, {year, startMonth}, *rule);
                m_rule->setText(rule->describe());
                QString text = QStringLiteral("%1 points computed for %2 from %3 logs")
                                   .arg(standing.total)
                                   .arg(year)
                                   .arg(standing.events.size());
                // An empty difference appends nothing. A difference of 2.5 reads "+2.5 against the
                // typed points"; a negative one keeps its own minus sign, so only the plus is
                // added, and 'g' with 12 digits drops trailing zeros, so 3.0 shows as "3".
                if (const std::optional<double> difference = standing.difference())
                    text += *difference == 0
                                ? QStringLiteral("; the typed points agree.")
                                : QStringLiteral("; %1%2 against the typed points.")
                                      .arg(*difference > 0 ? QStringLiteral("+") : QString())
                                      .arg(QString::number(*difference, 'g', 12));
                m_points->setText(text);
            });
    }

    FormScreen& m_screen;
    QLabel* m_rule = nullptr;
    QLabel* m_points = nullptr;
    QPushButton* m_open = nullptr;
};

} // namespace

// Only a setup is filled here; FormScreen builds the form from it and calls the lambda for the
// extra panels, which makes the standing panel on the finished screen. The registry is captured by
// reference, so it must outlive that lambda's use.
FormScreen* makePointsScreen(const Services& services, WindowRegistry& registry)
{
    FormScreenSetup s;
    s.window = QStringLiteral("frmPoints");
    s.title = QStringLiteral("Tournament Rankings");
    s.heading = QStringLiteral("Points and Standings");
    s.words = QStringLiteral("Keep track of your Points and Standing in each of the Tournament "
                             "Trails that you fish.");
    s.wordsName = QStringLiteral("Label1");
    EditorSetup& e = s.editor;
    e.table = QStringLiteral("Points");
    e.recordSource = QStringLiteral("Points");
    e.fieldsPanel = QStringLiteral("jcFrames2");
    e.fieldsTitle = QStringLiteral("Details");
    // The trail's field lacks its "a" ("Tournment Trail"), in the table and in the grid
    // alike; stored files rely on the name. The trail list's own field is spelt in full.
    e.fields = {
        {"DBCombo1",
         "Tournament Trail:",
         "Tournment Trail",
         {},
         {"Data2", "Trails", "Tournament Trail"}},
        {"DBCombo2", "Division:", "Division", {}, {"Data3", "Division", "Division"}},
        {"Text2", "Points:", "Points"},
        {"Text3", "Ranking:", "Ranking"},
        {"Text4", "Total Weight:", "Total Weight"},
        {"Text5", "Total Fish:", "Total Fish"},
        {"Text6", "Remarks:", "Remarks"},
    };
    // Both grid columns show the trail and the division, the trail under its stored misspelt name.
    e.grid.columns = {{"Tournment Trail", "Tournment Trail"}, {"Division", "Division"}};
    // Only the first column, the trail, gets a set width.
    e.grid.widths = {260};
    e.noun = QStringLiteral("Trail");
    e.requiredMessage = QStringLiteral("Please enter a Trail or click Cancel.");
    e.focusAlwaysOn(QStringLiteral("DBCombo1"));
    e.layout.newCommand = {"cmdNew", "New", " Add New Trail "};
    e.layout.editCommand = {"cmdEdit", "Edit", " Edit this Trail "};
    e.layout.deleteCommand = {"cmdDelete", "Delete", " Delete this Trail "};
    // The Print command is paired with the report layout file it runs.
    e.layout.reports = {{{"cmdPrint", "Print", " Points Report "}, "points.rpt"}};
    e.layout.commandColumns = 2;
    e.layout.hintName = QStringLiteral("Label9");
    e.layout.editLabelName = QStringLiteral("Label8");
    return new FormScreen(services, s, [&registry](FormScreen& screen) -> QList<ScreenPanel> {
        return {{new StandingPanel(screen, registry)}};
    });
}

} // namespace creel
