#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

#include <QStringList>
#include <optional>

namespace creel {

class DataSource;
class RecordEditor;

// Tournament expenses (frmExpenses): ten amounts for each scheduled tournament and their
// total, which Save adds up. The amounts are fields of the tournament's own record.
class ExpensesWindow : public ShapedWindow {
    Q_OBJECT
public:
    explicit ExpensesWindow(const Services& services, QWidget* parent = nullptr);

    RecordEditor* editor() const { return m_editor; }
    DataSource* tournaments() const { return m_tournaments; }

    // The exact sum of ten amounts typed with "." as the decimal point, in ten-thousandths;
    // none when an amount is empty, not a number or the sum leaves the money range.
    static std::optional<qint64> addThemUp(const QStringList& amounts);

private:
    QWidget* buildHeader();
    QWidget* buildExpenses();
    QWidget* buildCalculator();
    bool computeTotal();
    void showTotal();

    Services m_services;
    DataSource* m_tournaments = nullptr;
    class FieldBinder* m_binder = nullptr;
    RecordEditor* m_editor = nullptr;
    qint64 m_total = 0;
};

} // namespace creel
