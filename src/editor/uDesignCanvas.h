#pragma once

// The design canvas: a view of the design document, the background picture with one image
// object per wallpaper object on top. It holds no design data: items refer to the document's
// objects and follow its change signals, and every gesture becomes a document command (one per
// drag). The z-order of the items (back to front) is the order of the document's objects. All
// positions are pixels of the background picture, whatever the zoom.
//
// Rectangles have inclusive corners: left = x1, width = x2 - x1 + 1, so an object 100 wide at
// left 10 has its right edge at 109.

#include "document/uDesignDocument.h"

#include <QGraphicsView>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>

class QTimer;
class TCanvasObjectItem;
class TObjectData;
class TWallpaperInfo;

enum TMouseMode {
    mm_Select,   // click selects, drag moves, handles resize
    mm_PutImage, // the next drag (or click) places a new image object
    mm_PutLine,  // the next drag draws the move-target line
};

// How a render of another shape than the design keeps the design's proportions.
enum TRenderFit {
    rf_Crop,      // the centre of the design fills the picture (thumbnail, icon)
    rf_Letterbox, // the whole design, with transparent bars beside it (screenshot)
};

// The four position fields of the Basic tab.
enum TPositionField { pf_Left, pf_Top, pf_Width, pf_Height };

class TDesignCanvas : public QGraphicsView {
    Q_OBJECT

public:
    // objectName "ievMain". Shows document, or a document of its own when none is given.
    explicit TDesignCanvas(QWidget* parent = nullptr, TDesignDocument* document = nullptr);
    ~TDesignCanvas() override;

    TDesignDocument& Document() const { return *FDocument; }

    // --- background -----------------------------------------------------------------------
    // Sets the document's background (one undoable step); objects stay where they are. An
    // unreadable file changes nothing and returns false.
    bool LoadBackground(const QString& fileName);
    QString BackgroundFile() const; // empty: none loaded
    bool HasBackground() const { return !BackgroundFile().isEmpty(); }
    QSize BackgroundSize() const;

    // --- objects (z-order, back to front) ---------------------------------------------------
    int ObjectCount() const;
    const TObjectData* ObjectAt(int index) const;
    // Adds an object at the front through the document, placed by data's TBasicInfo and showing
    // its image (or the default picture).
    const TObjectData* AddImageObject(std::unique_ptr<TObjectData> data);
    QRect ObjectRect(const TObjectData* data) const; // left, top, width, height
    // Moves or resizes one object on the canvas only (inclusive rule); TBasicInfo is not changed.
    void SetObjectPosition(const TObjectData* data, TPositionField field, int value);

    // --- selection ------------------------------------------------------------------------
    int SelectedCount() const;
    // The selected object: null unless exactly one object is selected.
    const TObjectData* SelectedObject() const;
    // Every selected object in the order it was selected.
    QList<const TObjectData*> SelectedObjects() const;
    void SelectObject(const TObjectData* data, bool addToSelection = false);
    void DeselectObject(const TObjectData* data);
    void ClearSelection();
    // Exactly these objects become the selection, in this order.
    void SetSelection(const QList<const TObjectData*>& objects);

    // --- commands ---------------------------------------------------------------------------
    void SetBackgroundCommand(); // actSetBackground: open dialog, then SetBackgroundFile
    // Checks and loads file as the background (the objects stay), remembers it, marks the
    // design modified and refreshes; an unusable picture is reported and changes nothing.
    bool SetBackgroundFile(const QString& file);
    // A new object of size (the default picture's when empty) centred on a picture position,
    // made as a drawn one is: selected, the design modified.
    const TObjectData* AddObjectAt(const QPoint& centre, const QSize& size);
    void AddObjectCommand();     // actAddObject: put-image mode; cancels move-target picking
    void DeleteObjectsCommand(); // actDeleteObject: removes every selected object
    void BringToFront();         // actBringToFront, exactly one object selected
    void SendToBack();           // actSendToBack, exactly one object selected
    void ScreenshotCommand();    // actScreenshot: 512 x 512 PNG through a save dialog

    // --- position fields --------------------------------------------------------------------
    // Enter or leaving a position field: every selected object takes value for that field, as
    // one undoable step (width and height resize from the top-left corner).
    void ApplyPosition(TPositionField field, int value);

    // --- mouse modes ----------------------------------------------------------------------
    TMouseMode MouseMode() const;
    void SetMouseMode(TMouseMode mode);
    // The start-up state of the design: object selection mode, nothing being picked.
    void ResetDesignMode();

