// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

namespace creel {

class DataSource;

// A combo box that takes typed text as well as its list, and can be locked like a text
// box: while locked its text can be selected but neither typed over nor picked anew.
class BoundComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit BoundComboBox(QWidget* parent = nullptr);

    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // Shows text, whether or not the list holds it.
    void setText(const QString& text);
    QString text() const { return currentText(); }
    // Offers one field of every row of a lookup list, read as the list is shown, and keeps
    // offering it when the list is read again. The text shown stays as it is.
    void setLookupList(DataSource* list, const QString& field);

    void showPopup() override;

signals:
    void storeFailed(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_locked = false;
    QString m_textBeforeReset;
};

} // namespace creel
