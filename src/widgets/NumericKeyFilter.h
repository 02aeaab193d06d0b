// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace creel {

class MessageService;

// The filter of the boxes for numbers and money: a typed key passes when it is backspace
// (8) or a character from "." (46) to "9" (57), which takes in "/". Any other typed
// character is discarded with the box's message and the focus stays in the box. Tab and
// the editing shortcuts (Ctrl+C and the like) are not typing and pass.
class NumericKeyFilter : public QObject {
    Q_OBJECT
public:
    NumericKeyFilter(QWidget* box, MessageService& messages, QString message);

    static bool passes(QChar c)
    {
        return c.unicode() == 8 || (c.unicode() >= 46 && c.unicode() <= 57);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_box;
    MessageService& m_messages;
    QString m_message;
};

} // namespace creel
