# The wallpaper engine: plays the packaged description on one surface.
#   onCreate            reads wallpaper.xml and prepares the scene (GIF frames decoded once)
#   onSurfaceChanged    fits the background to the new size and redraws at once; pictures
#                       sampled for a smaller screen are decoded again
#   onVisibilityChanged shown: starts the clock on the first showing, ticks at once and then
#                       every 25 ms of SystemClock.uptimeMillis; hidden: stops ticking
#   onCommand           "android.wallpaper.tap": brings in the by-tap objects at the tapped
#                       point in picture coordinates, and ticks again if it had stopped
#   onDestroy           stops ticking and frees the pictures
# A tick draws only when a layer shows something else, and is not posted again once nothing can
# change any more. The engine is its own tick (Runnable) on the main thread's Handler.
.class final Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;
.super Landroid/service/wallpaper/WallpaperService$Engine;
.implements Ljava/lang/Runnable;
.source "WallpaperPlayer.java"


.field private final service:Lcom/lumivane/livewallpaper/WallpaperPlayer;
.field private final handler:Landroid/os/Handler;
.field private final painter:Lcom/lumivane/livewallpaper/ScenePainter;
.field private pictures:Lcom/lumivane/livewallpaper/PictureStore;
.field private scene:Lcom/lumivane/livewallpaper/WallpaperScene;
.field private backgroundName:Ljava/lang/String;
.field private background:Landroid/graphics/Bitmap;
.field private visible:Z
# a tick is posted
.field private ticking:Z


# p0 this, p1 service, v0 an object.
.method constructor <init>(Lcom/lumivane/livewallpaper/WallpaperPlayer;)V
    .registers 3

    invoke-direct {p0, p1}, Landroid/service/wallpaper/WallpaperService$Engine;-><init>(Landroid/service/wallpaper/WallpaperService;)V
    iput-object p1, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->service:Lcom/lumivane/livewallpaper/WallpaperPlayer;
    new-instance v0, Landroid/os/Handler;
    invoke-direct {v0}, Landroid/os/Handler;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->handler:Landroid/os/Handler;
    new-instance v0, Lcom/lumivane/livewallpaper/ScenePainter;
    invoke-direct {v0}, Lcom/lumivane/livewallpaper/ScenePainter;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->painter:Lcom/lumivane/livewallpaper/ScenePainter;
    return-void
.end method

