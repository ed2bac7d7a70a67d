# Paints the scene onto a canvas: the background scaled to cover the screen (centred, cropped),
# then every shown layer, bottom to top, through the same mapping: the picture stretched to the
# layer's rectangle, turned about its centre (positive angles counter-clockwise) and faded.
# Also maps a point on the screen back to picture coordinates. Allocates nothing per frame.
.class public final Lcom/lumivane/livewallpaper/ScenePainter;
.super Ljava/lang/Object;
.source "ScenePainter.java"


.field private final paint:Landroid/graphics/Paint;
# layer picture -> screen, rebuilt for each layer
.field private final matrix:Landroid/graphics/Matrix;
# picture coordinates -> screen
.field private final screen:Landroid/graphics/Matrix;
# where the background lies on the screen
.field private final backgroundRect:Landroid/graphics/RectF;
# screen pixels per picture pixel, and the screen position of picture point 0,0
.field public scale:F
.field private offsetX:F
.field private offsetY:F


# p0 this, v0 an object, v1 flags.
.method public constructor <init>()V
    .registers 3

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    # Paint.FILTER_BITMAP_FLAG | Paint.DITHER_FLAG
    new-instance v0, Landroid/graphics/Paint;
    const/4 v1, 0x6
    invoke-direct {v0, v1}, Landroid/graphics/Paint;-><init>(I)V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ScenePainter;->paint:Landroid/graphics/Paint;
    new-instance v0, Landroid/graphics/Matrix;
    invoke-direct {v0}, Landroid/graphics/Matrix;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ScenePainter;->matrix:Landroid/graphics/Matrix;
    new-instance v0, Landroid/graphics/Matrix;
    invoke-direct {v0}, Landroid/graphics/Matrix;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ScenePainter;->screen:Landroid/graphics/Matrix;
    new-instance v0, Landroid/graphics/RectF;
    invoke-direct {v0}, Landroid/graphics/RectF;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/ScenePainter;->backgroundRect:Landroid/graphics/RectF;
    const/high16 v0, 0x3f800000    # 1.0f
    iput v0, p0, Lcom/lumivane/livewallpaper/ScenePainter;->scale:F
    return-void
.end method

# Fits the picture space to a screen of width x height: scale = max(width / pictureWidth,
# height / pictureHeight), the scaled background centred. Without a background picture
# coordinates are screen coordinates.
# p0 this, p1 width, p2 height, p3 background, v0 scale, v1 picture width then scaled width,
# v2 picture height then scaled height, v3 left, v4 top, v5 a value.
.method public setScreen(IILandroid/graphics/Bitmap;)V
    .registers 10

    const/high16 v0, 0x3f800000    # 1.0f
    const/4 v3, 0x0
    const/4 v4, 0x0
    const/4 v1, 0x0
    const/4 v2, 0x0
    if-eqz p3, :placed

    invoke-virtual {p3}, Landroid/graphics/Bitmap;->getWidth()I
    move-result v1
    int-to-float v1, v1
    invoke-virtual {p3}, Landroid/graphics/Bitmap;->getHeight()I
    move-result v2
    int-to-float v2, v2
    int-to-float v0, p1
    div-float/2addr v0, v1
    int-to-float v5, p2
    div-float/2addr v5, v2
    invoke-static {v0, v5}, Ljava/lang/Math;->max(FF)F
    move-result v0
    mul-float/2addr v1, v0
    mul-float/2addr v2, v0
    const/high16 v5, 0x40000000    # 2.0f
    int-to-float v3, p1
    sub-float/2addr v3, v1
    div-float/2addr v3, v5
    int-to-float v4, p2
    sub-float/2addr v4, v2
    div-float/2addr v4, v5

    :placed
    iput v0, p0, Lcom/lumivane/livewallpaper/ScenePainter;->scale:F
    iput v3, p0, Lcom/lumivane/livewallpaper/ScenePainter;->offsetX:F
    iput v4, p0, Lcom/lumivane/livewallpaper/ScenePainter;->offsetY:F
    iget-object v5, p0, Lcom/lumivane/livewallpaper/ScenePainter;->backgroundRect:Landroid/graphics/RectF;
    add-float/2addr v1, v3
    add-float/2addr v2, v4
    invoke-virtual {v5, v3, v4, v1, v2}, Landroid/graphics/RectF;->set(FFFF)V
    iget-object v5, p0, Lcom/lumivane/livewallpaper/ScenePainter;->screen:Landroid/graphics/Matrix;
    invoke-virtual {v5, v0, v0}, Landroid/graphics/Matrix;->setScale(FF)V
    invoke-virtual {v5, v3, v4}, Landroid/graphics/Matrix;->postTranslate(FF)Z
    return-void
.end method

