# Draws the packaged background picture (assets/background.png) scaled to fill the surface,
# centred and cropped so that no border shows; black where no picture could be read.
.class final Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;
.super Landroid/service/wallpaper/WallpaperService$Engine;
.source "WallpaperPlayer.java"


.field private final service:Lcom/lumivane/livewallpaper/WallpaperPlayer;

.field private final paint:Landroid/graphics/Paint;

.field private background:Landroid/graphics/Bitmap;


.method constructor <init>(Lcom/lumivane/livewallpaper/WallpaperPlayer;)V
    .registers 4

    invoke-direct {p0, p1}, Landroid/service/wallpaper/WallpaperService$Engine;-><init>(Landroid/service/wallpaper/WallpaperService;)V

    iput-object p1, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->service:Lcom/lumivane/livewallpaper/WallpaperPlayer;

    # Paint.FILTER_BITMAP_FLAG | Paint.DITHER_FLAG
    new-instance v0, Landroid/graphics/Paint;

    const/4 v1, 0x6

    invoke-direct {v0, v1}, Landroid/graphics/Paint;-><init>(I)V

    iput-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->paint:Landroid/graphics/Paint;

    return-void
.end method

.method public onSurfaceChanged(Landroid/view/SurfaceHolder;III)V
    .registers 5

    invoke-super {p0, p1, p2, p3, p4}, Landroid/service/wallpaper/WallpaperService$Engine;->onSurfaceChanged(Landroid/view/SurfaceHolder;III)V

    invoke-direct {p0, p1}, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->draw(Landroid/view/SurfaceHolder;)V

    return-void
.end method

.method public onVisibilityChanged(Z)V
    .registers 3

    invoke-super {p0, p1}, Landroid/service/wallpaper/WallpaperService$Engine;->onVisibilityChanged(Z)V

    if-eqz p1, :hidden

    invoke-virtual {p0}, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->getSurfaceHolder()Landroid/view/SurfaceHolder;

    move-result-object v0

    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->draw(Landroid/view/SurfaceHolder;)V

    :hidden
    return-void
.end method

.method public onDestroy()V
    .registers 2

    invoke-super {p0}, Landroid/service/wallpaper/WallpaperService$Engine;->onDestroy()V

    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->background:Landroid/graphics/Bitmap;

    if-eqz v0, :done

    invoke-virtual {v0}, Landroid/graphics/Bitmap;->recycle()V

    const/4 v0, 0x0

    iput-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->background:Landroid/graphics/Bitmap;

    :done
    return-void
.end method

# Reads the background once; null while it cannot be read.
.method private loadBackground()Landroid/graphics/Bitmap;
    .registers 4

    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->background:Landroid/graphics/Bitmap;

    if-nez v0, :loaded

    :try_start
    iget-object v1, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->service:Lcom/lumivane/livewallpaper/WallpaperPlayer;

    invoke-virtual {v1}, Lcom/lumivane/livewallpaper/WallpaperPlayer;->getAssets()Landroid/content/res/AssetManager;

    move-result-object v1

    const-string v2, "background.png"

    invoke-virtual {v1, v2}, Landroid/content/res/AssetManager;->open(Ljava/lang/String;)Ljava/io/InputStream;

    move-result-object v1

    invoke-static {v1}, Landroid/graphics/BitmapFactory;->decodeStream(Ljava/io/InputStream;)Landroid/graphics/Bitmap;

    move-result-object v0

    invoke-virtual {v1}, Ljava/io/InputStream;->close()V
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :unreadable

    iput-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->background:Landroid/graphics/Bitmap;

    :loaded
    return-object v0

    :unreadable
    const/4 v0, 0x0

    return-object v0
.end method

# Locks the surface, paints one frame and always posts the canvas back.
.method private draw(Landroid/view/SurfaceHolder;)V
    .registers 4

    invoke-interface {p1}, Landroid/view/SurfaceHolder;->lockCanvas()Landroid/graphics/Canvas;

    move-result-object v0

    if-nez v0, :locked

    return-void

    :locked
    :try_start
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->paintFrame(Landroid/graphics/Canvas;)V
    :try_end
    .catchall {:try_start .. :try_end} :failed

    invoke-interface {p1, v0}, Landroid/view/SurfaceHolder;->unlockCanvasAndPost(Landroid/graphics/Canvas;)V

    return-void

    :failed
    move-exception v1

    invoke-interface {p1, v0}, Landroid/view/SurfaceHolder;->unlockCanvasAndPost(Landroid/graphics/Canvas;)V

    throw v1
.end method

# scale = max(width / pictureWidth, height / pictureHeight); the scaled picture is centred.
.method private paintFrame(Landroid/graphics/Canvas;)V
    .registers 10

    const/high16 v0, -0x1000000

    invoke-virtual {p1, v0}, Landroid/graphics/Canvas;->drawColor(I)V

    invoke-direct {p0}, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->loadBackground()Landroid/graphics/Bitmap;

    move-result-object v0

    if-eqz v0, :done

    invoke-virtual {p1}, Landroid/graphics/Canvas;->getWidth()I

    move-result v1

    int-to-float v1, v1

    invoke-virtual {p1}, Landroid/graphics/Canvas;->getHeight()I

    move-result v2

    int-to-float v2, v2

    invoke-virtual {v0}, Landroid/graphics/Bitmap;->getWidth()I

    move-result v3

    int-to-float v3, v3

    invoke-virtual {v0}, Landroid/graphics/Bitmap;->getHeight()I

    move-result v4

    int-to-float v4, v4

    div-float v5, v1, v3

    div-float v6, v2, v4

    invoke-static {v5, v6}, Ljava/lang/Math;->max(FF)F

    move-result v5

    # v3, v4: the scaled picture's width and height
    mul-float/2addr v3, v5

    mul-float/2addr v4, v5

    # v5, v7: its left and top edges
    const/high16 v6, 0x40000000

    sub-float v5, v1, v3

    div-float/2addr v5, v6

    sub-float v7, v2, v4

    div-float/2addr v7, v6

    # v3, v4: its right and bottom edges
    add-float/2addr v3, v5

    add-float/2addr v4, v7

    new-instance v6, Landroid/graphics/RectF;

    invoke-direct {v6, v5, v7, v3, v4}, Landroid/graphics/RectF;-><init>(FFFF)V

    iget-object v1, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->paint:Landroid/graphics/Paint;

    const/4 v2, 0x0

    invoke-virtual {p1, v0, v2, v6, v1}, Landroid/graphics/Canvas;->drawBitmap(Landroid/graphics/Bitmap;Landroid/graphics/Rect;Landroid/graphics/RectF;Landroid/graphics/Paint;)V

    :done
    return-void
.end method