    // --- move-target picking (btnSelectTarget) ----------------------------------------------
    // -1: not picking; 0: waiting for the start point; 1: waiting for the end point.
    int SelectFromTo() const;
    // The target button pressed down (true) or raised by a second click (false).
    void SetTargetPicking(bool down);
    bool TargetLineShown() const;

    // --- zoom -----------------------------------------------------------------------------
    double Zoom() const; // percent, 100 = one screen pixel per picture pixel
    // A zoom of 0 or less is refused and the zoom stays.
    void SetZoom(double percent);
    void FitWidth();
    void FitHeight();
    void Reduction(); // zoom 100
    void ZoomIn();    // + 20
    void ZoomOut();   // - 20; at 20 or below the zoom stays
    QString ZoomLabelText() const;
    // Integer part + "%" (66.67 -> "66%"), after a command and after zooming with the wheel.
    static QString ZoomCommandLabel(double zoom);
    QTimer* ZoomTimer() const; // tmrGetZoom, 50 ms one-shot

    // --- snapshot, population, rendering ------------------------------------------------------
    // A plain copy of the document owned by the caller, with a freshly rendered thumbnail
    // (96 x 96) and icon (48 x 48) in the work folder beside it (empty when a render failed).
    std::unique_ptr<TWallpaperInfo> TakeDesignSnapshot();
    // Replaces the document with info's background and objects (a fresh history); the objects of
    // info pass to the document (info's list is left empty).
    void PopulateCanvas(TWallpaperInfo& info);
    // The composed design scaled with the Hermite filter into exactly width x height, its
    // proportions kept as fit says, as PNG. False when there is nothing to render or the file
    // cannot be written.
    bool RenderDesignToPng(const QString& path, int width, int height, TRenderFit fit = rf_Crop);
    // Background with every object drawn on it, at the background's own size.
    QImage ComposeDesign() const;

    // Picture pixels under a position of the viewport.
    QPoint ViewToPicture(const QPoint& viewPos) const;

signals:
    void CommandStatesChanged(); // RefreshCommandStates
    void ObjectClicked();        // the user selected an object by clicking: LoadObjectPanels
    void ObjectAdded();          // a new object (drawn, clicked, dropped) is the selection
    void ObjectDoubleClicked();  // Select basic image
    void DeleteKeyPressed();     // run Delete objects if it is enabled
    void MouseModeChanged(TMouseMode mode); // keeps the Select / Add object toggles in step
    // A position value of the one selected object changed on the canvas (drag, resize).
    void PositionFieldChanged(TPositionField field, int value);
    // Move-target picking: a point to show in the From (toPoint false) or To fields.
    void MoveTargetPointShown(bool toPoint, const QPoint& point);
    // Picking ended (finished, or cancelled by Add object): raise btnSelectTarget.
    void TargetPickingEnded();
    // The picked object was kept selected after picking: make the Move tab current.
    void MoveTabRequested();
    void ZoomLabelChanged(const QString& text); // new text for lblZoom

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The move path of every selected object whose move effect is active.
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    struct TPrivate;
    std::unique_ptr<TPrivate> d;
    QPointer<TDesignDocument> FDocument; // may go before the canvas when both are children

    void OnSelectionChanged();
    void OnZoomTimer();
    void BeginDrawing(QMouseEvent* event);
    void ContinueDrawing(QMouseEvent* event);
    void FinishDrawing(QMouseEvent* event);
    const TObjectData* NewImageObject(const QRect& rect);
    void LineFinished();
    void CancelPicking();
    void ShowPickedPoint(const QPoint& viewPos);
    QPointF SceneAt(const QPoint& viewPos) const;
    void StorePickedPoint(bool toPoint, const QPoint& point);
    void MoveSelectedInZ(bool toFront);
    void SyncPositions();
    // Arrow keys move the selected objects by a pixel (ten with Shift); true when key was one.
    bool Nudge(const QKeyEvent* event);
    void ShowCommandZoom();
    // The zoom that shows the background's whole width (or height) without a scroll bar.
    void FitSide(Qt::Orientation across);
    void ReorderZ();
    void RemoveObject(TCanvasObjectItem* item);
    void ShowObjectPicture(TCanvasObjectItem* item, const QString& file);
    void ShowBackground();
    void ShowDocument();
    void ObjectInserted(int index);
    void ObjectRemoving(const TObjectData* data);
    void ObjectChanged(const TObjectData* data, TObjectPart part);
    void ObjectsReordered();
    void ConnectDocument();
    bool SaveRendered(const QImage& composed, const QString& path, const QSize& size,
                      TRenderFit fit) const;
};
