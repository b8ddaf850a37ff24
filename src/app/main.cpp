<<<<<<< HEAD
#include "shell/AppDelegate.h"
=======
#include "platform/AppPaths.h"
#include "storage/ClassStore.h"
#include "storage/ExamKindCatalog.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
>>>>>>> main

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
<<<<<<< HEAD
    return AppDelegate::run(app);
=======
    QApplication::setApplicationName(QStringLiteral("Kivora"));

    try {
        SQLiteDatabase::shared().openIfNeeded();
        StudentStore::shared().migrate();
        ClassStore::shared().bootstrap();
        SubjectCatalog::refreshCustomCache();
        ExamKindCatalog::refreshCustomCache();
    } catch (const KivoraError& error) {
        qWarning().noquote() << "Store bootstrap failed: " + error.message();
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kivora"));
    window.setMinimumSize(800, 520);
    window.resize(1100, 720);
    window.show();
    return app.exec();
>>>>>>> main
}
