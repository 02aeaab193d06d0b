// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QList>
#include <QString>
#include <QStringList>

class QFormLayout;
class QWidget;

namespace creel {

class DataSource;
class FieldBinder;

// A lookup list that a drop-down offers: the data source's name, its table and the field.
struct LookupSource {
    QString dataSource = {}; // "DatLakes"
    QString table = {};      // "Lakes"
    QString listField = {};  // "Lake / River"
};

// One bound control of a screen, as data: the control's name, its caption, its field, and
// what its kind needs (the entries of a fixed list, a lookup list, the numeric key filter's
// message).
struct FieldControl {
    QString control = {}; // objectName: "Text1", "DTPicker1", "DBCombo2"
    QString caption = {}; // the form label: "Lake / River:"
    QString field = {};
    QStringList entries = {};
    LookupSource lookup = {};
    QString keyMessage = {}; // numbers and money: "Please enter numbers only."
    bool multiLine = false;  // a text field shown in a box of several lines
};

// Makes a screen's bound controls from a table of FieldControl by the kind of their field:
// a date picker for dates, a line box with the numeric key filter for numbers and money,
// a multi-line box for long texts, a drop-down for fixed lists and lookup lists, a line box
// for the rest. Each control carries its name and is bound to its field.
class FieldFactory {
public:
    FieldFactory(const QString& table, FieldBinder* binder, const Services& services);

    QWidget* make(QWidget* parent, const FieldControl& entry);
    // Makes every control and adds it to form with its caption.
    void addRows(QFormLayout* form, QWidget* parent, const QList<FieldControl>& controls);

private:
    QString m_table;
    FieldBinder* m_binder;
    Services m_services;
};

} // namespace creel
