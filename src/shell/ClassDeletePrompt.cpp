/*
 * Puts a destructive confirmation in front of the store's deletion and reports the outcome to the
 * screen that asked.
 */
#include "shell/ClassDeletePrompt.h"

#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/ViewController.h"

#include <QPointer>

namespace ClassDeletePrompt {

void present(ViewController* screen, const QString& classLocalId, const QString& message,
             std::function<void()> afterDelete)
{
    // The answer comes later, when the screen may have been destroyed; the id and the callback are
    // held as copies for the same reason.
    QPointer<ViewController> self(screen);
    SimpleAlert::confirmDestructive(screen, QStringLiteral("删除班级"), message,
                                    [self, classLocalId, afterDelete = std::move(afterDelete)] {
                                        try {
                                            // Runs even if the screen has gone: the confirmation
                                            // was given, and only the reports below need the
                                            // screen.
                                            ClassStore::shared().deleteClass(classLocalId);
                                        } catch (const KivoraError& error) {
                                            if (self) {
                                                self->presentSimpleAlert(QStringLiteral("无法删除"),
                                                                         error.userMessage());
                                            }
                                            // A refused deletion must not reach afterDelete, which
                                            // in the editor would close the screen.
                                            return;
                                        }
                                        // Tested after the deletion, since that may itself take
                                        // the screen down. Callers pass callbacks that hold a bare
                                        // this, so the check is what keeps them valid.
                                        if (self) {
                                            afterDelete();
                                        }
                                    });
}

} // namespace ClassDeletePrompt
