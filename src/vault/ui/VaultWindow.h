// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"
#include "tasks/LatestTask.h"
#include "vault/Vault.h"
#include "widgets/ShapedWindow.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>

class QLineEdit;
class QTimer;

namespace creel {

class VaultEditor;

// The vault (frmCcard): personal identities and payment cards behind the vault password,
// one of each shown at a time, copied field by field into web forms. Every opening starts
// locked; what is copied leaves the clipboard after ten seconds.
class VaultWindow : public ShapedWindow {
    Q_OBJECT
public:
    explicit VaultWindow(const Services& services, QWidget* parent = nullptr);
    ~VaultWindow() override;

    using Table = Vault::Table;
    // Login and Change try the typed password off the window thread, and Save derives the
    // new one there; the answer follows when the work ends, after a pause for a wrong
    // password.
    void login();
    void change();
    bool isTryingPassword() const;
    void saveNewPassword();
    void copy(const QString& field);
    void move(Table table, int step);
    void startEditor(Table table, bool adding);
    void deleteCurrent(Table table);
    void print(Table table);
    void exportRecords(Table table);
    // Clears the clipboard of a copied value once it has stood ten seconds.
    void clearCopiedIfDue();
    VaultEditor* editor() const { return m_editor; }
    const Vault& vault() const { return *m_vault; }

    // "•••• 1234": the last four digits of a card number.
    static QString maskedNumber(const QString& number);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class VaultEditor;
    QWidget* buildPassword();
    QWidget* buildChange();
    QWidget* buildRecords();
    void reload(Table table, qint64 showId);
    // Clears the boxes and wipes every opened value, as the vault locks.
    void forgetRecords();
    static void wipe(QList<Vault::Record>& list);
    void showRecords();
    void setEditing(bool editing);
    void clearCopied();
    void tryTypedPassword(std::function<void(Vault::Unlock)> then);
    static std::shared_ptr<QByteArray> typedSecret(const QLineEdit* box);
    void setTryingPassword(bool trying);
    // Runs work off the window thread while the password controls are off; done(attempt,
    // outcome) follows unless the window was closed or a newer try began meanwhile.
    template <typename Work, typename Done> void runWhileTrying(Work work, Done done);
    QList<Vault::Record>& records(Table table)
    {
        return table == Table::Personal ? m_persons : m_cards;
    }
    int& at(Table table) { return table == Table::Personal ? m_personAt : m_cardAt; }
    const Vault::Record* current(Table table);

    Services m_services;
    std::unique_ptr<Vault> m_vault;
    QList<Vault::Record> m_persons;
    QList<Vault::Record> m_cards;
    int m_personAt = 0;
    int m_cardAt = 0;
    bool m_revealNumber = false;
    bool m_revealCode = false;
    QString m_copied;
    QDateTime m_copiedAt;
    QTimer* m_clipboardTimer = nullptr;
    QPointer<VaultEditor> m_editor;
    bool m_tryingPassword = false;
    LatestTask m_tries; // a try that ends after a newer one began, or a close, is dropped
};

// The small editor of one person or one card, opened from the vault: Save checks and
// stores, Cancel or the window frame leaves everything as it was.
class VaultEditor : public QWidget {
    Q_OBJECT
public:
    VaultEditor(VaultWindow* vault, Vault::Table table, const Vault::Record* record,
                const Services& services);
    void save();
    void cancel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    VaultWindow* m_vaultWindow;
    Vault::Table m_table;
    qint64 m_id = 0; // 0: a new record
    Services m_services;
    QList<QWidget*> m_controls; // in the order of the table's fields
    bool m_done = false;
};

} // namespace creel
