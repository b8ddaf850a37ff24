#pragma once

#include "homework/StudentQRExport.h"
#include "ui_kit/ViewController.h"

#include <QImage>
#include <QList>
#include <functional>

class GradientButton;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QVBoxLayout;

// "班级二维码": the class's codes on A4 sheet previews, the printed side
// chosen with a slider (2 to 7 cm, remembered), exported as one PDF or as
// JPEG pages. Pages are drawn off the main thread; the newest request wins.
class StudentQRRosterViewController : public ViewController {
    Q_OBJECT
public:
    explicit StudentQRRosterViewController(QWidget* parent = nullptr);

    QList<StudentListItem> students() const { return students_; }
    double sideCM() const { return sideCM_; }
    // The previews shown, in page order.
    const QList<QImage>& pages() const { return pages_; }

    void viewWillAppear() override;

private:
    QWidget* buildSizePanel();
    void reloadStudents();
    void renderPages();
    void showPages(const QList<QImage>& pages);
    void refreshSizeLabels();
    void setExportsEnabled(bool enabled);
    void sliderChanged();
    void sliderEnded();
    void exportPDF();
    void exportImages();
    // Writes the files of the sheet on screen now and offers them.
    using RosterWriter = std::function<QStringList(const QList<StudentListItem>& students,
                                                   const StudentQRExport::QRImages& images, double sideCM)>;
    void exportFiles(const QString& failureTitle, const RosterWriter& write);
    void rebuildPreviews();

    QList<StudentListItem> students_;
    StudentQRExport::QRImages qrImages_;
    QList<QImage> pages_;
    double sideCM_ = 3.5;
    quint64 renderGeneration_ = 0;
    bool loaded_ = false;
    bool exportsEnabled_ = false;

    QTimer* reloadWork_ = nullptr;
    QLabel* sizeLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
    QSlider* slider_ = nullptr;
    GradientButton* pdfButton_ = nullptr;
    QPushButton* imageButton_ = nullptr;
    QVBoxLayout* previewsLayout_ = nullptr;
};
