// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/LakePositionPanel.h"

#include "data/DataSource.h"
#include "moon/LakePositions.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>

namespace creel {

// The panel follows the lakes data source: each currentChanged reloads the boxes for the lake now
// browsed, and save and clear act on that lake.
LakePositionPanel::LakePositionPanel(const Services& services, DataSource* lakes, QWidget* parent)
    : QGroupBox(QStringLiteral("Position of this Lake / River"), parent), m_services(services),
      m_lakes(lakes)
{
    setObjectName(QStringLiteral("jcPosition"));
    auto* grid = new QGridLayout(this);
    m_latitude = new QLineEdit(this);
    m_latitude->setObjectName(QStringLiteral("txtLatitude"));
    m_latitude->setPlaceholderText(QStringLiteral("34.42 or 34 25.2 N"));
    m_longitude = new QLineEdit(this);
    m_longitude->setObjectName(QStringLiteral("txtLongitude"));
    m_longitude->setPlaceholderText(QStringLiteral("-86.23 or 86 13.8 W"));
    m_zone = new QComboBox(this);
    m_zone->setObjectName(QStringLiteral("cboZone"));
    m_zone->setEditable(true);
    m_zone->setInsertPolicy(QComboBox::NoInsert);
    // The zone box lists every zone ID Qt knows. It is editable with NoInsert, so typing filters
    // the list through the completer (any part, any case) but never adds an entry.
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        m_zone->addItem(QString::fromUtf8(id));
    m_zone->completer()->setFilterMode(Qt::MatchContains);
    m_zone->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_save =
        parts::button(this, QStringLiteral("cmdSavePosition"), QStringLiteral("Save Position"));
    m_clear =
        parts::button(this, QStringLiteral("cmdClearPosition"), QStringLiteral("Clear Position"));
    m_status = parts::label(this, QStringLiteral("lblPosition"), QString());
    m_status->setWordWrap(true);

    grid->addWidget(new QLabel(QStringLiteral("Latitude:"), this), 0, 0);
    grid->addWidget(m_latitude, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Longitude:"), this), 0, 2);
    grid->addWidget(m_longitude, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Time Zone:"), this), 1, 0);
    grid->addWidget(m_zone, 1, 1, 1, 3);
    grid->addWidget(m_save, 2, 0, 1, 2);
    grid->addWidget(m_clear, 2, 2, 1, 2);
    grid->addWidget(m_status, 3, 0, 1, 4);

    connect(m_save, &QPushButton::clicked, this, &LakePositionPanel::save);
    connect(m_clear, &QPushButton::clicked, this, &LakePositionPanel::clearPosition);
    connect(m_lakes, &DataSource::currentChanged, this, &LakePositionPanel::load);
    load();
}

QString LakePositionPanel::lake() const
{
    // An empty name means no lake is browsed; load then disables the panel, and save and clear do
    // nothing.
    return m_lakes->browsedField(QStringLiteral("Lake / River")).toString();
}

void LakePositionPanel::load()
{
    const QString name = lake();
    setEnabled(!name.isEmpty());
    // The boxes are cleared before the read, so a lake with no kept position never shows the
    // previous lake's figures. The zone falls back to the system's zone.
    m_latitude->clear();
    m_longitude->clear();
    m_zone->setCurrentText(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    m_status->clear();
    if (name.isEmpty())
        return;
    // A failure to read is shown in the status label, not in a dialog, so browsing through lakes
    // is never stopped by a message box.
    guardedBy([this](const QString& why) { m_status->setText(why); },
              [&] {
                  const std::optional<solunar::LakePosition> position =
                      solunar::positionOf(m_services.logDatabase(), name);
                  if (!position) {
                      m_status->setText(QStringLiteral("No position kept for %1.").arg(name));
                      return;
                  }
                  m_latitude->setText(solunar::degreesText(position->latitude));
                  m_longitude->setText(solunar::degreesText(position->longitude));
                  m_zone->setCurrentText(position->zone);
              });
}

void LakePositionPanel::save()
{
    const QString name = lake();
    if (name.isEmpty())
        return;
    const std::optional<double> latitude = solunar::parseDegrees(m_latitude->text(), true);
    const std::optional<double> longitude = solunar::parseDegrees(m_longitude->text(), false);
    const QString zone = m_zone->currentText().trimmed();
    // The first box that does not read is named, and keeps the focus.
    const struct {
        bool reads;
        QWidget* box;
        const char* words;
    } checks[] = {
        {latitude.has_value(), m_latitude,
         "Please enter the Latitude in degrees, from 90 S to 90 N (for example 34.42, -32.09 "
         "or 34 25.2 N)."},
        {longitude.has_value(), m_longitude,
         "Please enter the Longitude in degrees, from 180 W to 180 E (for example -86.23, "
         "150.99 or 86 13.8 W)."},
        {m_zone->findText(zone) >= 0, m_zone, "Please choose a Time Zone from the list."},
    };
    for (const auto& check : checks) {
        if (!check.reads) {
            m_services.messages->warn(window(), QString::fromUtf8(check.words));
            check.box->setFocus();
            return;
        }
    }
    // After saving, load reads the position back, so the boxes show it as degreesText writes it.
    // The status is set after load, because load clears it.
    guarded(*m_services.messages, window(), [&] {
        solunar::savePosition(m_services.logDatabase(), {name, *latitude, *longitude, zone});
        load();
        m_status->setText(QStringLiteral("Position of %1 saved.").arg(name));
    });
}

void LakePositionPanel::clearPosition()
{
    const QString name = lake();
    if (name.isEmpty())
        return;
    // After clearing, load finds no position and shows "No position kept for" the lake.
    guarded(*m_services.messages, window(), [&] {
        solunar::clearPosition(m_services.logDatabase(), name);
        load();
    });
}

} // namespace creel
