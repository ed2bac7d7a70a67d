# The frames of an animated GIF, decoded once and fully composed, exactly as the desktop program
# extracts them: same count, same pixels. Uses only java.lang and java.util.
#
#   GifDecoder gif = GifDecoder.decode(bytes, maxPixels);   // null: no usable GIF
#   int[] argb = gif.getFrame(i);   // width * height ARGB pixels, row by row, not premultiplied
#
# A file that is no GIF, whose screen is larger than maxPixels, or that yields no complete
# picture gives null; a truncated or damaged file keeps the frames up to its last complete
# picture. Running out of memory while decoding also gives null.
#
# The decoder holds every frame until it is dropped: turn the frames into bitmaps, then let it go.
#
# Fields: width, height (the logical screen); frames (ArrayList of int[], one per frame).
.class public final Lcom/lumivane/livewallpaper/GifDecoder;
.super Ljava/lang/Object;
.source "GifDecoder.java"


.field private final width:I

.field private final height:I

.field private final frames:Ljava/util/ArrayList;


# p1: width; p2: height; p3: the frames.
.method private constructor <init>(IILjava/util/ArrayList;)V
    .registers 4

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V

    iput p1, p0, Lcom/lumivane/livewallpaper/GifDecoder;->width:I

    iput p2, p0, Lcom/lumivane/livewallpaper/GifDecoder;->height:I

    iput-object p3, p0, Lcom/lumivane/livewallpaper/GifDecoder;->frames:Ljava/util/ArrayList;

    return-void
.end method


# Decodes every frame of a GIF file. p0: the file's bytes (may be null); p1: the most pixels
# the screen may have.
# v0: the block reader; v1: the composer; v2: the frames; v3: a frame or a flag; v4: width;
# v5: height.
.method public static decode([BI)Lcom/lumivane/livewallpaper/GifDecoder;
    .registers 8

    if-eqz p0, :unusable

    :try_start
    new-instance v0, Lcom/lumivane/livewallpaper/GifBlockReader;

    invoke-direct {v0, p0}, Lcom/lumivane/livewallpaper/GifBlockReader;-><init>([B)V

    invoke-virtual {v0}, Lcom/lumivane/livewallpaper/GifBlockReader;->readHeader()Z

    move-result v3

    if-eqz v3, :unusable

    new-instance v1, Lcom/lumivane/livewallpaper/GifFrameComposer;

    invoke-direct {v1, p0, v0}, Lcom/lumivane/livewallpaper/GifFrameComposer;-><init>([BLcom/lumivane/livewallpaper/GifBlockReader;)V

    new-instance v2, Ljava/util/ArrayList;

    invoke-direct {v2}, Ljava/util/ArrayList;-><init>()V

    :next_picture
    invoke-virtual {v0}, Lcom/lumivane/livewallpaper/GifBlockReader;->nextImage()Z

    move-result v3

    if-eqz v3, :all_read

    invoke-virtual {v1, p1}, Lcom/lumivane/livewallpaper/GifFrameComposer;->next(I)[I

    move-result-object v3

    if-eqz v3, :all_read

    invoke-virtual {v2, v3}, Ljava/util/ArrayList;->add(Ljava/lang/Object;)Z

    goto :next_picture

    :all_read
    invoke-virtual {v2}, Ljava/util/ArrayList;->isEmpty()Z

    move-result v3

    if-nez v3, :unusable

    invoke-virtual {v2}, Ljava/util/ArrayList;->trimToSize()V

    iget v4, v1, Lcom/lumivane/livewallpaper/GifFrameComposer;->width:I

    iget v5, v1, Lcom/lumivane/livewallpaper/GifFrameComposer;->height:I

    new-instance v3, Lcom/lumivane/livewallpaper/GifDecoder;

    invoke-direct {v3, v4, v5, v2}, Lcom/lumivane/livewallpaper/GifDecoder;-><init>(IILjava/util/ArrayList;)V
    :try_end
    .catch Ljava/lang/OutOfMemoryError; {:try_start .. :try_end} :out_of_memory

    return-object v3

    :out_of_memory
    # The frames made so far are dropped with the list.
    move-exception v3

    :unusable
    const/4 v3, 0x0

    return-object v3
.end method


# The logical screen's width in pixels. v0: the width.
.method public getWidth()I
    .registers 2

    iget v0, p0, Lcom/lumivane/livewallpaper/GifDecoder;->width:I

    return v0
.end method


# The logical screen's height in pixels. v0: the height.
.method public getHeight()I
    .registers 2

    iget v0, p0, Lcom/lumivane/livewallpaper/GifDecoder;->height:I

    return v0
.end method


# The number of frames, at least 1. v0: the frames, then their count.
.method public getFrameCount()I
    .registers 2

    iget-object v0, p0, Lcom/lumivane/livewallpaper/GifDecoder;->frames:Ljava/util/ArrayList;

    invoke-virtual {v0}, Ljava/util/ArrayList;->size()I

    move-result v0

    return v0
.end method


# The composed frame at an index (0 to getFrameCount() - 1), width * height ARGB pixels row by
# row, ready for Bitmap.createBitmap(int[], w, h, ARGB_8888). The array is the decoder's own:
# read it, do not change it. p1: the index. v0: the frames, then the frame.
.method public getFrame(I)[I
    .registers 3

    iget-object v0, p0, Lcom/lumivane/livewallpaper/GifDecoder;->frames:Ljava/util/ArrayList;

    invoke-virtual {v0, p1}, Ljava/util/ArrayList;->get(I)Ljava/lang/Object;

    move-result-object v0

    check-cast v0, [I

    return-object v0
.end method