# Paints one frame: black, the background, then the shown layers in layer order.
# p0 this, p1 canvas, p2 background (may be null), p3 layers, v0 paint, v1 index, v2 count,
# v3 object, v4 a value.
.method public paint(Landroid/graphics/Canvas;Landroid/graphics/Bitmap;Ljava/util/ArrayList;)V
    .registers 9

    const/high16 v4, -0x1000000
    invoke-virtual {p1, v4}, Landroid/graphics/Canvas;->drawColor(I)V
    iget-object v0, p0, Lcom/lumivane/livewallpaper/ScenePainter;->paint:Landroid/graphics/Paint;
    if-eqz p2, :layers
    const/16 v4, 0xff
    invoke-virtual {v0, v4}, Landroid/graphics/Paint;->setAlpha(I)V
    iget-object v4, p0, Lcom/lumivane/livewallpaper/ScenePainter;->backgroundRect:Landroid/graphics/RectF;
    const/4 v1, 0x0
    invoke-virtual {p1, p2, v1, v4, v0}, Landroid/graphics/Canvas;->drawBitmap(Landroid/graphics/Bitmap;Landroid/graphics/Rect;Landroid/graphics/RectF;Landroid/graphics/Paint;)V

    :layers
    const/4 v1, 0x0
    invoke-virtual {p3}, Ljava/util/ArrayList;->size()I
    move-result v2

    :next
    if-ge v1, v2, :done
    invoke-virtual {p3, v1}, Ljava/util/ArrayList;->get(I)Ljava/lang/Object;
    move-result-object v3
    check-cast v3, Lcom/lumivane/livewallpaper/ObjectData;
    iget-boolean v4, v3, Lcom/lumivane/livewallpaper/ObjectData;->layerShown:Z
    if-eqz v4, :skip
    invoke-direct {p0, p1, v3}, Lcom/lumivane/livewallpaper/ScenePainter;->paintLayer(Landroid/graphics/Canvas;Lcom/lumivane/livewallpaper/ObjectData;)V
    :skip
    add-int/lit8 v1, v1, 0x1
    goto :next

    :done
    return-void
.end method

# One layer: scale the picture to w x h, move its centre to 0,0, turn it by -angle (the
# screen's y grows downwards, so this turns counter-clockwise), move it to the rectangle's
# centre, then into screen coordinates.
# p0 this, p1 canvas, p2 object, v0 matrix, v1 picture, v2 w, v3 h, v4 v5 values.
.method private paintLayer(Landroid/graphics/Canvas;Lcom/lumivane/livewallpaper/ObjectData;)V
    .registers 9

    iget-object v0, p0, Lcom/lumivane/livewallpaper/ScenePainter;->matrix:Landroid/graphics/Matrix;
    iget-object v1, p2, Lcom/lumivane/livewallpaper/ObjectData;->layerPicture:Landroid/graphics/Bitmap;
    iget v2, p2, Lcom/lumivane/livewallpaper/ObjectData;->layerWidth:I
    int-to-float v2, v2
    iget v3, p2, Lcom/lumivane/livewallpaper/ObjectData;->layerHeight:I
    int-to-float v3, v3

    invoke-virtual {v1}, Landroid/graphics/Bitmap;->getWidth()I
    move-result v4
    int-to-float v4, v4
    div-float v4, v2, v4
    invoke-virtual {v1}, Landroid/graphics/Bitmap;->getHeight()I
    move-result v5
    int-to-float v5, v5
    div-float v5, v3, v5
    invoke-virtual {v0, v4, v5}, Landroid/graphics/Matrix;->setScale(FF)V

    const/high16 v4, 0x40000000    # 2.0f
    div-float/2addr v2, v4
    div-float/2addr v3, v4
    neg-float v4, v2
    neg-float v5, v3
    invoke-virtual {v0, v4, v5}, Landroid/graphics/Matrix;->postTranslate(FF)Z

    iget v4, p2, Lcom/lumivane/livewallpaper/ObjectData;->layerAngle:I
    neg-int v4, v4
    int-to-float v4, v4
    invoke-virtual {v0, v4}, Landroid/graphics/Matrix;->postRotate(F)Z

    iget v4, p2, Lcom/lumivane/livewallpaper/ObjectData;->layerLeft:I
    int-to-float v4, v4
    add-float/2addr v4, v2
    iget v5, p2, Lcom/lumivane/livewallpaper/ObjectData;->layerTop:I
    int-to-float v5, v5
    add-float/2addr v5, v3
    invoke-virtual {v0, v4, v5}, Landroid/graphics/Matrix;->postTranslate(FF)Z
    iget-object v4, p0, Lcom/lumivane/livewallpaper/ScenePainter;->screen:Landroid/graphics/Matrix;
    invoke-virtual {v0, v4}, Landroid/graphics/Matrix;->postConcat(Landroid/graphics/Matrix;)Z

    iget-object v4, p0, Lcom/lumivane/livewallpaper/ScenePainter;->paint:Landroid/graphics/Paint;
    iget v5, p2, Lcom/lumivane/livewallpaper/ObjectData;->layerOpacity:I
    invoke-virtual {v4, v5}, Landroid/graphics/Paint;->setAlpha(I)V
    invoke-virtual {p1, v1, v0, v4}, Landroid/graphics/Canvas;->drawBitmap(Landroid/graphics/Bitmap;Landroid/graphics/Matrix;Landroid/graphics/Paint;)V
    return-void
.end method

# The picture coordinate of screen x: floor((x - offsetX) / scale). p0 this, p1 x, v0 v1 values.
.method public pictureX(I)I
    .registers 4

    int-to-float v0, p1
    iget v1, p0, Lcom/lumivane/livewallpaper/ScenePainter;->offsetX:F
    sub-float/2addr v0, v1
    iget v1, p0, Lcom/lumivane/livewallpaper/ScenePainter;->scale:F
    div-float/2addr v0, v1
    float-to-double v0, v0
    invoke-static {v0, v1}, Ljava/lang/Math;->floor(D)D
    move-result-wide v0
    double-to-int v0, v0
    return v0
.end method

# The picture coordinate of screen y. p0 this, p1 y, v0 v1 values.
.method public pictureY(I)I
    .registers 4

    int-to-float v0, p1
    iget v1, p0, Lcom/lumivane/livewallpaper/ScenePainter;->offsetY:F
    sub-float/2addr v0, v1
    iget v1, p0, Lcom/lumivane/livewallpaper/ScenePainter;->scale:F
    div-float/2addr v0, v1
    float-to-double v0, v0
    invoke-static {v0, v1}, Ljava/lang/Math;->floor(D)D
    move-result-wide v0
    double-to-int v0, v0
    return v0
.end method