# Reads the description among the packaged files. Without one (the bare template) the
# packaged background alone is shown.
# p0 this, p1 holder, v0 assets, v1 names, v2 stream then description, v3 a value.
.method public onCreate(Landroid/view/SurfaceHolder;)V
    .registers 6

    invoke-super {p0, p1}, Landroid/service/wallpaper/WallpaperService$Engine;->onCreate(Landroid/view/SurfaceHolder;)V
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->service:Lcom/lumivane/livewallpaper/WallpaperPlayer;
    invoke-virtual {v0}, Lcom/lumivane/livewallpaper/WallpaperPlayer;->getAssets()Landroid/content/res/AssetManager;
    move-result-object v0
    new-instance v1, Ljava/util/HashSet;
    invoke-direct {v1}, Ljava/util/HashSet;-><init>()V

    :try_list
    const-string v3, ""
    invoke-virtual {v0, v3}, Landroid/content/res/AssetManager;->list(Ljava/lang/String;)[Ljava/lang/String;
    move-result-object v3
    invoke-static {v3}, Ljava/util/Arrays;->asList([Ljava/lang/Object;)Ljava/util/List;
    move-result-object v3
    invoke-virtual {v1, v3}, Ljava/util/HashSet;->addAll(Ljava/util/Collection;)Z
    :try_list_end
    .catch Ljava/io/IOException; {:try_list .. :try_list_end} :listed
    :listed

    const/4 v2, 0x0
    :try_open
    const-string v3, "wallpaper.xml"
    invoke-virtual {v0, v3}, Landroid/content/res/AssetManager;->open(Ljava/lang/String;)Ljava/io/InputStream;
    move-result-object v2
    :try_open_end
    .catch Ljava/io/IOException; {:try_open .. :try_open_end} :opened
    :opened

    invoke-static {v2, v1}, Lcom/lumivane/livewallpaper/WallpaperDescription;->read(Ljava/io/InputStream;Ljava/util/Set;)Lcom/lumivane/livewallpaper/WallpaperDescription;
    move-result-object v3
    if-nez v2, :described
    const-string v1, "background.png"
    iput-object v1, v3, Lcom/lumivane/livewallpaper/WallpaperDescription;->background:Ljava/lang/String;
    goto :read

    :described
    :try_close
    invoke-virtual {v2}, Ljava/io/InputStream;->close()V
    :try_close_end
    .catch Ljava/io/IOException; {:try_close .. :try_close_end} :read

    :read
    iget-object v1, v3, Lcom/lumivane/livewallpaper/WallpaperDescription;->background:Ljava/lang/String;
    iput-object v1, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->backgroundName:Ljava/lang/String;
    new-instance v1, Lcom/lumivane/livewallpaper/PictureStore;
    invoke-direct {v1, v0}, Lcom/lumivane/livewallpaper/PictureStore;-><init>(Landroid/content/res/AssetManager;)V
    iput-object v1, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->pictures:Lcom/lumivane/livewallpaper/PictureStore;
    new-instance v2, Lcom/lumivane/livewallpaper/WallpaperScene;
    invoke-direct {v2, v3, v1}, Lcom/lumivane/livewallpaper/WallpaperScene;-><init>(Lcom/lumivane/livewallpaper/WallpaperDescription;Lcom/lumivane/livewallpaper/PictureStore;)V
    iput-object v2, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->scene:Lcom/lumivane/livewallpaper/WallpaperScene;
    return-void
.end method

# Fits the picture space to the new size and redraws; a larger screen has the pictures that were
# sampled for the smaller one decoded again. p0 this, p1 holder, p2 format then painter,
# p3 width, p4 height, v0 pictures then scene, v1 a value.
.method public onSurfaceChanged(Landroid/view/SurfaceHolder;III)V
    .registers 7

    invoke-super {p0, p1, p2, p3, p4}, Landroid/service/wallpaper/WallpaperService$Engine;->onSurfaceChanged(Landroid/view/SurfaceHolder;III)V
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->pictures:Lcom/lumivane/livewallpaper/PictureStore;
    iget-object v1, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->backgroundName:Ljava/lang/String;
    invoke-virtual {v0, v1}, Lcom/lumivane/livewallpaper/PictureStore;->get(Ljava/lang/String;)Landroid/graphics/Bitmap;
    move-result-object v1
    iput-object v1, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->background:Landroid/graphics/Bitmap;
    iget-object p2, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->painter:Lcom/lumivane/livewallpaper/ScenePainter;
    invoke-virtual {p2, p3, p4, v1}, Lcom/lumivane/livewallpaper/ScenePainter;->setScreen(IILandroid/graphics/Bitmap;)V
    iget v1, p2, Lcom/lumivane/livewallpaper/ScenePainter;->scale:F
    invoke-virtual {v0, v1}, Lcom/lumivane/livewallpaper/PictureStore;->setScale(F)V
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->scene:Lcom/lumivane/livewallpaper/WallpaperScene;
    invoke-virtual {v0}, Lcom/lumivane/livewallpaper/WallpaperScene;->refreshPictures()V
    invoke-direct {p0, p1}, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->draw(Landroid/view/SurfaceHolder;)V
    return-void
.end method

# Shown: start the clock if this is the first showing and tick at once; hidden: stop ticking.
# p0 this, p1 visible, v0 handler, v1-v2 now.
.method public onVisibilityChanged(Z)V
    .registers 5

    invoke-super {p0, p1}, Landroid/service/wallpaper/WallpaperService$Engine;->onVisibilityChanged(Z)V
    iput-boolean p1, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->visible:Z
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->handler:Landroid/os/Handler;
    invoke-virtual {v0, p0}, Landroid/os/Handler;->removeCallbacks(Ljava/lang/Runnable;)V
    const/4 v1, 0x0
    iput-boolean v1, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->ticking:Z
    if-eqz p1, :hidden
    invoke-static {}, Landroid/os/SystemClock;->uptimeMillis()J
    move-result-wide v1
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->scene:Lcom/lumivane/livewallpaper/WallpaperScene;
    invoke-virtual {v0, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperScene;->start(J)V
    invoke-virtual {p0}, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->run()V

    :hidden
    return-void
.end method

# The launcher's tap on the wallpaper. p0 this, p1 action, p2 x, p3 y, p4 z, p5 extras,
# p6 result requested, v0 painter, v1-v2 now.
.method public onCommand(Ljava/lang/String;IIILandroid/os/Bundle;Z)Landroid/os/Bundle;
    .registers 10

    const-string v0, "android.wallpaper.tap"
    invoke-virtual {v0, p1}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v0
    if-eqz v0, :other
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->painter:Lcom/lumivane/livewallpaper/ScenePainter;
    invoke-virtual {v0, p2}, Lcom/lumivane/livewallpaper/ScenePainter;->pictureX(I)I
    move-result p2
    invoke-virtual {v0, p3}, Lcom/lumivane/livewallpaper/ScenePainter;->pictureY(I)I
    move-result p3
    invoke-static {}, Landroid/os/SystemClock;->uptimeMillis()J
    move-result-wide v1
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->scene:Lcom/lumivane/livewallpaper/WallpaperScene;
    invoke-virtual {v0, p2, p3, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperScene;->click(IIJ)V
    invoke-direct {p0}, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->schedule()V

    :other
    const/4 v0, 0x0
    return-object v0
.end method

# The engine goes away: stops ticking and frees every decoded picture.
# p0 this, v0 an object.
.method public onDestroy()V
    .registers 2

    const/4 v0, 0x0
    iput-boolean v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->visible:Z
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->handler:Landroid/os/Handler;
    invoke-virtual {v0, p0}, Landroid/os/Handler;->removeCallbacks(Ljava/lang/Runnable;)V
    invoke-super {p0}, Landroid/service/wallpaper/WallpaperService$Engine;->onDestroy()V
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->pictures:Lcom/lumivane/livewallpaper/PictureStore;
    if-eqz v0, :done
    invoke-virtual {v0}, Lcom/lumivane/livewallpaper/PictureStore;->recycle()V
    const/4 v0, 0x0
    iput-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->background:Landroid/graphics/Bitmap;
    :done
    return-void
.end method

# One tick from the clock: draws when a layer changed, then posts the next tick.
# p0 this, v0 scene, v1-v2 now.
.method public run()V
    .registers 4

    const/4 v0, 0x0
    iput-boolean v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->ticking:Z
    invoke-static {}, Landroid/os/SystemClock;->uptimeMillis()J
    move-result-wide v1
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->scene:Lcom/lumivane/livewallpaper/WallpaperScene;
    invoke-virtual {v0, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperScene;->tick(J)Z
    move-result v0
    if-eqz v0, :unchanged
    invoke-virtual {p0}, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->getSurfaceHolder()Landroid/view/SurfaceHolder;
    move-result-object v0
    invoke-direct {p0, v0}, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->draw(Landroid/view/SurfaceHolder;)V
    :unchanged
    invoke-direct {p0}, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->schedule()V
    return-void
.end method

# Posts the next tick on the 25 ms grid of the start, unless one is posted, the wallpaper is
# hidden or nothing can change any more.
# p0 this, v0 scene, v1-v2 now, v3-v4 due, v5 elapsed.
.method private schedule()V
    .registers 7

    iget-boolean v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->visible:Z
    if-eqz v0, :done
    iget-boolean v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->ticking:Z
    if-nez v0, :done
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->scene:Lcom/lumivane/livewallpaper/WallpaperScene;
    invoke-virtual {v0}, Lcom/lumivane/livewallpaper/WallpaperScene;->canChange()Z
    move-result v5
    if-eqz v5, :done

    invoke-static {}, Landroid/os/SystemClock;->uptimeMillis()J
    move-result-wide v1
    invoke-virtual {v0, v1, v2}, Lcom/lumivane/livewallpaper/WallpaperScene;->elapsed(J)I
    move-result v5
    rem-int/lit8 v5, v5, 0x19
    rsub-int/lit8 v5, v5, 0x19
    int-to-long v3, v5
    add-long/2addr v3, v1
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->handler:Landroid/os/Handler;
    invoke-virtual {v0, p0, v3, v4}, Landroid/os/Handler;->postAtTime(Ljava/lang/Runnable;J)Z
    const/4 v0, 0x1
    iput-boolean v0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->ticking:Z

    :done
    return-void
.end method

# Locks the surface, paints one frame and always posts the canvas back.
# p0 this, p1 holder, v0 canvas, v1 a value, v2 a failure.
.method private draw(Landroid/view/SurfaceHolder;)V
    .registers 5

    invoke-interface {p1}, Landroid/view/SurfaceHolder;->lockCanvas()Landroid/graphics/Canvas;
    move-result-object v0
    if-nez v0, :locked
    return-void

    :locked
    :try_start
    iget-object v1, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->painter:Lcom/lumivane/livewallpaper/ScenePainter;
    iget-object v2, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->background:Landroid/graphics/Bitmap;
    iget-object p0, p0, Lcom/lumivane/livewallpaper/WallpaperPlayer$PlayerEngine;->scene:Lcom/lumivane/livewallpaper/WallpaperScene;
    iget-object p0, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->layers:Ljava/util/ArrayList;
    invoke-virtual {v1, v0, v2, p0}, Lcom/lumivane/livewallpaper/ScenePainter;->paint(Landroid/graphics/Canvas;Landroid/graphics/Bitmap;Ljava/util/ArrayList;)V
    :try_end
    .catchall {:try_start .. :try_end} :failed

    invoke-interface {p1, v0}, Landroid/view/SurfaceHolder;->unlockCanvasAndPost(Landroid/graphics/Canvas;)V
    return-void

    :failed
    move-exception v2
    invoke-interface {p1, v0}, Landroid/view/SurfaceHolder;->unlockCanvasAndPost(Landroid/graphics/Canvas;)V
    throw v2
.end method
