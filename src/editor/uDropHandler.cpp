#include "editor/uDropHandler.h"

#include "core/gui/uDialogs.h"
#include "document/uDesignDocument.h"
#include "editor/uDesignCanvas.h"
#include "editor/uFramesList.h"
#include "editor/uMain.h"

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>

namespace {

// Several pictures dropped at once are fanned out so that none hides another.
constexpr int kFanOut = 20;

QStringList LocalFiles(const QMimeData* mime) {
    QStringList files;
    if (mime == nullptr || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

QStringList Filtered(const QStringList& files, bool (*keep)(const QString&)) {
    QStringList result;
    for (const QString& file : files)
        if (keep(file))
            result << file;
    return result;
}

} // namespace

TDropHandler::TDropHandler(TfrmMain* window) : QObject(window), FWindow(window) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    for (QWidget* area : {window->canvas()->viewport(), window->panels().iemFrames->viewport()}) {
        area->setAcceptDrops(true);
        area->installEventFilter(this);
    }
}

bool TDropHandler::IsProjectFile(const QString& file) {
    return QFileInfo(file).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
}

bool TDropHandler::IsPictureFile(const QString& file) {
    static const QStringList kPictures = {QStringLiteral("png"), QStringLiteral("jpg"),
                                          QStringLiteral("jpeg"), QStringLiteral("gif")};
    return kPictures.contains(QFileInfo(file).suffix().toLower());
}

TDropHandler::TDropTarget TDropHandler::TargetOf(QObject* watched) const {
    if (watched == FWindow->canvas()->viewport())
        return dt_Canvas;
    if (watched == FWindow->panels().iemFrames->viewport())
        return dt_Frames;
    return dt_Window;
}

bool TDropHandler::Accepts(TDropTarget target, const QStringList& files) const {
    if (!Filtered(files, IsProjectFile).isEmpty())
        return true;
    if (Filtered(files, IsPictureFile).isEmpty())
        return false;
    // Without a background the canvas is disabled: the first picture is taken anywhere.
    if (!FWindow->canvas()->HasBackground())
        return target != dt_Frames;
    if (target == dt_Canvas)
        return FWindow->actAddObject->isEnabled();
    if (target == dt_Frames)
        return FWindow->actAddFrame->isVisible() && FWindow->actAddFrame->isEnabled();
    return false;
}

bool TDropHandler::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList files = LocalFiles(drop->mimeData());
    const TDropTarget target = TargetOf(watched);
    if (!Accepts(target, files)) {
        // Refused here; the canvas's scene and the list must not take it either.
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        Drop(target, files, drop->position().toPoint());
    return true;
}

void TDropHandler::Drop(TDropTarget target, const QStringList& files, const QPoint& viewPos) {
    const QStringList projects = Filtered(files, IsProjectFile);
    if (!projects.isEmpty()) {
        FWindow->OpenDroppedProject(projects.first());
        return;
    }
    const QStringList pictures = Filtered(files, IsPictureFile);
    if (target == dt_Frames)
        FWindow->AddFrameFiles(pictures);
    else if (target == dt_Canvas)
        DropOnCanvas(pictures, viewPos);
    else // an empty design: the pictures are placed around the middle of the canvas
        DropOnCanvas(pictures, FWindow->canvas()->viewport()->rect().center());
}

void TDropHandler::DropOnCanvas(QStringList pictures, const QPoint& viewPos) {
    TDesignCanvas* canvas = FWindow->canvas();
    if (!CheckChosenPictures(FWindow, pictures))
        return;
    if (!canvas->HasBackground() && !canvas->SetBackgroundFile(pictures.takeFirst()))
        return;
    if (pictures.isEmpty())
        return;
    // The point is read after a new background may have moved the picture in the view.
    const QPoint at = canvas->ViewToPicture(viewPos);
    // The new objects with their pictures (a GIF's frames) are one step to undo.
    QUndoStack* history = FWindow->document()->undoStack();
    history->beginMacro(tr("Drop pictures"));
    for (int i = 0; i < pictures.size(); ++i) {
        canvas->AddObjectAt(at + QPoint(i, i) * kFanOut, QImageReader(pictures.at(i)).size());
        FWindow->ChooseBasicImage(pictures.at(i));
    }
    history->endMacro();
    FWindow->LoadObjectPanels(); // the panels show the last new object
}
