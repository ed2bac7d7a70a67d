# The packaged pictures, each decoded once and shared by every object and tap copy that shows
# it. A picture larger than it is ever drawn is decoded sampled down; one that cannot be
# decoded, or does not fit in memory, is remembered as missing (null), which hides its object.
# A GIF animation's frames are decoded once into pictures named "gif1.gif#0", "gif1.gif#1", ...
.class public final Lcom/lumivane/livewallpaper/PictureStore;
.super Ljava/lang/Object;
.source "PictureStore.java"


# name -> Bitmap, or null when it cannot be shown
.field public final pictures:Ljava/util/HashMap;
# name -> float[2]: the largest width and height it is drawn at, in picture pixels
.field private final needs:Ljava/util/HashMap;
# GIF name -> String[] of its frames' names
.field private final gifs:Ljava/util/HashMap;
.field private final assets:Landroid/content/res/AssetManager;
# screen pixels per picture pixel, for the sampling; set through setScale
.field private scale:F
# names of the pictures decoded smaller than their files
.field private final sampled:Ljava/util/HashSet;


# p0 this, p1 assets, v0 a map or value.
.method public constructor <init>(Landroid/content/res/AssetManager;)V
    .registers 3

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/lumivane/livewallpaper/PictureStore;->assets:Landroid/content/res/AssetManager;
    new-instance v0, Ljava/util/HashMap;
    invoke-direct {v0}, Ljava/util/HashMap;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->pictures:Ljava/util/HashMap;
    new-instance v0, Ljava/util/HashMap;
    invoke-direct {v0}, Ljava/util/HashMap;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->needs:Ljava/util/HashMap;
    new-instance v0, Ljava/util/HashMap;
    invoke-direct {v0}, Ljava/util/HashMap;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->gifs:Ljava/util/HashMap;
    new-instance v0, Ljava/util/HashSet;
    invoke-direct {v0}, Ljava/util/HashSet;-><init>()V
    iput-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->sampled:Ljava/util/HashSet;
    const/high16 v0, 0x3f800000    # 1.0f
    iput v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->scale:F
    return-void
.end method

