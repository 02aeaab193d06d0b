// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace creel::delivered {

inline const QString defaultVaultPassword = QStringLiteral("kelp");

struct Outcome {
    QStringList created; // full paths of the files written
    QStringList kept;    // full paths of the files that were there already and stay untouched
};

// Writes the delivered log and vault databases, with every table and field, into folder.
// A file that exists is never overwritten. The vault's first record holds only an
// Argon2id hash of the initial password. Throws a StoreError when a file cannot be made;
// a half-made file is never left under the delivered name.
Outcome create(const QString& folder, const QString& vaultPassword = defaultVaultPassword);

} // namespace creel::delivered
