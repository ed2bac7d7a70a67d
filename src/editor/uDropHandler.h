#pragma once

// Files dragged onto the main window. Pictures dropped on the design canvas become new objects
// centred at the drop point (a GIF an animated one); on a design without a background the first
// picture becomes the background. Pictures dropped on the frames list become frames. A project
// file dropped anywhere on the window is opened. Each drop runs the routine of the command that
// does the same through a dialog.

#include <QObject>
#include <QPoint>
#include <QStringList>

class QDropEvent;
class TfrmMain;

class TDropHandler : public QObject {
    Q_OBJECT

public:
    // Installs itself on the window, its canvas and its frames list; owned by the window.
    explicit TDropHandler(TfrmMain* window);

    static bool IsProjectFile(const QString& file);
    static bool IsPictureFile(const QString& file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum TDropTarget { dt_Window, dt_Canvas, dt_Frames };

    TDropTarget TargetOf(QObject* watched) const;
    bool Accepts(TDropTarget target, const QStringList& files) const;
    void Drop(TDropTarget target, const QStringList& files, const QPoint& viewPos);
    void DropOnCanvas(QStringList pictures, const QPoint& viewPos);

    TfrmMain* FWindow;
};