# Notes that picture name is drawn up to width x height picture pixels.
# p0 this, p1 name, p2 width, p3 height, v0 needs, v1 the name's need, v2 a value.
.method public require(Ljava/lang/String;FF)V
    .registers 7

    invoke-virtual {p1}, Ljava/lang/String;->length()I
    move-result v2
    if-nez v2, :named
    return-void

    :named
    iget-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->needs:Ljava/util/HashMap;
    invoke-virtual {v0, p1}, Ljava/util/HashMap;->get(Ljava/lang/Object;)Ljava/lang/Object;
    move-result-object v1
    check-cast v1, [F
    if-nez v1, :known
    const/4 v2, 0x2
    new-array v1, v2, [F
    invoke-virtual {v0, p1, v1}, Ljava/util/HashMap;->put(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;

    :known
    const/4 v0, 0x0
    aget v2, v1, v0
    invoke-static {v2, p2}, Ljava/lang/Math;->max(FF)F
    move-result v2
    aput v2, v1, v0
    const/4 v0, 0x1
    aget v2, v1, v0
    invoke-static {v2, p3}, Ljava/lang/Math;->max(FF)F
    move-result v2
    aput v2, v1, v0
    return-void
.end method

# The picture named name, decoded on first use; null when it cannot be shown.
# p0 this, p1 name, v0 pictures, v1 a value.
.method public get(Ljava/lang/String;)Landroid/graphics/Bitmap;
    .registers 4

    iget-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->pictures:Ljava/util/HashMap;
    invoke-virtual {v0, p1}, Ljava/util/HashMap;->containsKey(Ljava/lang/Object;)Z
    move-result v1
    if-eqz v1, :new_name
    invoke-virtual {v0, p1}, Ljava/util/HashMap;->get(Ljava/lang/Object;)Ljava/lang/Object;
    move-result-object v1
    check-cast v1, Landroid/graphics/Bitmap;
    return-object v1

    :new_name
    invoke-direct {p0, p1}, Lcom/lumivane/livewallpaper/PictureStore;->decode(Ljava/lang/String;)Landroid/graphics/Bitmap;
    move-result-object v1
    invoke-virtual {v0, p1, v1}, Ljava/util/HashMap;->put(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;
    return-object v1
.end method

# Decodes a packaged picture: its size first, then the picture sampled to what it needs.
# null when it is not there, cannot be decoded or does not fit in memory.
# p0 this, p1 name, v0 options, v1 stream, v2 a value, v3 the picture, v4 a value.
.method private decode(Ljava/lang/String;)Landroid/graphics/Bitmap;
    .registers 7

    const/4 v3, 0x0
    invoke-virtual {p1}, Ljava/lang/String;->length()I
    move-result v2
    if-nez v2, :try_start
    return-object v3

    :try_start
    new-instance v0, Landroid/graphics/BitmapFactory$Options;
    invoke-direct {v0}, Landroid/graphics/BitmapFactory$Options;-><init>()V
    const/4 v2, 0x1
    iput-boolean v2, v0, Landroid/graphics/BitmapFactory$Options;->inJustDecodeBounds:Z
    iget-object v1, p0, Lcom/lumivane/livewallpaper/PictureStore;->assets:Landroid/content/res/AssetManager;
    invoke-virtual {v1, p1}, Landroid/content/res/AssetManager;->open(Ljava/lang/String;)Ljava/io/InputStream;
    move-result-object v1
    invoke-static {v1, v3, v0}, Landroid/graphics/BitmapFactory;->decodeStream(Ljava/io/InputStream;Landroid/graphics/Rect;Landroid/graphics/BitmapFactory$Options;)Landroid/graphics/Bitmap;
    invoke-virtual {v1}, Ljava/io/InputStream;->close()V

    iget v2, v0, Landroid/graphics/BitmapFactory$Options;->outWidth:I
    iget v4, v0, Landroid/graphics/BitmapFactory$Options;->outHeight:I
    invoke-direct {p0, p1, v2, v4}, Lcom/lumivane/livewallpaper/PictureStore;->sampleSize(Ljava/lang/String;II)I
    move-result v2
    iput v2, v0, Landroid/graphics/BitmapFactory$Options;->inSampleSize:I
    const/4 v4, 0x1
    if-le v2, v4, :full_size
    iget-object v4, p0, Lcom/lumivane/livewallpaper/PictureStore;->sampled:Ljava/util/HashSet;
    invoke-virtual {v4, p1}, Ljava/util/HashSet;->add(Ljava/lang/Object;)Z
    :full_size
    const/4 v2, 0x0
    iput-boolean v2, v0, Landroid/graphics/BitmapFactory$Options;->inJustDecodeBounds:Z

    iget-object v1, p0, Lcom/lumivane/livewallpaper/PictureStore;->assets:Landroid/content/res/AssetManager;
    invoke-virtual {v1, p1}, Landroid/content/res/AssetManager;->open(Ljava/lang/String;)Ljava/io/InputStream;
    move-result-object v1
    invoke-static {v1, v3, v0}, Landroid/graphics/BitmapFactory;->decodeStream(Ljava/io/InputStream;Landroid/graphics/Rect;Landroid/graphics/BitmapFactory$Options;)Landroid/graphics/Bitmap;
    move-result-object v3
    invoke-virtual {v1}, Ljava/io/InputStream;->close()V
    :try_end
    .catchall {:try_start .. :try_end} :failed

    return-object v3

    :failed
    const/4 v3, 0x0
    return-object v3
.end method

# Sets the screen pixels per picture pixel. When it grows, the pictures that were decoded sampled
# down are forgotten, so that the next get decodes them at the size they are now drawn.
# p0 this, p1 scale, v0 the old scale then the names, v1 a name, v2 pictures.
.method public setScale(F)V
    .registers 5

    iget v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->scale:F
    iput p1, p0, Lcom/lumivane/livewallpaper/PictureStore;->scale:F
    cmpg-float v0, v0, p1
    if-gez v0, :done
    iget-object v2, p0, Lcom/lumivane/livewallpaper/PictureStore;->pictures:Ljava/util/HashMap;
    iget-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->sampled:Ljava/util/HashSet;
    invoke-virtual {v0}, Ljava/util/HashSet;->iterator()Ljava/util/Iterator;
    move-result-object v0

    :next
    invoke-interface {v0}, Ljava/util/Iterator;->hasNext()Z
    move-result v1
    if-eqz v1, :forgotten
    invoke-interface {v0}, Ljava/util/Iterator;->next()Ljava/lang/Object;
    move-result-object v1
    invoke-virtual {v2, v1}, Ljava/util/HashMap;->remove(Ljava/lang/Object;)Ljava/lang/Object;
    goto :next

    :forgotten
    iget-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->sampled:Ljava/util/HashSet;
    invoke-virtual {v0}, Ljava/util/HashSet;->clear()V

    :done
    return-void
.end method

# The power of two to divide a picture of pictureWidth x pictureHeight by, so that it stays at
# least as large as it is ever drawn on the screen; 1 for a picture nobody noted.
# p0 this, p1 name, p2 pictureWidth, p3 pictureHeight, v0 need, v1 needed width, v2 needed
# height, v3 sample, v4 a value.
.method private sampleSize(Ljava/lang/String;II)I
    .registers 9

    const/4 v3, 0x1
    iget-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->needs:Ljava/util/HashMap;
    invoke-virtual {v0, p1}, Ljava/util/HashMap;->get(Ljava/lang/Object;)Ljava/lang/Object;
    move-result-object v0
    check-cast v0, [F
    if-nez v0, :noted
    return v3

    :noted
    iget v4, p0, Lcom/lumivane/livewallpaper/PictureStore;->scale:F
    const/4 v1, 0x0
    aget v1, v0, v1
    mul-float/2addr v1, v4
    const/4 v2, 0x1
    aget v2, v0, v2
    mul-float/2addr v2, v4
    const/high16 v4, 0x3f800000    # 1.0f
    invoke-static {v1, v4}, Ljava/lang/Math;->max(FF)F
    move-result v1
    invoke-static {v2, v4}, Ljava/lang/Math;->max(FF)F
    move-result v2

    :halve
    const/high16 v4, 0x10000
    if-ge v3, v4, :found
    mul-int/lit8 v4, v3, 0x2
    div-int v4, p2, v4
    int-to-float v4, v4
    cmpg-float v4, v4, v1
    if-ltz v4, :found
    mul-int/lit8 v4, v3, 0x2
    div-int v4, p3, v4
    int-to-float v4, v4
    cmpg-float v4, v4, v2
    if-ltz v4, :found
    mul-int/lit8 v3, v3, 0x2
    goto :halve

    :found
    return v3
.end method

# The names of a GIF animation's frames, decoding the GIF on first use; no frames when it is not
# a GIF, is broken or too large (as the desktop extracts none). p0 this, p1 GIF name, v0 frames, v1 decoder then frame, v2 count, v3 index,
# v4 name, v5 width, v6 height, v7 a value.
.method public gifFrames(Ljava/lang/String;)[Ljava/lang/String;
    .registers 11

    iget-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->gifs:Ljava/util/HashMap;
    invoke-virtual {v0, p1}, Ljava/util/HashMap;->get(Ljava/lang/Object;)Ljava/lang/Object;
    move-result-object v0
    check-cast v0, [Ljava/lang/String;
    if-eqz v0, :try_start
    return-object v0

    :try_start
    invoke-direct {p0, p1}, Lcom/lumivane/livewallpaper/PictureStore;->readAll(Ljava/lang/String;)[B
    move-result-object v1
    # at most 16 M pixels on the GIF's canvas
    const/high16 v2, 0x1000000
    invoke-static {v1, v2}, Lcom/lumivane/livewallpaper/GifDecoder;->decode([BI)Lcom/lumivane/livewallpaper/GifDecoder;
    move-result-object v1
    if-eqz v1, :undecodable
    invoke-virtual {v1}, Lcom/lumivane/livewallpaper/GifDecoder;->getWidth()I
    move-result v5
    invoke-virtual {v1}, Lcom/lumivane/livewallpaper/GifDecoder;->getHeight()I
    move-result v6
    invoke-virtual {v1}, Lcom/lumivane/livewallpaper/GifDecoder;->getFrameCount()I
    move-result v2
    new-array v0, v2, [Ljava/lang/String;
    const/4 v3, 0x0

    :next_frame
    if-ge v3, v2, :decoded
    new-instance v4, Ljava/lang/StringBuilder;
    invoke-direct {v4}, Ljava/lang/StringBuilder;-><init>()V
    invoke-virtual {v4, p1}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    const/16 v7, 0x23
    invoke-virtual {v4, v7}, Ljava/lang/StringBuilder;->append(C)Ljava/lang/StringBuilder;
    invoke-virtual {v4, v3}, Ljava/lang/StringBuilder;->append(I)Ljava/lang/StringBuilder;
    invoke-virtual {v4}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v4
    aput-object v4, v0, v3
    invoke-virtual {v1, v3}, Lcom/lumivane/livewallpaper/GifDecoder;->getFrame(I)[I
    move-result-object v7
    sget-object v8, Landroid/graphics/Bitmap$Config;->ARGB_8888:Landroid/graphics/Bitmap$Config;
    invoke-static {v7, v5, v6, v8}, Landroid/graphics/Bitmap;->createBitmap([IIILandroid/graphics/Bitmap$Config;)Landroid/graphics/Bitmap;
    move-result-object v7
    iget-object v8, p0, Lcom/lumivane/livewallpaper/PictureStore;->pictures:Ljava/util/HashMap;
    invoke-virtual {v8, v4, v7}, Ljava/util/HashMap;->put(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;
    add-int/lit8 v3, v3, 0x1
    goto :next_frame
    :try_end
    .catchall {:try_start .. :try_end} :undecodable

    :undecodable
    # out of memory half-way: the frames stay, and one that was not made hides its object
    if-nez v0, :decoded
    const/4 v0, 0x0
    new-array v0, v0, [Ljava/lang/String;

    :decoded
    iget-object v1, p0, Lcom/lumivane/livewallpaper/PictureStore;->gifs:Ljava/util/HashMap;
    invoke-virtual {v1, p1, v0}, Ljava/util/HashMap;->put(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;
    return-object v0
.end method

# The whole packaged file. p0 this, p1 name, v0 stream, v1 buffer, v2 chunk, v3 count.
.method private readAll(Ljava/lang/String;)[B
    .registers 6

    iget-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->assets:Landroid/content/res/AssetManager;
    invoke-virtual {v0, p1}, Landroid/content/res/AssetManager;->open(Ljava/lang/String;)Ljava/io/InputStream;
    move-result-object v0
    new-instance v1, Ljava/io/ByteArrayOutputStream;
    invoke-direct {v1}, Ljava/io/ByteArrayOutputStream;-><init>()V
    const/16 v2, 0x4000
    new-array v2, v2, [B

    :read
    invoke-virtual {v0, v2}, Ljava/io/InputStream;->read([B)I
    move-result v3
    if-ltz v3, :all_read
    const/4 p1, 0x0
    invoke-virtual {v1, v2, p1, v3}, Ljava/io/ByteArrayOutputStream;->write([BII)V
    goto :read

    :all_read
    invoke-virtual {v0}, Ljava/io/InputStream;->close()V
    invoke-virtual {v1}, Ljava/io/ByteArrayOutputStream;->toByteArray()[B
    move-result-object v0
    return-object v0
.end method

# Frees every decoded picture; the store is not used afterwards.
# p0 this, v0 iterator, v1 picture.
.method public recycle()V
    .registers 3

    iget-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->pictures:Ljava/util/HashMap;
    invoke-virtual {v0}, Ljava/util/HashMap;->values()Ljava/util/Collection;
    move-result-object v0
    invoke-interface {v0}, Ljava/util/Collection;->iterator()Ljava/util/Iterator;
    move-result-object v0

    :next
    invoke-interface {v0}, Ljava/util/Iterator;->hasNext()Z
    move-result v1
    if-eqz v1, :done
    invoke-interface {v0}, Ljava/util/Iterator;->next()Ljava/lang/Object;
    move-result-object v1
    check-cast v1, Landroid/graphics/Bitmap;
    if-eqz v1, :next
    invoke-virtual {v1}, Landroid/graphics/Bitmap;->recycle()V
    goto :next

    :done
    iget-object v0, p0, Lcom/lumivane/livewallpaper/PictureStore;->pictures:Ljava/util/HashMap;
    invoke-virtual {v0}, Ljava/util/HashMap;->clear()V
    return-void
.end method
