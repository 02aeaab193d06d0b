// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SolunarPanel.h"

#include "moon/LakePositions.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace creel {

// The panel's only child is a word-wrapped label. Every show method writes its whole text at once,
// and mouse selection lets the text be copied.
SolunarPanel::SolunarPanel(const Services& services, bool wide, QWidget* parent)
    : QGroupBox(QStringLiteral("Sun and Moon"), parent), m_services(services), m_wide(wide)
{
    setObjectName(QStringLiteral("jcSolunar"));
    auto* column = new QVBoxLayout(this);
    m_text = parts::label(this, QStringLiteral("lblSolunar"), QString());
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_text);
}

void SolunarPanel::clear()
{
    m_text->clear();
}

QString SolunarPanel::text() const
{
    return m_text->text();
}

std::optional<solunar::Place> SolunarPanel::placeOf(const QString& lake)
{
    // The title goes back to the plain one first, so a fishing-hours title from showFishingDays
    // does not stay above a day's text or a message.
    setTitle(QStringLiteral("Sun and Moon"));
    // A blank or all-space lake name clears the panel and shows no message.
    if (lake.trimmed().isEmpty()) {
        clear();
        return std::nullopt;
    }
    std::optional<solunar::LakePosition> position;
    // guardedBy is handed a callback that writes a reason into the label, and the lookup itself;
    // when it returns false this method returns nothing.
    if (!guardedBy([this](const QString& why) { m_text->setText(why); },
                   [&] { position = solunar::positionOf(m_services.logDatabase(), lake); }))
        return std::nullopt;
    if (!position) {
        m_text->setText(QStringLiteral("No position for %1: set it under Lakes / Rivers in "
                                       "Database Options to see its sun and moon times.")
                            .arg(lake));
        return std::nullopt;
    }
    // A stored position can still be refused; its non-empty problem text is shown inside the
    // message.
    if (const QString problem = position->problem(); !problem.isEmpty()) {
        m_text->setText(QStringLiteral("The position of %1 cannot be used: %2. Set it again "
                                       "in Database Options.")
                            .arg(lake, problem));
        return std::nullopt;
    }
    return position->place();
}

void SolunarPanel::showDay(const QString& lake, const QDate& day)
{
    const std::optional<solunar::Place> place = placeOf(lake);
    if (!place)
        return;
    solunar::Calculator calculator(*place,
                                   solunar::PeriodWidths::fromSettings(m_services.programFolder));
    // The heading line holds the lake, the day with its weekday and month written out, and the
    // zone's id; the day's description follows below it.
    m_text->setText(QStringLiteral("%1, %2 (%3)\n")
                        .arg(lake, day.toString(QStringLiteral("dddd MMMM d yyyy")),
                             QString::fromUtf8(place->zone.id())) +
                    solunar::describe(calculator.day(day)));
}

void SolunarPanel::showFishingDays(const QString& lake, const QDate& first, int days)
{
    // Title and tooltip are reset before anything else, so an invalid start date or a lake without
    // a place leaves neither behind from an earlier call.
    setTitle(QStringLiteral("Sun and Moon"));
    setToolTip(QString());
    if (!first.isValid()) {
        clear();
        return;
    }
    const std::optional<solunar::Place> place = placeOf(lake);
    if (!place)
        return;
    const solunar::FishingHours hours =
        solunar::FishingHours::fromSettings(m_services.programFolder);
    solunar::Calculator calculator(*place,
                                   solunar::PeriodWidths::fromSettings(m_services.programFolder));
    setTitle(QStringLiteral("Sun and Moon, fishing hours %1-%2 (%3)")
                 .arg(hours.start.toString(QStringLiteral("HH:mm")),
                      hours.end.toString(QStringLiteral("HH:mm")),
                      QString::fromUtf8(place->zone.id())));
    QStringList periodLines;
    QStringList fullLines;
    // At least one day is shown, so a days count of zero or below still gives the first day.
    for (int i = 0; i < std::max(days, 1); ++i) {
        const QDate day = first.addDays(i);
        const solunar::DayTimes times = calculator.day(day);
        QStringList periods;
        // Only periods between the start and the end of the fishing hours, both on that day and in
        // the place's zone, are listed.
        for (const solunar::Period& p : times.periodsWithin(
                 QDateTime(day, hours.start, place->zone), QDateTime(day, hours.end, place->zone)))
            periods << solunar::describe(p);
        const QString line = QStringLiteral("%1: %2").arg(
            day.toString(QStringLiteral("ddd M/d")),
            periods.isEmpty() ? QStringLiteral("no solunar period while fishing")
                              : periods.join(QStringLiteral(", ")));
        periodLines << line;
        // The first arg fills %1 to %3 with the three strings, then the second fills %4 with the
        // rounded illumination; the % right after %4 stays a literal percent sign.
        fullLines << QStringLiteral("%1. Sunrise %2, sunset %3, moon %4% lit.")
                         .arg(line,
                              times.sunrise ? solunar::clockText(times.sunrise)
                                            : QStringLiteral("none"),
                              times.sunset ? solunar::clockText(times.sunset)
                                           : QStringLiteral("none"))
                         .arg(qRound(times.illumination));
    }
    // A narrow panel keeps to the periods; the sun and the moon's light are in its tooltip.
    m_text->setText((m_wide ? fullLines : periodLines).join(QLatin1Char('\n')));
    // The tooltip always holds the full lines, for a wide panel too.
    setToolTip(fullLines.join(QLatin1Char('\n')));
}

} // namespace creel
