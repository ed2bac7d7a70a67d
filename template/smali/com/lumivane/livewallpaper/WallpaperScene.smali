# The wallpaper being played (TWallpaperPreview without its view): the objects with their tap
# copies, the layers in the order they first showed, and the clock reading of the start. A tick
# works out every object from the elapsed milliseconds and records what its layer shows.
.class public final Lcom/lumivane/livewallpaper/WallpaperScene;
.super Ljava/lang/Object;
.source "WallpaperScene.java"


# ObjectData in description order, tap copies last in the order of the taps
.field public final objects:Ljava/util/ArrayList;
# by-tap objects whose copies a tap still brings in
.field private final clickedObjects:Ljava/util/ArrayList;
# ObjectData by layer: a layer is added above all others when its object first shows
.field public final layers:Ljava/util/ArrayList;
.field private final pictures:Lcom/lumivane/livewallpaper/PictureStore;
# clock milliseconds of the start; -1 until start
.field private startTime:J
# a later tick can still show something else
.field private changing:Z


# Takes the description's objects; gives GIF animations their frames and tells the store how
# large each picture is drawn. p0 this, p1 description, p2 store, v0 objects, v1 index,
# v2 object, v3-v4 a value.
.method public constructor <init>(Lcom/lumivane/livewallpaper/WallpaperDescription;Lcom/lumivane/livewallpaper/PictureStore;)V
    .registers 8

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p2, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->pictures:Lcom/lumivane/livewallpaper/PictureStore;
    iget-object v0, p1, Lcom/lumivane/livewallpaper/WallpaperDescription;->objects:Ljava/util/ArrayList;
    iput-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->objects:Ljava/util/ArrayList;
    new-instance v3, Ljava/util/ArrayList;
    invoke-direct {v3}, Ljava/util/ArrayList;-><init>()V
    iput-object v3, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->clickedObjects:Ljava/util/ArrayList;
    new-instance v3, Ljava/util/ArrayList;
    invoke-direct {v3}, Ljava/util/ArrayList;-><init>()V
    iput-object v3, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->layers:Ljava/util/ArrayList;
    const-wide/16 v3, -0x1
    iput-wide v3, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->startTime:J
    const/4 v3, 0x1
    iput-boolean v3, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->changing:Z

    const/4 v1, 0x0
    :next
    invoke-virtual {v0}, Ljava/util/ArrayList;->size()I
    move-result v3
    if-ge v1, v3, :done
    invoke-virtual {v0, v1}, Ljava/util/ArrayList;->get(I)Ljava/lang/Object;
    move-result-object v2
    check-cast v2, Lcom/lumivane/livewallpaper/ObjectData;
    invoke-direct {p0, v2}, Lcom/lumivane/livewallpaper/WallpaperScene;->prepare(Lcom/lumivane/livewallpaper/ObjectData;)V
    iget v3, v2, Lcom/lumivane/livewallpaper/ObjectData;->appearType:I
    const/4 p1, 0x2
    if-ne v3, p1, :not_by_tap
    iget-object v3, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->clickedObjects:Ljava/util/ArrayList;
    invoke-virtual {v3, v2}, Ljava/util/ArrayList;->add(Ljava/lang/Object;)Z
    :not_by_tap
    add-int/lit8 v1, v1, 0x1
    goto :next

    :done
    return-void
.end method

