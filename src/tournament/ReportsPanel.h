// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QWidget>

namespace creel {

// The log reports panel (frmReports): three reports of the tournament logs, each run
// through the report engine as every Print command runs its layout.
class ReportsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ReportsPanel(const Services& services, QWidget* parent = nullptr);

private:
    Services m_services;
};

} // namespace creel
