#pragma once

// The frames list of the Animation tab: one thumbnail per frame picture in a single column. The
// entries' order is the frame order; each entry holds its picture's full path. Several entries
// may be selected and the list remembers the order in which they were selected; the selection
// follows an entry when it moves.

#include <QHash>
#include <QImage>
#include <QList>
#include <QListWidget>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

class TFramesList : public QListWidget {
    Q_OBJECT

public:
    static constexpr int kThumbWidth = 180;
    static constexpr int kThumbHeight = 220;

    explicit TFramesList(QWidget* parent = nullptr); // objectName "iemFrames"

    void AppendFrame(const QString& path);
    void ClearFrames();
    QStringList FramePaths() const;
    QString FramePath(int index) const;

    // Selected indexes in the order the entries were selected.
    QList<int> SelectedInOrder() const;

    // The reordering commands: each moves entries only and reports nothing.
    void MoveUp();
    void MoveDown();
    void MoveFirst();
    void MoveLast();
    void DeleteSelected();

    // The thumbnail of path, or a null image while it is being read (it is read off the GUI
    // thread and the list repaints when it arrives). An unreadable file gives a null image.
    QImage Thumbnail(const QString& path) const;
    bool ThumbnailPending(const QString& path) const { return FPending.contains(path); }

signals:
    void DeleteKeyPressed();
    void MoveUpKeyPressed();
    void MoveDownKeyPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void MoveEntry(int from, int to);
    void Reselect();
    void StartThumbnail(const QString& path) const;
    void ThumbnailLoaded(const QString& path, const QImage& image);

    QList<QListWidgetItem*> FSelectionOrder;
    bool FReordering = false;
    mutable QHash<QString, QImage> FThumbnails;
    mutable QSet<QString> FPending;
    QSet<QString> FStale; // pending reads that started before their file was replaced
};

// Extracts the frames of a GIF file with a progress window over parent that keeps the window
// responsive; the paths of the frame pictures in order.
QStringList ExtractGifFramesWithProgress(QWidget* parent, const QString& gifFile);
