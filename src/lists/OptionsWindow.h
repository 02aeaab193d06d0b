// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QHash>
#include <QWidget>

class QButtonGroup;

namespace creel {

class RecordEditor;
namespace parts {
class TitleBar;
}
struct LookupList;

// The database options (frmOptions): the four lookup lists whose entries the schedule's
// drop-downs offer. One list is shown at a time; each is its own record editor.
class OptionsWindow : public QWidget {
    Q_OBJECT
public:
    explicit OptionsWindow(const Services& services, QWidget* parent = nullptr);

    // The list shown: "trail", "lake", "launch" or "div".
    void showList(const QString& ending);
    RecordEditor* editor(const QString& ending) const;

private:
    QWidget* buildList(const LookupList& list);

    Services m_services;
    QButtonGroup* m_selectors = nullptr;
    parts::TitleBar* m_titleBar = nullptr;
    QWidget* m_select = nullptr;
    QHash<QString, QWidget*> m_panels;
    QHash<QString, RecordEditor*> m_editors;
};

} // namespace creel
