// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ui/ReportPreview.h"

#include "data/StoreError.h"
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "widgets/FailureLatch.h"
#include "widgets/TaskPanel.h"

#include <QCloseEvent>
#include <QPageLayout>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>

namespace creel::reports {

QPrintPreviewDialog* showPreview(const ReportDocument& document, QWidget* parent)
{
    auto* preview = new QPrintPreviewDialog(parent);
    // With WA_DeleteOnClose the dialog frees itself when the user closes it, so the pointer
    // returned to the caller is only good until then.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(QStringLiteral("Print Preview"));
    preview->setWindowModality(Qt::NonModal);
    QPrinter* printer = preview->printer();
    printer->setDocName(document.title);
    // A landscape document keeps its pageSize with width and height swapped, so it is turned back
    // before QPageSize gets it, and the Landscape orientation turns it again; for example, 842×595
    // points becomes 595×842 in Landscape.
    const QSizeF portrait = document.landscape ? document.pageSize.transposed() : document.pageSize;
    printer->setFullPage(true); // the layout keeps its own margins
    printer->setPageLayout(QPageLayout(
        QPageSize(portrait, QPageSize::Point),
        document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    // The lambda copies the document, so the dialog can repaint for zoom, printing or PDF after
    // the caller's document is gone; with preview as the context, the connection ends when the
    // dialog does.
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                     [document](QPrinter* target) { document.paint(*target); });
    preview->resize(900, 700);
    // show() rather than exec(), so this returns at once and the opener stays usable.
    preview->show();
    return preview;
}

namespace {

// How far a report has got, while it is made.
class PreparingWindow : public QWidget {
public:
    // A separate top-level window parented to the opener. It deletes itself on close, and its
    // TaskPanel turns each progress report into a line of text.
    explicit PreparingWindow(QWidget* opener) : QWidget(opener, Qt::Window)
    {
        setObjectName(QStringLiteral("frmPreparing"));
        setWindowTitle(QStringLiteral("Print Preview"));
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        // The step number is cast back to ReportEngine::Step, and any value outside the two known
        // steps falls through to the opening text; for example, LayingOut with done = 12 gives
        // "Laying out the pages… 12 pages".
        m_task = new TaskPanel(this, [](int step, qint64 done) {
            switch (ReportEngine::Step(step)) {
            case ReportEngine::Step::Reading:
                return QStringLiteral("Reading the records… %1 read").arg(done);
            case ReportEngine::Step::LayingOut:
                return QStringLiteral("Laying out the pages… %1 pages").arg(done);
            }
            return QStringLiteral("Opening the report…");
        });
        layout->addWidget(m_task);
        resize(420, sizeHint().height());
    }
    TaskPanel* task() const { return m_task; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The frame's close is a Cancel; the window goes once the work has stopped.
        if (m_task->isRunning()) {
            m_task->cancel();
            // Ignoring the close keeps the window up after the cancel; the completion handler in
            // prepareAndPreview closes it again, and that close passes because the task has
            // stopped.
            event->ignore();
            return;
        }
        QWidget::closeEvent(event);
    }

private:
    TaskPanel* m_task;
};

} // namespace

// Builds a hidden PreparingWindow, runs ReportEngine::make through its TaskPanel with progress,
// and on completion closes the window and then either reports the error or opens the preview.
void prepareAndPreview(const QString& layoutFile, const QString& databasePath, const QDate& printed,
                       QWidget* parent, std::function<void(const QString&)> failed)
{
    auto* window = new PreparingWindow(parent);
    // A QPointer turns null if the opener is destroyed while the report is made, so showPreview
    // then gets a null parent rather than a dangling one.
    QPointer<QWidget> opener(parent);
    window->task()->run(
        [layoutFile, databasePath, printed](TaskProgress& progress) {
            try {
                return ReportEngine::make(layoutFile, databasePath, printed, &progress);
            } catch (const ReportError& e) {
                // The completion handler reads the error's kind() against StoreError::Kind, so a
                // ReportError is passed on as a StoreError with the same message.
                throw StoreError(e.message());
            }
        },
        [window, opener, failed](TaskOutcome<ReportDocument> outcome) {
            window->close();
            if (outcome.error) {
                // A cancel, by the Cancel button or by closing the window, ends silently; only
                // other errors reach failed.
                if (outcome.error->kind() != StoreError::Kind::Cancelled)
                    failed(outcome.error->message());
                return;
            }
            showPreview(*outcome.value, opener);
        });
    // Most reports are ready in a blink; only a longer one shows how far it has got.
    QTimer::singleShot(300, window, [window] {
        if (window->task()->isRunning())
            window->show();
    });
}

void previewMade(const Services& services, QWidget* parent,
                 const std::function<ReportDocument()>& make) noexcept
{
    // Called from slots: whatever making the document throws ends here, in one message.
    guarded(*services.messages, parent, [&] {
        // make() runs inside this try, so a ReportError from laying out gets its own plain
        // message; any other exception leaves the block and is left to guarded.
        try {
            services.printing->previewDocument(parent, make());
        } catch (const ReportError& e) {
            services.messages->show(parent, MessageService::Icon::None, e.message());
        }
    });
}

} // namespace creel::reports