# An active GIF animation without frames takes the GIF's frames; then every picture the object
# can show is noted at the largest size it can be drawn (a resize goes up to its larger multiple).
# p0 this, p1 object, v0 effect, v1 multiple, v2 a value, v3 width, v4 height, v5 frames, v6 index.
.method private prepare(Lcom/lumivane/livewallpaper/ObjectData;)V
    .registers 9

    iget-object v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->animationEffect:Lcom/lumivane/livewallpaper/Effect;
    iget-boolean v2, v0, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    if-eqz v2, :frames_known
    iget v2, p1, Lcom/lumivane/livewallpaper/ObjectData;->animationType:I
    const/4 v1, 0x1
    if-eq v2, v1, :frames_known
    iget-object v2, p1, Lcom/lumivane/livewallpaper/ObjectData;->frames:[Ljava/lang/String;
    array-length v2, v2
    if-nez v2, :frames_known
    iget-object v2, p1, Lcom/lumivane/livewallpaper/ObjectData;->gifFile:Ljava/lang/String;
    invoke-virtual {v2}, Ljava/lang/String;->length()I
    move-result v1
    if-eqz v1, :frames_known
    iget-object v1, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->pictures:Lcom/lumivane/livewallpaper/PictureStore;
    invoke-virtual {v1, v2}, Lcom/lumivane/livewallpaper/PictureStore;->gifFrames(Ljava/lang/String;)[Ljava/lang/String;
    move-result-object v2
    iput-object v2, p1, Lcom/lumivane/livewallpaper/ObjectData;->frames:[Ljava/lang/String;

    :frames_known
    const/4 v1, 0x1
    iget-object v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->resizeEffect:Lcom/lumivane/livewallpaper/Effect;
    iget-boolean v2, v0, Lcom/lumivane/livewallpaper/Effect;->activity:Z
    if-eqz v2, :multiple_known
    iget v2, v0, Lcom/lumivane/livewallpaper/Effect;->resizeFrom:I
    invoke-static {v2}, Ljava/lang/Math;->abs(I)I
    move-result v2
    invoke-static {v1, v2}, Ljava/lang/Math;->max(II)I
    move-result v1
    iget v2, v0, Lcom/lumivane/livewallpaper/Effect;->resizeTo:I
    invoke-static {v2}, Ljava/lang/Math;->abs(I)I
    move-result v2
    invoke-static {v1, v2}, Ljava/lang/Math;->max(II)I
    move-result v1

    :multiple_known
    int-to-float v1, v1
    iget v3, p1, Lcom/lumivane/livewallpaper/ObjectData;->width:I
    invoke-static {v3}, Ljava/lang/Math;->abs(I)I
    move-result v3
    int-to-float v3, v3
    mul-float/2addr v3, v1
    iget v4, p1, Lcom/lumivane/livewallpaper/ObjectData;->height:I
    invoke-static {v4}, Ljava/lang/Math;->abs(I)I
    move-result v4
    int-to-float v4, v4
    mul-float/2addr v4, v1

    iget-object v1, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->pictures:Lcom/lumivane/livewallpaper/PictureStore;
    iget-object v2, p1, Lcom/lumivane/livewallpaper/ObjectData;->image:Ljava/lang/String;
    invoke-virtual {v1, v2, v3, v4}, Lcom/lumivane/livewallpaper/PictureStore;->require(Ljava/lang/String;FF)V
    iget-object v5, p1, Lcom/lumivane/livewallpaper/ObjectData;->frames:[Ljava/lang/String;
    const/4 v6, 0x0
    :next_frame
    array-length v2, v5
    if-ge v6, v2, :done
    aget-object v2, v5, v6
    invoke-virtual {v1, v2, v3, v4}, Lcom/lumivane/livewallpaper/PictureStore;->require(Ljava/lang/String;FF)V
    add-int/lit8 v6, v6, 0x1
    goto :next_frame

    :done
    return-void
.end method

# Starts the clock at now unless it runs already. p0 this, p1-p2 now, v0-v1 start, v2-v3 -1.
.method public start(J)V
    .registers 7

    iget-wide v0, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->startTime:J
    const-wide/16 v2, -0x1
    cmp-long v0, v0, v2
    if-nez v0, :running
    iput-wide p1, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->startTime:J
    :running
    return-void
.end method

# Whole milliseconds from the start to now (absolute, at most the largest int); 0 before the
# start. p0 this, p1-p2 now, v0-v1 start then elapsed, v2-v3 a value.
.method public elapsed(J)I
    .registers 7

    iget-wide v0, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->startTime:J
    const-wide/16 v2, -0x1
    cmp-long v2, v0, v2
    if-nez v2, :started
    const/4 v0, 0x0
    return v0

    :started
    sub-long v0, p1, v0
    invoke-static {v0, v1}, Ljava/lang/Math;->abs(J)J
    move-result-wide v0
    const-wide/32 v2, 0x7fffffff
    invoke-static {v0, v1, v2, v3}, Ljava/lang/Math;->min(JJ)J
    move-result-wide v0
    long-to-int v0, v0
    return v0
.end method

# One tick at clock reading now; true when any layer shows something else than before.
# p0 this, p1-p2 now, v0 elapsed, v1 index, v2 object, v3 changed, v4 a value, v5 changing.
.method public tick(J)Z
    .registers 9

    invoke-virtual {p0, p1, p2}, Lcom/lumivane/livewallpaper/WallpaperScene;->elapsed(J)I
    move-result v0
    const/4 v1, 0x0
    const/4 v3, 0x0
    const/4 v5, 0x0

    :next
    iget-object v2, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->objects:Ljava/util/ArrayList;
    invoke-virtual {v2}, Ljava/util/ArrayList;->size()I
    move-result v4
    if-ge v1, v4, :done
    invoke-virtual {v2, v1}, Ljava/util/ArrayList;->get(I)Ljava/lang/Object;
    move-result-object v2
    check-cast v2, Lcom/lumivane/livewallpaper/ObjectData;
    invoke-direct {p0, v2, v0}, Lcom/lumivane/livewallpaper/WallpaperScene;->showObject(Lcom/lumivane/livewallpaper/ObjectData;I)Z
    move-result v4
    or-int/2addr v3, v4
    invoke-static {v2, v0}, Lcom/lumivane/livewallpaper/PreviewTick;->canChange(Lcom/lumivane/livewallpaper/ObjectData;I)Z
    move-result v4
    or-int/2addr v5, v4
    add-int/lit8 v1, v1, 0x1
    goto :next

    :done
    iput-boolean v5, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->changing:Z
    return v3
.end method

# Whether a later tick can show something else; a tap makes it true.
.method public canChange()Z
    .registers 2

    iget-boolean v0, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->changing:Z
    return v0
.end method

# Takes every shown layer's picture from the store again, after the store forgot the pictures it
# had sampled for a smaller screen; a picture that no longer decodes hides its layer.
# p0 this, v0 layers, v1 index, v2 object, v3 store then picture, v4 its name.
.method public refreshPictures()V
    .registers 6

    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->layers:Ljava/util/ArrayList;
    const/4 v1, 0x0

    :next
    invoke-virtual {v0}, Ljava/util/ArrayList;->size()I
    move-result v3
    if-ge v1, v3, :done
    invoke-virtual {v0, v1}, Ljava/util/ArrayList;->get(I)Ljava/lang/Object;
    move-result-object v2
    check-cast v2, Lcom/lumivane/livewallpaper/ObjectData;
    add-int/lit8 v1, v1, 0x1
    iget-boolean v3, v2, Lcom/lumivane/livewallpaper/ObjectData;->layerShown:Z
    if-eqz v3, :next
    iget-object v3, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->pictures:Lcom/lumivane/livewallpaper/PictureStore;
    iget-object v4, v2, Lcom/lumivane/livewallpaper/ObjectData;->frameFile:Ljava/lang/String;
    invoke-virtual {v3, v4}, Lcom/lumivane/livewallpaper/PictureStore;->get(Ljava/lang/String;)Landroid/graphics/Bitmap;
    move-result-object v3
    iput-object v3, v2, Lcom/lumivane/livewallpaper/ObjectData;->layerPicture:Landroid/graphics/Bitmap;
    if-nez v3, :next
    const/4 v3, 0x0
    iput-boolean v3, v2, Lcom/lumivane/livewallpaper/ObjectData;->layerShown:Z
    goto :next

    :done
    return-void
.end method

# Works out object at elapsed ms and what its layer shows (ShowObject): nothing when it is not
# visible, has no size or its picture cannot be shown; otherwise its picture stretched to its
# rectangle, turned and faded. A layer is added the first time the object is displayed.
# True when the layer shows something else than before.
# p0 this, p1 object, p2 elapsed, v0 picture, v1 left, v2 top, v3 w, v4 h, v5 angle, v6 opacity,
# v7 a value.
.method private showObject(Lcom/lumivane/livewallpaper/ObjectData;I)Z
    .registers 11

    invoke-static {p1, p2}, Lcom/lumivane/livewallpaper/PreviewTick;->EvaluateObject(Lcom/lumivane/livewallpaper/ObjectData;I)V
    iget-boolean v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->visible:Z
    if-eqz v7, :hide
    iget v3, p1, Lcom/lumivane/livewallpaper/ObjectData;->w:I
    if-lez v3, :hide
    iget v4, p1, Lcom/lumivane/livewallpaper/ObjectData;->h:I
    if-lez v4, :hide

    iget v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->objectId:I
    if-gez v7, :has_layer
    iget-object v7, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->layers:Ljava/util/ArrayList;
    invoke-virtual {v7}, Ljava/util/ArrayList;->size()I
    move-result v0
    iput v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->objectId:I
    invoke-virtual {v7, p1}, Ljava/util/ArrayList;->add(Ljava/lang/Object;)Z

    :has_layer
    iget-object v0, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->pictures:Lcom/lumivane/livewallpaper/PictureStore;
    iget-object v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->frameFile:Ljava/lang/String;
    invoke-virtual {v0, v7}, Lcom/lumivane/livewallpaper/PictureStore;->get(Ljava/lang/String;)Landroid/graphics/Bitmap;
    move-result-object v0
    if-eqz v0, :hide

    iget v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->cx:I
    div-int/lit8 v7, v3, 0x2
    sub-int/2addr v1, v7
    iget v2, p1, Lcom/lumivane/livewallpaper/ObjectData;->cy:I
    div-int/lit8 v7, v4, 0x2
    sub-int/2addr v2, v7
    iget v5, p1, Lcom/lumivane/livewallpaper/ObjectData;->angle:I
    iget v6, p1, Lcom/lumivane/livewallpaper/ObjectData;->alpha:I
    invoke-static {v6}, Lcom/lumivane/livewallpaper/PreviewTick;->LayerOpacity(I)I
    move-result v6

    iget-boolean v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerShown:Z
    if-eqz v7, :changed
    iget-object v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerPicture:Landroid/graphics/Bitmap;
    if-ne v7, v0, :changed
    iget v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerLeft:I
    if-ne v7, v1, :changed
    iget v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerTop:I
    if-ne v7, v2, :changed
    iget v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerWidth:I
    if-ne v7, v3, :changed
    iget v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerHeight:I
    if-ne v7, v4, :changed
    iget v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerAngle:I
    if-ne v7, v5, :changed
    iget v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerOpacity:I
    if-ne v7, v6, :changed
    const/4 v7, 0x0
    return v7

    :changed
    const/4 v7, 0x1
    iput-boolean v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerShown:Z
    iput-object v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerPicture:Landroid/graphics/Bitmap;
    iput v1, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerLeft:I
    iput v2, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerTop:I
    iput v3, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerWidth:I
    iput v4, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerHeight:I
    iput v5, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerAngle:I
    iput v6, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerOpacity:I
    return v7

    :hide
    iget-boolean v7, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerShown:Z
    const/4 v0, 0x0
    iput-boolean v0, p1, Lcom/lumivane/livewallpaper/ObjectData;->layerShown:Z
    return v7
.end method

# A tap at picture coordinates x, y (Click): brings in a copy of every object still waiting for
# one, from the moment of the tap, centred on the tap unless it keeps its place. An object kept
# at its place comes in once, unless it goes again when done.
# p0 this, p1 x, p2 y, p3-p4 now, v0 elapsed, v1 index, v2 object, v3 copy, v4 a value,
# v5 clicked objects.
.method public click(IIJ)V
    .registers 11

    invoke-virtual {p0, p3, p4}, Lcom/lumivane/livewallpaper/WallpaperScene;->elapsed(J)I
    move-result v0
    iget-object v5, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->clickedObjects:Ljava/util/ArrayList;
    const/4 v1, 0x0

    :next
    invoke-virtual {v5}, Ljava/util/ArrayList;->size()I
    move-result v4
    if-ge v1, v4, :done
    invoke-virtual {v5, v1}, Ljava/util/ArrayList;->get(I)Ljava/lang/Object;
    move-result-object v2
    check-cast v2, Lcom/lumivane/livewallpaper/ObjectData;
    new-instance v3, Lcom/lumivane/livewallpaper/ObjectData;
    invoke-direct {v3, v2}, Lcom/lumivane/livewallpaper/ObjectData;-><init>(Lcom/lumivane/livewallpaper/ObjectData;)V
    const/4 v4, 0x1
    iput v4, v3, Lcom/lumivane/livewallpaper/ObjectData;->appearType:I
    iput v0, v3, Lcom/lumivane/livewallpaper/ObjectData;->appearTime:I
    iget-boolean v4, v3, Lcom/lumivane/livewallpaper/ObjectData;->maintainPosition:Z
    if-nez v4, :placed
    iget v4, v3, Lcom/lumivane/livewallpaper/ObjectData;->width:I
    div-int/lit8 v4, v4, 0x2
    sub-int v4, p1, v4
    iput v4, v3, Lcom/lumivane/livewallpaper/ObjectData;->left:I
    iget v4, v3, Lcom/lumivane/livewallpaper/ObjectData;->height:I
    div-int/lit8 v4, v4, 0x2
    sub-int v4, p2, v4
    iput v4, v3, Lcom/lumivane/livewallpaper/ObjectData;->top:I

    :placed
    iget-object v4, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->objects:Ljava/util/ArrayList;
    invoke-virtual {v4, v3}, Ljava/util/ArrayList;->add(Ljava/lang/Object;)Z
    const/4 v4, 0x1
    iput-boolean v4, p0, Lcom/lumivane/livewallpaper/WallpaperScene;->changing:Z

    invoke-static {v2}, Lcom/lumivane/livewallpaper/PreviewTick;->endsAndDisappears(Lcom/lumivane/livewallpaper/ObjectData;)Z
    move-result v4
    if-nez v4, :stays_waiting
    iget-boolean v4, v2, Lcom/lumivane/livewallpaper/ObjectData;->maintainPosition:Z
    if-eqz v4, :stays_waiting
    invoke-virtual {v5, v1}, Ljava/util/ArrayList;->remove(I)Ljava/lang/Object;
    goto :next

    :stays_waiting
    add-int/lit8 v1, v1, 0x1
    goto :next

    :done
    return-void
.end method
